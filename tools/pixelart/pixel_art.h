#pragma once
// The core of the pixel-art builder: reads the editable text form of pictures, animation frames
// and mouse pointer shapes, and encodes pictures in the graphics library's GetImage layout
// (two words width - 1 and height - 1, then per row the planes 3, 2, 1, 0, bit 7 leftmost,
// then two unused bytes). Shared by the pixelart tool and its tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pixelart {

inline constexpr int kColourCount = 16;
inline constexpr int kPointerSide = 16;
// The largest picture the GetImage layout can describe: its header words are 16-bit.
inline constexpr int kMaxSide = 65536;

// The letter that stands for each colour number 0..15 in a picture grid.
inline constexpr std::array<char, kColourCount> kColourLetters = {
    'K', 'D', '.', 'S', 'P', 'V', 'O', 'C', 'M', 'R', 'G', 'L', 'N', 'B', 'Y', 'W'};

// The colour a grid letter stands for, or nothing when the letter is not in the key.
std::optional<uint8_t> ColourOfLetter(char letter);

// One picture or animation frame, one colour number per pixel, rows top to bottom.
struct Picture {
  std::string name;  // empty for an animation frame
  std::string comment;  // the comment lines right above its header, joined by '\n'
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int line = 0;  // source line of its header

  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A mouse pointer shape as INT 33h function 9 takes it: the screen is ANDed with the screen
// mask and XORed with the cursor mask, most significant bit leftmost.
struct Pointer {
  std::string name;
  std::string comment;
  int hot_x = 0;
  int hot_y = 0;
  std::array<uint16_t, kPointerSide> screen_mask{};
  std::array<uint16_t, kPointerSide> cursor_mask{};
  int line = 0;
};

struct Source {
  std::vector<Picture> pictures;  // in source order, named pictures and frames alike
  std::vector<Pointer> pointers;
};

// A problem found in a source, reported as "file:line: message".
struct Diagnostic {
  int line = 0;
  std::string message;
};

std::string FormatDiagnostic(std::string_view file_name, const Diagnostic& diagnostic);

// Parses a whole source text. Every problem found is reported; the source is usable only when
// the result holds no diagnostics.
std::vector<Diagnostic> ParseSource(std::string_view text, Source& source);

// Checks that the frames form an animation: at least one, at most `max_frames`, all of the
// first frame's size.
std::vector<Diagnostic> CheckAnimation(const std::vector<Picture>& frames, int max_frames);

// Bytes per row plane segment and the ImageSize of a width x height picture.
int PlaneBytes(int width);
size_t ImageSize(int width, int height);

std::vector<uint8_t> EncodePicture(const Picture& picture);
std::vector<uint8_t> EncodeAnimation(const std::vector<Picture>& frames);

// Splits picture file bytes back into pictures: one for a ".bin", N frames for an ".ani".
// Nothing when the bytes are not a whole number of equal pictures.
std::optional<std::vector<Picture>> DecodePictures(std::span<const uint8_t> bytes);

}  // namespace pixelart
