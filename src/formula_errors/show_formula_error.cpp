/*
 * Turns a formula error code into its block of lines in the description file and puts them in a
 * message box. The box gets raw pointers into the strings, so the string array must outlive the
 * call.
 */
#include "formula_errors/show_formula_error.h"

#include "formula/formula_error_text.h"
#include "help/text_line.h"
#include "ui/dialogs.h"
#include "ui/paths.h"

namespace {

// The file holds five lines per code: four of description and one unused.
constexpr int kLinesPerCode = 5;
constexpr int kDescriptionLines = 4;

}  // namespace

std::array<std::string, 4> FormulaErrorDescription(uint8_t code) {
  std::array<std::string, 4> lines;
  if (code == 0) return lines;
  for (int i = 0; i < kDescriptionLines; ++i) {
    const int line = kLinesPerCode * (code - 1) + 1 + i;
    lines[i] = ReadTextLine(ExeSubPath("ANALIZAT\\", "errOpis.inf"), line);
    if (lines[i].size() > kFormulaErrorLineLength) lines[i].resize(kFormulaErrorLineLength);
  }
  return lines;
}

void ShowFormulaError(uint8_t code) {
  const std::array<std::string, 4> lines = FormulaErrorDescription(code);
  const std::array<const char*, 4> texts = {lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                                            lines[3].c_str()};
  MessageBox(0, DialogText(StandardText::kErrorTitle), texts, kDescriptionLines - 1);
}
