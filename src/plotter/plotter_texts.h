#pragma once
// The plotter's own texts, written in UTF-8 here and shown in code page 852.

#include <string>
#include <string_view>

// `utf8` in code page 852, kept for the life of the program (captions and status hints are
// referenced, not copied, by the controls and the hint box).
const char* PlotterText(std::string_view utf8);
