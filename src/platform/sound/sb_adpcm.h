#pragma once
// The Sound Blaster's compressed 8-bit playback: 4-bit, 2.6-bit (3, 3, 2) and 2-bit ADPCM codes,
// most significant code first in each byte, a sign bit and a magnitude scaled by a step that
// grows on the largest magnitude and shrinks on zero.
// FIXME: the step rule approximates Creative's decoder; the program itself never plays ADPCM.

#include <cstdint>

namespace vpc {

class SbAdpcm {
 public:
  // bits = 4, 3 (the 2.6-bit format) or 2.
  void Start(int bits, uint8_t reference);
  int bits() const { return bits_; }
  // Samples one byte decodes into: 2, 3 or 4.
  int SamplesPerByte() const;
  // Decodes `byte` into `out` (SamplesPerByte() unsigned 8-bit samples).
  void Decode(uint8_t byte, uint8_t* out);

 private:
  int DecodeCode(int code, int code_bits);

  int bits_ = 4;
  int level_ = 0x80;
  int step_ = 1;
};

}  // namespace vpc
