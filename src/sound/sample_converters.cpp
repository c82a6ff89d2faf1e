/*
 * Reduces PCM data to 8-bit samples, to one channel or to half the rate. The loops that convert
 * samples are templates on the frame step, and the exported functions choose 1 or 2 for it; the
 * two functions that only drop frames from 8-bit data have their own loops. No state is kept
 * between calls, so data can be converted in pieces, but at half rate a piece with an odd frame
 * count makes the next one start on the wrong frame.
 */
#include "sound/sample_converters.h"

namespace {

// `index` counts samples, not frames or bytes. The low byte comes first and `in` needs no
// alignment: 00h 80h gives -32768.
int16_t Sample16(const uint8_t* in, uint32_t index) {
  return static_cast<int16_t>(in[2 * index] | (in[2 * index + 1] << 8));
}

// The high byte of a signed sample plus 8000h: the same sample as 8-bit unsigned.
uint8_t To8(int32_t sample) { return static_cast<uint8_t>(static_cast<uint16_t>(sample + 0x8000) >> 8); }

template <uint32_t kStep>
void Stereo16ToMono8Step(uint8_t* out, const uint8_t* in, uint32_t frames) {
  // With step 2 an odd count rounds up: 5 frames write frames 0, 2 and 4, so `out` must have room
  // for three.
  for (uint32_t f = 0; f < frames; f += kStep) {
    // The sides are halved before they are added, which keeps the sum in 16-bit range: two samples
    // of -32768 give -32768, and To8 makes that 0.
    const int32_t left = Sample16(in, 2 * f);
    const int32_t right = Sample16(in, 2 * f + 1);
    *out++ = To8((right >> 1) + (left >> 1));
  }
}

template <uint32_t kStep>
void Stereo16ToStereo8Step(uint8_t* out, const uint8_t* in, uint32_t frames) {
  for (uint32_t f = 0; f < frames; f += kStep) {
    *out++ = To8(Sample16(in, 2 * f));
    *out++ = To8(Sample16(in, 2 * f + 1));
  }
}

template <uint32_t kStep>
void Mono16ToMono8Step(uint8_t* out, const uint8_t* in, uint32_t frames) {
  for (uint32_t f = 0; f < frames; f += kStep) *out++ = To8(Sample16(in, f));
}

template <uint32_t kStep>
void Stereo8ToMono8Step(uint8_t* out, const uint8_t* in, uint32_t frames) {
  for (uint32_t f = 0; f < frames; f += kStep) {
    *out++ = static_cast<uint8_t>((in[2 * f] + in[2 * f + 1]) / 2);
  }
}

}  // namespace

void Stereo16ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo16ToMono8Step<1>(out, in, frames); }
void Stereo16ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo16ToMono8Step<2>(out, in, frames); }
void Stereo16ToStereo8(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo16ToStereo8Step<1>(out, in, frames); }
void Stereo16ToStereo8Half(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo16ToStereo8Step<2>(out, in, frames); }
void Mono16ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames) { Mono16ToMono8Step<1>(out, in, frames); }
void Mono16ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames) { Mono16ToMono8Step<2>(out, in, frames); }
void Stereo8ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo8ToMono8Step<1>(out, in, frames); }
void Stereo8ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames) { Stereo8ToMono8Step<2>(out, in, frames); }

void Stereo8Half(uint8_t* out, const uint8_t* in, uint32_t frames) {
  for (uint32_t f = 0; f < frames; f += 2) {
    *out++ = in[2 * f];
    *out++ = in[2 * f + 1];
  }
}

void Mono8Half(uint8_t* out, const uint8_t* in, uint32_t frames) {
  for (uint32_t f = 0; f < frames; f += 2) *out++ = in[f];
}
