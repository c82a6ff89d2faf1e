#include "formula/formula_error_text.h"

namespace {

constexpr size_t kLinesPerCode = 5;
constexpr char kEndOfText = 0x1A;  // Ctrl-Z, the end mark of DOS text files

}  // namespace

std::array<std::string, 4> FormulaErrorLines(std::string_view file_bytes, uint8_t code) {
  std::array<std::string, 4> lines;
  if (code == 0) return lines;
  size_t end_of_text = file_bytes.find(kEndOfText);
  if (end_of_text != std::string_view::npos) file_bytes = file_bytes.substr(0, end_of_text);

  const size_t first = kLinesPerCode * (code - 1);  // 0-based number of the first line
  size_t line_number = 0;
  size_t pos = 0;
  while (pos < file_bytes.size() && line_number < first + lines.size()) {
    size_t end = file_bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = file_bytes.size();
    if (line_number >= first) {
      std::string_view line = file_bytes.substr(pos, end - pos);
      lines[line_number - first] = std::string(line.substr(0, kFormulaErrorLineLength));
    }
    // One line end: CR LF, LF or CR.
    if (end < file_bytes.size()) {
      bool carriage_return = file_bytes[end] == '\r';
      ++end;
      if (carriage_return && end < file_bytes.size() && file_bytes[end] == '\n') ++end;
    }
    pos = end;
    ++line_number;
  }
  return lines;
}
