// The Life window's dialogs: start patterns, parameters, statistics and information.

#include "games/life_dialogs.h"

#include <array>
#include <string>

#include "codepage/cp852.h"
#include "games/life_board.h"
#include "games/life_tool.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/random.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

// The parameters window is placed this many pixels left of and above the pointer, so the pointer
// starts out over it.
constexpr int kPointerOffset = 17;

std::string Cp852(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

// A generation count with the separators of IntToTextSeparated, also above 2^31 - 1, where the
// signed helper would show a negative number. Such a count has ten digits, which always get
// all three separators.
std::string GenerationText(uint32_t value) {
  if (value <= 0x7FFFFFFFu) return IntToTextSeparated(static_cast<int32_t>(value));
  std::string text = std::to_string(value / 1000000000u);
  for (uint32_t group : {value / 1000000u % 1000u, value / 1000u % 1000u, value % 1000u}) {
    const std::string digits = std::to_string(group);
    text += "." + std::string(3 - digits.size(), '0') + digits;
  }
  return text;
}

}  // namespace

bool LifePlacePattern() {
  // Static because the menu gets bare pointers into these strings; it also converts the Polish
  // caption only once.
  static const std::array<std::string, 4> items = {"Losowa", "Szachownica", Cp852("Prostokąt"),
                                                   "Trojkat"};
  const std::array<const char*, 4> captions = {items[0].c_str(), items[1].c_str(), items[2].c_str(),
                                               items[3].c_str()};
  const uint8_t choice = PopupChoice(captions, 3);
  // Leaving before LifeClear keeps the present colony when the menu is cancelled.
  if (choice < 1 || choice > 4) return false;
  // The clearing has to come first, because LifeFillPattern only sets cells alive and would
  // otherwise add to the old colony. Seeding has to precede the fill, since the random pattern
  // draws its cells there.
  LifeClear();
  Randomize();
  // The cast relies on the captions standing in the order of the LifePattern values 1 to 4; a new
  // or moved caption needs the same change in the enum.
  LifeFillPattern(Life, static_cast<LifePattern>(choice));
  return true;
}

void LifeParametersDialog() {
  static const std::string title = Cp852("Parametry określające życie");
  static const std::string death = Cp852("Śmierć");
  static const std::string birth = "Narodziny";
  static const std::string delay = Cp852("Opóźnienie");
  static const std::string neighbours_to = Cp852("Sąsiadów do:");
  static const std::string from = "od:";
  static const std::string neighbours_from = Cp852("Sąsiadów od:");
  static const std::string to = "do:";
  static const std::string time = "Czas [ms]:";

  const ScreenPoint at = MouseGetPos();
  if (!OpenWindow(static_cast<int16_t>(at.x - kPointerOffset), static_cast<int16_t>(at.y - kPointerOffset), 220,
                  150, title.c_str())) {
    return;
  }
  // The old hint is kept for the end of the dialog. The early return above comes before this
  // change, so it has nothing to restore.
  const char* hint_before = SetStatusHint(DialogText(StandardText::kEscHint));

  const std::array<ControlItem, 2> table = {{
      {10, 120, 85, 0, DialogText(StandardText::kOk), kControlTextButton},
      {125, 120, 85, 0, DialogText(StandardText::kCancel), kControlTextButton},
  }};
  ControlSet set;
  InitControls(table, 2, 1, set);
  DrawControls(set);

  // The fields work on copies; "OK" takes them over.
  int16_t survive_min = Life.SurviveMin;
  int16_t survive_max = Life.SurviveMax;
  int16_t birth_min = Life.BirthMin;
  int16_t birth_max = Life.BirthMax;
  int16_t delay_ms = static_cast<int16_t>(Life.StepDelayMs);
  std::array<SpinField, 5> spins{};
  // Each field keeps a pointer to its local copy, so the copies must live as long as the event
  // loop, and Life stays unchanged while the user edits.
  SpinInit(81, 20, 1, 8, 1, &survive_min, spins[0]);
  SpinInit(81, 42, 1, 8, 1, &survive_max, spins[1]);
  SpinInit(187, 20, 1, 8, 1, &birth_min, spins[2]);
  SpinInit(187, 42, 1, 8, 1, &birth_max, spins[3]);
  SpinInit(70, 84, 30, 950, 10, &delay_ms, spins[4]);

  MouseHide();
  // The "death" box holds the survival limits: a live cell dies below the upper field's value or
  // above the lower one's. With 2 and 3, counts of 0, 1 and 4 to 8 kill it.
  GroupBox(5, 10, 104, 55, death);
  GroupBox(115, 10, 100, 55, birth);
  GroupBox(5, 73, 112, 35, delay);
  DrawText(0, 9, 21, neighbours_to);
  DrawText(0, 59, 41, from);
  DrawText(0, 118, 21, neighbours_from);
  DrawText(0, 168, 41, to);
  DrawText(0, 10, 84, time);
  MouseShow();
  for (SpinField& spin : spins) SpinDraw(spin);

  bool confirmed = false;
  uint8_t event = 0;
  uint16_t code = 0;
  EventPoint point;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl) {
      // Code 1 is "OK", the first entry of the table. Either button leaves the loop at once,
      // without passing through EndControlEvent; Esc ends it there with `confirmed` still false.
      confirmed = code == 1;
      break;
    }
    if (event == kEventPrimaryDown) {
      for (SpinField& spin : spins) {
        SpinEvent(code, point, spin);
        // The press is offered to the fields in turn. Once one has consumed it, the rest must not
        // see it, and EndControlEvent below gets the changed code too.
        if (code == kEventConsumed) break;
      }
    }
  } while (!EndControlEvent(event, code, point, set));

  // After "Cancel" or Esc the copies are simply dropped. The five values are taken over together,
  // with no check of one limit against another.
  if (confirmed) {
    Life.SurviveMin = survive_min;
    Life.SurviveMax = survive_max;
    Life.BirthMin = birth_min;
    Life.BirthMax = birth_max;
    Life.StepDelayMs = static_cast<uint16_t>(delay_ms);
  }
  CloseWindow();
  SetStatusHint(hint_before);
}

