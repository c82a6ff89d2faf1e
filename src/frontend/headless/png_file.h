#pragma once
// Indexed PNG files for screenshots: one byte per pixel holding the colour number, and a
// palette whose entry i is the RGB that colour i shows. The same pixels and palette always give
// the same bytes (no time stamp or other varying chunk is written).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;    // width × height colour numbers, row by row
  std::vector<uint32_t> palette;  // 0xRRGGBB per colour number
};

// Writes `image` as an 8-bit palette PNG. False (with `error`) when the file cannot be written
// or a pixel names a colour the palette lacks.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error = nullptr);

// Reads a palette PNG back with its colour numbers (any bit depth); false for other files.
bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string* error = nullptr);

}  // namespace vpc
