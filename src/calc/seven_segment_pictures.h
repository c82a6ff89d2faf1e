#pragma once
// The mini calculator's display pictures, constant data in the GetImage layout, colour 11 on
// black; their pixels are drawn in assets/calc/segments.txt.

#include <cstdint>
#include <span>

// The digits 0..9, 8 x 14 each.
extern const std::span<const uint8_t> SegmentDigit0Picture;
extern const std::span<const uint8_t> SegmentDigit1Picture;
extern const std::span<const uint8_t> SegmentDigit2Picture;
extern const std::span<const uint8_t> SegmentDigit3Picture;
extern const std::span<const uint8_t> SegmentDigit4Picture;
extern const std::span<const uint8_t> SegmentDigit5Picture;
extern const std::span<const uint8_t> SegmentDigit6Picture;
extern const std::span<const uint8_t> SegmentDigit7Picture;
extern const std::span<const uint8_t> SegmentDigit8Picture;
extern const std::span<const uint8_t> SegmentDigit9Picture;
// The point, 2 x 2 (two of them make the minus sign).
extern const std::span<const uint8_t> SegmentDotPicture;
// ERROR, 56 x 15.
extern const std::span<const uint8_t> SegmentErrorPicture;