std::array<std::string, 2> LifeStatisticsLines(const LifeBoard& board) {
  // The numbers are added after the conversion, which is harmless because digits and dots are
  // ASCII.
  static const std::string generation = Cp852("\\lAktualne pokolenie: ");
  static const std::string living = Cp852("\\lIlość żywych bakterii: ");
  // LiveCount has 16 bits and fits the signed helper; Generation has 32 and needs GenerationText.
  return {generation + GenerationText(board.Generation) + ".",
          living + IntToTextSeparated(board.LiveCount) + "."};
}

void LifeStatistics() {
  const std::array<std::string, 2> lines = LifeStatisticsLines(Life);
  // These pointers borrow from `lines`, which therefore has to stay in scope until the box closes.
  const std::array<const char*, 2> pointers = {lines[0].c_str(), lines[1].c_str()};
  MessageBox(0, "Statystyka", pointers, 1);
}

void LifeInformation() {
  static constexpr const char* kUtf8Lines[20] = {
      "\\lProgram Życie (Life) jest grą, zabawą, a  może czymś więcej. Grę w",
      "\\lŻycie wymyslił w 1968 roku  Teodor Brzęk,  matematyk z Cambridge.",
      "\\lDefinicja gry jest prosta. Terenem rozgrywki jest dwuwymiarowa,",
      "\\lnieskończona (tu 70 na 50) siatka, której pola mogą być w jednym z",
      "\\ldwóch stanów. Mówimy, że oczko siatki jest martwe lub żywe. W czasie",
      "\\lgry pola zmieniają swój stan zgodnie z regułami życia i śmierci, o",
      "\\lczym niżej. W grze Życie trzeba tak dobrać początkową grupę żywych",
      "\\loczek, by kolonia nie wymarła, a jeszcze lepiej, by kształt zajętego",
      "\\lprzez nią terytorium ciekawie ewoluował w miarę wielokrotnego",
      "\\lstosowania reguły narodzin i umierania.",
      "\\lJakie to reguły?",
      "\\l1.) Dana komórka umiera, gdy otacza ja mniej niż 2 lub wiecej niż 3",
      "\\l    żywych sąsiadów. Są to więc śmierci z braku towarzystwa lub z",
      "\\l    głodu i odzwierciedlają potrzeby społeczno-odżywcze komórki.",
      "\\l2.) Dana martwa komórka ożyje (lub raczej się urodzi), gdy otacza",
      "\\l    ją nie mniej i nie wiecej niż 3 sąsiadów, czyli akurat 3. Jest to",
      "\\l    odbicie biologizmu w świecie komputerowych komórek.",
      "\\lJak widać z powyższego, wielkości określające parametry życia",
      "\\lwyznaczone są przez cztery cyfry: 2,3 (dla śmierci) i 3,3 (dla urodzin),",
      "\\lliczby te można zmieniać, wybierając z menu opcje \"Parametry\"",
  };
  // Converted on the first opening and kept for later ones; only the pointer array is rebuilt on
  // each call.
  static const std::array<std::string, 20> lines = [] {
    std::array<std::string, 20> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = Cp852(kUtf8Lines[i]);
    return out;
  }();
  std::array<const char*, 20> pointers{};
  for (size_t i = 0; i < lines.size(); ++i) pointers[i] = lines[i].c_str();
  // 19 is the index of the last line. Adding or removing a line means changing it together with
  // every array size of 20 above.
  MessageBox(0, DialogText(StandardText::kInformation), pointers, 19);
}
