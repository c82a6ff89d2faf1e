// The standard texts of the dialogs, written here in UTF-8 and converted once to code page 852.

#include <array>
#include <string>

#include "codepage/cp852.h"
#include "ui/dialogs.h"

namespace {

// The order must match StandardText, because the enum value is the index: kYes is 13 and picks
// "Tak".
constexpr const char* kUtf8Texts[] = {
    "Błąd",  "Błąd pliku:", "Błąd otwarcia pliku:", "Brak pamięci", "~Esc Wyjście",
    "OK",    "~OK",         "Anuluj",               "Zamknij",      "~Zamknij",
    "Ustaw", "Wyjście",     "Pomoc",                "Tak",          "Nie",
    "Informacja", "Uwaga",
};
constexpr size_t kTextCount = sizeof(kUtf8Texts) / sizeof(kUtf8Texts[0]);
// Stops the build when a text is missing or extra, but not when two are swapped; it relies on
// kWarning being the last enumerator.
static_assert(kTextCount == static_cast<size_t>(StandardText::kWarning) + 1);

const std::array<std::string, kTextCount>& Texts() {
  // Converted on the first call; the strings are not changed afterwards, so the c_str() pointers
  // handed out by DialogText stay valid.
  static const std::array<std::string, kTextCount> texts = [] {
    std::array<std::string, kTextCount> converted;
    for (size_t i = 0; i < kTextCount; ++i) converted[i] = codepage::Utf8ToCp852(kUtf8Texts[i]);
    return converted;
  }();
  return texts;
}

}  // namespace

const char* DialogText(StandardText text) {
  return Texts()[static_cast<size_t>(text)].c_str();
}

std::span<const char* const> OkButtons() {
  // Static because the returned span only points at this array.
  static const char* const buttons[] = {DialogText(StandardText::kOk)};
  return buttons;
}

std::span<const char* const> YesNoButtons() {
  static const char* const buttons[] = {DialogText(StandardText::kYes),
                                        DialogText(StandardText::kNo)};
  return buttons;
}
