/*
 * Turns ADPCM bytes into unsigned 8-bit samples: Start sets the level and step, and Decode feeds
 * each code through DecodeCode, which carries both over to the next code and the next byte.
 */
#include "platform/sound/sb_adpcm.h"

#include <algorithm>

namespace vpc {
namespace {
constexpr int kMaxStep = 16;
}

void SbAdpcm::Start(int bits, uint8_t reference) {
  bits_ = bits;
  level_ = reference;
  step_ = 1;
}

int SbAdpcm::SamplesPerByte() const { return bits_ == 4 ? 2 : (bits_ == 3 ? 3 : 4); }

int SbAdpcm::DecodeCode(int code, int code_bits) {
  const int sign_bit = 1 << (code_bits - 1);
  const int magnitude = code & (sign_bit - 1);
  const int max_magnitude = sign_bit - 1;
  // Half a step is added, so a zero magnitude still moves the level once the step is 2 or more. At
  // step 4, magnitude 3 gives 3 * 4 + 2 = 14.
  const int delta = magnitude * step_ + (step_ >> 1);
  level_ = std::clamp(level_ + ((code & sign_bit) ? -delta : delta), 0, 255);
  if (magnitude == max_magnitude) {
    step_ = std::min(step_ * 2, kMaxStep);
  } else if (magnitude == 0) {
    step_ = std::max(step_ / 2, 1);
  }
  return level_;
}

void SbAdpcm::Decode(uint8_t byte, uint8_t* out) {
  switch (bits_) {
    case 4:
      out[0] = static_cast<uint8_t>(DecodeCode(byte >> 4, 4));
      out[1] = static_cast<uint8_t>(DecodeCode(byte & 0x0F, 4));
      break;
    case 3:
      out[0] = static_cast<uint8_t>(DecodeCode(byte >> 5, 3));
      out[1] = static_cast<uint8_t>(DecodeCode((byte >> 2) & 7, 3));
      out[2] = static_cast<uint8_t>(DecodeCode(byte & 3, 2));
      break;
    default:
      for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(DecodeCode((byte >> (6 - 2 * i)) & 3, 2));
      break;
  }
}

}  // namespace vpc
