#pragma once
// The texts of the start-up and the end of the program. Sources are UTF-8; the program shows
// code page 852, converted here.

#include <string>
#include <string_view>

// `utf8` in code page 852.
std::string Cp852(std::string_view utf8);

namespace messages {

inline constexpr std::string_view kNoVga = "Błąd VGA.";
inline constexpr std::string_view kDriverRegistration = "Błąd rej. E-VGA!";
inline constexpr std::string_view kTemp = "Błąd! W twoim systemie nie zdefiniowano zmiennej środowiskowej TEMP.";
inline constexpr std::string_view kGraphicsInit = "Błąd inicjalizacji grafiki.";
inline constexpr std::string_view kGraphicsError = "Błąd: ";

// The refusal screens: lines of markup text at (x, y) of the frame.
struct ScreenLine {
  int x;
  int y;
  std::string_view text;
};

inline constexpr ScreenLine kSingleInstance[] = {
    {5, 15, "\\b\\8Nie możesz uruchamiać kilku programów z pakietu Wertolan jednocześnie!"},
    {5, 30, "\\8Zakończ jeden z programów zanim uruchomisz inny."},
    {5, 65, "\\b\\CUwaga:"},
    {5, 80, "Jeżeli występuje niniejszy komunikat, a ~nie ~uruchamiasz ~jednocześnie"},
    {5, 95, "~kilku ~programów z pakietu Wertolan, to najprawdopodobniej podczas"},
    {5, 110, "poprzedniej sesji program został ~nieprawidłowo ~zamknięty."},
    {5, 125, "W takim przypadku odinstaluj program kasując wszystkie pliki z katalogu"},
    {5, 140, "na który wskazuje zmienna TEMP (najczęściej C:\\WINDOWS\\TEMP)."},
};
inline constexpr ScreenLine kNoMouse[] = {
    {15, 15, "\\b\\8Program pracuje tylko z komputerem wyposażonym w mysz."},
};
inline constexpr ScreenLine kCannotContinue = {3, 282, "\\b\\dProgram nie może być kontynuowany."};

// The fatal-error report (no Polish letters, so it reads on any code page).
inline constexpr std::string_view kFatalNumber = "\nNie przewidziany blad nr: ";
inline constexpr std::string_view kFatalProgram = "Program ";
inline constexpr std::string_view kFatalInterrupted = " zostal przerwany. Esc - wyjscie.";

inline constexpr std::string_view kTitle = "Wertolan 2";

}  // namespace messages
