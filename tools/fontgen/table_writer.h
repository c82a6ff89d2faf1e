#pragma once
// Writes the font tables as a C++ source of constant arrays for the fonts library.

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

struct FontTables {
  std::vector<uint8_t> font_a;
  std::vector<uint8_t> font_b;
  std::vector<uint8_t> font_c;
  std::vector<uint8_t> bgi8x8;
};

// The text of the generated source; `sources` are named in its heading.
std::string GenerateTableSource(const FontTables& tables, const std::vector<std::string>& sources);

}  // namespace fontgen
