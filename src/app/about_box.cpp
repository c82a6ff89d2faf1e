// The "Co to jest?" box of the desktop's context menu: who makes the suite, where to write, and
// how much of the program heap is free.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "app/desktop.h"
#include "app/messages.h"
#include "platform/dos/program_heap.h"
#include "ui/dialogs.h"

namespace {

// Lines 0..7; the ninth, the free memory, is built when the box opens. The contact lines lead to
// the README's section on reporting problems, which says where and how to write.
constexpr std::array<std::string_view, 8> kLines = {
    "\\bPracownia Wertolan przedstawia swoje akcesoria",
    "dla systemu MS-DOS, także w oknie DOS-u Windows.",
    "",
    "\\lZapytania, sugestie i uwagi, kieruj do:",
    "autorów, przez zgłoszenie w repozytorium programu;",
    "jak je przygotować, opisuje rozdział \"Reporting problems\"",
    "pliku README.md, dołączonego do programu.",
    "",
};

}  // namespace

std::span<const std::string_view> AboutBoxTexts() { return kLines; }

void AboutBox() {
  static const std::array<std::string, kLines.size()> fixed = [] {
    std::array<std::string, kLines.size()> out;
    for (size_t i = 0; i < kLines.size(); ++i) out[i] = Cp852(kLines[i]);
    return out;
  }();
  const std::string memory = Cp852("Wolnej pamięci: ") + std::to_string(vpc::MemAvail()) +
                             ", wolny blok: " + std::to_string(vpc::MaxAvail()) + ".";
  std::array<const char*, kLines.size() + 1> lines{};
  for (size_t i = 0; i < fixed.size(); ++i) lines[i] = fixed[i].c_str();
  lines[kLines.size()] = memory.c_str();
  MessageBox(0, DialogText(StandardText::kInformation), lines, static_cast<int>(lines.size()) - 1);
}
