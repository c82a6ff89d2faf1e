#pragma once
// The ten named colour schemes the colour page offers under "Palety".

#include <array>
#include <string_view>

#include "ui/screen.h"

struct NamedPalette {
  std::string_view name;  // UTF-8
  ColourScheme scheme;
};

inline constexpr int kNamedPaletteCount = 10;
// "Standardowa" first, "Default VGA" last.
const std::array<NamedPalette, kNamedPaletteCount>& NamedPalettes();
