#pragma once
// A review sheet: every glyph of the fonts in a grid, plus lines of sample text, as a PNG.

#include <string>
#include <vector>

#include "fontgen/font_rules.h"
#include "fontgen/table_writer.h"

namespace fontgen {

struct SheetInput {
  FontTables tables;
  std::vector<bool> designed_a;  // per code 32..255
  std::vector<bool> designed_c;
  std::vector<bool> designed_bgi;  // per code 0..255
  std::vector<std::string> samples;  // code page 852 lines
  int scale = 2;
  std::string sections = "abcgs";  // a, b, c, g (8 x 8), s (samples), in this order
};

// Renders the sheet and writes it to `path`; false (with `error` set) when writing fails.
bool WriteSheet(const SheetInput& input, const std::string& path, std::string& error);

}  // namespace fontgen
