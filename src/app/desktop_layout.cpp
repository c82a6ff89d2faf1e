// The desktop's layout table and its texts (written in UTF-8, converted once to code page 852).

#include "app/desktop_layout.h"

#include <array>
#include <string>

#include "app/desktop.h"
#include "app/messages.h"

namespace {

struct IconRow {
  DesktopIconSpec spec;
  std::string_view hint;  // UTF-8
};

// A row's place is its icon's number less one, so moving a row renumbers the icon together with
// its control and hint. Too many rows fail to compile, but a missing one only leaves an empty
// entry at the end.
constexpr std::array<IconRow, kDesktopIconCount> kIcons = {{
    {{10, 15, 36, 36, "aKreslik.ani", 2}, "Kreslik - wykresy funkcji"},
    {{48, 15, 36, 36, "nutnik.ani", 3}, "Nutnik - odtwarzarka plików dźwiękowych"},
    {{86, 15, 36, 36, "life.ani", 4}, "Życie w kratkę - symulator życia"},
    {{141, 15, 36, 36, "mine.ani", 4}, "Saper - gra logiczna"},
    {{179, 15, 36, 36, "gryzajac.ani", 4}, "Parkotek - gra logiczna"},
    {{234, 15, 36, 36, "mkalk.ani", 8}, "Kalkulator"},
    {{272, 15, 36, 36, "kalkulat.ani", 5}, "Kalkulator inżynieryjski"},
    {{10, 78, 36, 36, "oczko.ani", 4}, "Oczęta - szpieg myszki"},
    {{48, 78, 36, 36, "linie.ani", 3}, "Art linie"},
    {{86, 78, 36, 36, "gwiazdki.ani", 3}, "Gwiazdki"},
    {{143, 78, 40, 38, "sysinfo.ani", 2}, "Informacje o systemie"},
    {{186, 78, 36, 36, "opcje.ani", 3}, "Opcje programu"},
    {{226, 78, 36, 36, "pomoc.ani", 2}, "Pomoc"},
    {{266, 78, 38, 36, "wtikon.ani", 2}, "Wertolan Partner"},
}};

// Nothing ties an icon to its group except the coordinates, so moving one means checking the
// other. The first box covers x from 5 to 128, and its three icons span 10 to 121.
constexpr DesktopGroupSpec kGroups[] = {
    {5, 7, 124, 51, "Akcesoria"},  {136, 7, 86, 51, "Gry"},     {229, 7, 86, 51, "Kalkulatory"},
    {5, 70, 124, 51, "Dodatki"},   {136, 70, 179, 51, "System"},
};

constexpr std::string_view kTitle = "Wertolan 2 wersja 1.01  (2000.09.07)";
constexpr std::string_view kStatusHint = "~Strzałki Selekcja  ~Enter Wybór  ~Esc Wyjście";
constexpr std::string_view kCreditLine = "Wertolan 2 - graficzne akcesoria dla DOS-u";

// Every text of the desktop in code page 852; made once, kept for the program's life (the
// hint box references its text, it does not copy it).
struct Texts {
  std::string title = Cp852(kTitle);
  std::string status_hint = Cp852(kStatusHint);
  std::string credit_line = Cp852(kCreditLine);
  // The lambda runs once, while Texts is being constructed, and keeps the order of kIcons, so
  // hints[i] belongs to row i.
  std::array<std::string, kDesktopIconCount> hints = [] {
    std::array<std::string, kDesktopIconCount> out;
    for (size_t i = 0; i < kIcons.size(); ++i) out[i] = Cp852(kIcons[i].hint);
    return out;
  }();
};

// Built on the first call and never changed afterwards, so the pointers handed out below stay
// valid until the program ends.
const Texts& DesktopTexts() {
  static const Texts texts;
  return texts;
}

// Controls follow the order of kIcons. DesktopStep depends on this when it passes the number from
// ControlAt straight to ShowDesktopHint as an icon number.
std::array<ControlItem, kDesktopIconCount> MakeControls() {
  std::array<ControlItem, kDesktopIconCount> items{};
  for (size_t i = 0; i < kIcons.size(); ++i) {
    const DesktopIconSpec& s = kIcons[i].spec;
    items[i] = ControlItem{s.x, s.y, s.w, s.h, "", kControlFlatButton};
  }
  return items;
}

}  // namespace

// Takes n = 1..14 without checking it. The logo, number 15, has no row here, which is why
// LoadAnimations treats it separately.
const DesktopIconSpec& DesktopIconOf(int n) { return kIcons[static_cast<size_t>(n - 1)].spec; }

// The span only refers to the items, so they are static; a local array would be gone once the
// function returned.
std::span<const ControlItem> DesktopIconControls() {
  static const std::array<ControlItem, kDesktopIconCount> items = MakeControls();
  return items;
}

std::span<const DesktopGroupSpec> DesktopGroups() { return kGroups; }

const char* DesktopTitle() { return DesktopTexts().title.c_str(); }
const char* DesktopStatusHint() { return DesktopTexts().status_hint.c_str(); }
// Also needs n = 1..14. ShowDesktopHint uses 0 for the credit line and does not call this function
// for it.
const char* DesktopIconHint(int n) { return DesktopTexts().hints[static_cast<size_t>(n - 1)].c_str(); }
const char* DesktopCreditLine() { return DesktopTexts().credit_line.c_str(); }
