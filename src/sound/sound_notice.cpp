// The sound notices: a short message box per number, in the words of this program.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "sound/sound_settings.h"
#include "ui/dialogs.h"

using codepage::Utf8ToCp852;

namespace {

struct NoticeText {
  // Selects the entry; the numbers have gaps, so the table is searched and not indexed.
  int number;
  std::array<const char*, 3> lines;  // UTF-8; nil ends early
};

// The texts are kept in UTF-8 and converted to code page 852 when a notice is shown.
constexpr NoticeText kNotices[] = {
    {3, {"Karta dźwiękowa nie odpowiada", "pod podanym adresem.", "Sprawdź adres karty."}},
    {4, {"Karta dźwiękowa nie zgłasza", "podanego przerwania.", "Sprawdź numer przerwania."}},
    {5, {"Przesyłanie danych 8-bitowych", "podanym kanałem DMA nie działa.", "Sprawdź numer kanału DMA."}},
    {6, {"Przesyłanie danych 16-bitowych", "podanym kanałem DMA nie działa.", "Sprawdź numer 16-bitowego kanału DMA."}},
    {8, {"Karta dźwiękowa została wykryta.", "Jej ustawienia są już w okienku.", nullptr}},
    {9, {"Nie wykryto karty dźwiękowej.", "Sprawdź, czy karta jest zainstalowana.", nullptr}},
    {10, {"Karta dźwiękowa została znaleziona,", "ale nie zgłasza żadnego przerwania.", nullptr}},
    {11, {"Karta dźwiękowa została znaleziona,", "ale nie przesyła danych żadnym", "kanałem DMA."}},
    {12, {"Ustawienia karty odczytano", "ze zmiennej środowiska BLASTER.", "Naciśnij ponownie, aby wykryć kartę."}},
    {16, {"Za mało pamięci", "na dane dźwiękowe.", nullptr}},
    {17, {"Za mało pamięci rozszerzonej (XMS)", "na dane dźwiękowe.", nullptr}},
    {18, {"Nie można otworzyć", "pliku dźwiękowego.", nullptr}},
    {19, {"Błąd odczytu", "pliku dźwiękowego.", nullptr}},
    {20, {"Karta dźwiękowa nie potrafi", "odtworzyć tego rodzaju dźwięku.", nullptr}},
    {21, {"Częstotliwość próbkowania jest", "za duża dla tej karty.", nullptr}},
    {22, {"Nagłówek pliku VOC", "jest uszkodzony.", nullptr}},
    {23, {"Plik VOC zaczyna się", "nieznanym blokiem danych.", nullptr}},
    {25, {"To nie jest prawidłowy", "plik WAV.", nullptr}},
    {26, {"Plik WAV nie zawiera dźwięku", "PCM 8- ani 16-bitowego.", nullptr}},
    {29, {"Nieznany rodzaj pliku dźwiękowego.", "Odtwarzane są pliki VOC i WAV.", nullptr}},
};

// Paired by position with kPlaybackNotices: the error at index 3, -5, belongs to notice 19. An
// entry added to one array needs its partner at the same place in the other.
constexpr std::array<int, 10> kPlaybackErrors = {-2, -3, -4, -5, -31, -32, -51, -52, -61, -62};
constexpr std::array<int, 10> kPlaybackNotices = {16, 17, 18, 19, 20, 21, 22, 23, 25, 26};

constexpr int kFirstTestNotice = 3;
constexpr int kLastTestNotice = 6;

}  // namespace

// An error that is not in the table, such as -1, gives 0.
int PlaybackNoticeNumber(int error) {
  for (size_t i = 0; i < kPlaybackErrors.size(); ++i) {
    if (kPlaybackErrors[i] == error) return kPlaybackNotices[i];
  }
  return 0;
}

// Maps the card test results -1 to -4 onto notices 3 to 6: for -1 it is 3 - 1 + 1 = 3, for -4 it
// is 3 - 1 + 4 = 6. Every other result gives 0.
int TestNoticeNumber(int result) { return result <= -1 && result >= -4 ? kFirstTestNotice - 1 - result : 0; }

uint8_t SoundNotice(const char* title, int number, bool offer_keep) {
  std::vector<std::string> lines;
  for (const NoticeText& notice : kNotices) {
    if (notice.number != number) continue;
    for (const char* line : notice.lines) {
      if (line) lines.push_back(Utf8ToCp852(line));
    }
  }
  // An unlisted number still gets a line, so the box is never empty and the size minus one passed
  // below cannot fall under 0.
  if (lines.empty()) lines.push_back(Utf8ToCp852("Komunikat nr " + std::to_string(number)));
  // The three-button form needs both the caller's offer and a notice from 3 to 6; otherwise the
  // plain box appears.
  const bool test_failed = offer_keep && number >= kFirstTestNotice && number <= kLastTestNotice;
  if (test_failed) {
    // An empty line sets the advice apart from the notice text.
    lines.emplace_back();
    lines.push_back(Utf8ToCp852("Popraw ustawienia albo zachowaj je mimo to."));
  }
  // Collected after the last line has been added, because growing the vector of strings could move
  // them and leave these pointers dangling.
  std::vector<const char*> line_pointers;
  for (const std::string& line : lines) line_pointers.push_back(line.c_str());
  if (!test_failed) {
    return MessageBox(0, title, line_pointers, static_cast<int>(line_pointers.size()) - 1);
  }
  // Button 3 keeps the settings, as the close box does; the others go back to the window.
  static const std::string buttons_text[] = {Utf8ToCp852("Popraw"), Utf8ToCp852("Anuluj"),
                                             Utf8ToCp852("Zachowaj")};
  // The button strings are static, so they are converted once, at the first such notice, and their
  // pointers stay valid.
  const std::array<const char*, 3> buttons = {buttons_text[0].c_str(), buttons_text[1].c_str(),
                                              buttons_text[2].c_str()};
  // Both counts are given as the last index: 2 stands for three buttons.
  return MessageBoxEx(0, title, line_pointers, static_cast<int>(line_pointers.size()) - 1, buttons, 2, nullptr);
}
