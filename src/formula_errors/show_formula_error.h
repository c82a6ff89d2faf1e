#pragma once
// Shows the user what a formula error code means, from the descriptions in "ANALIZAT\errOpis.inf".

#include <array>
#include <cstdint>
#include <string>

// The four description lines of `code` (empty lines where the file or the line is missing),
// each cut to 55 characters.
std::array<std::string, 4> FormulaErrorDescription(uint8_t code);

// The standard message box titled "Błąd" with the description of `code` and a single button;
// returns when the user closes it.
void ShowFormulaError(uint8_t code);
