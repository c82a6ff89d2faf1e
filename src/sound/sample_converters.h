#pragma once
// The converters the playback engine runs between a source half and a DMA half when the card
// cannot play the data as it is. Each takes `frames` source frames; with `step` 2 it writes
// every second frame (frames 0, 2, 4, ...), halving the rate.

#include <cstdint>

using SampleConverter = void (*)(uint8_t* out, const uint8_t* in, uint32_t frames);

// 16-bit signed stereo to 8-bit unsigned mono: high byte of (R >> 1) + (L >> 1) + 8000h.
void Stereo16ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames);
void Stereo16ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
// 16-bit signed stereo to 8-bit unsigned stereo: high byte of each sample + 8000h.
void Stereo16ToStereo8(uint8_t* out, const uint8_t* in, uint32_t frames);
void Stereo16ToStereo8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
// 16-bit signed mono to 8-bit unsigned mono.
void Mono16ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames);
void Mono16ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
// 8-bit stereo to 8-bit mono: (L + R) / 2 with the 9-bit sum.
void Stereo8ToMono8(uint8_t* out, const uint8_t* in, uint32_t frames);
void Stereo8ToMono8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
// Every second frame of 8-bit stereo or mono data.
void Stereo8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
void Mono8Half(uint8_t* out, const uint8_t* in, uint32_t frames);
