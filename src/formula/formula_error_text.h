#pragma once
// The descriptions of formula error codes, as held by "errOpis.inf" in "ANALIZAT\": five lines
// per code; for code n, lines 5(n-1)+1 to 5(n-1)+4 (counting from 1) describe it and the fifth
// line of the group is unused.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Each description line is shown with at most this many characters.
constexpr size_t kFormulaErrorLineLength = 55;

// The four description lines of `code` from the file's bytes (code page 852, lines ending in
// CR LF, LF or CR; a Ctrl-Z ends the text), each cut to 55 characters. A line the file does not
// have is empty, and so are all four for code 0.
std::array<std::string, 4> FormulaErrorLines(std::string_view file_bytes, uint8_t code);
