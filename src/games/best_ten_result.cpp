/*
 * Builds and shows the messages around a finished game, the options menu and the button bar.
 * Polish texts are written in UTF-8 and go through GameText, while titles, captions and file names
 * passed in as pointers are used as they come. The message boxes get arrays of plain pointers, so
 * the strings behind them have to live until the box returns.
 */
#include "games/best_ten_result.h"

#include <array>

#include "codepage/cp852.h"
#include "games/best_ten_dialogs.h"
#include "ui/dialogs.h"

std::string GameText(std::string_view utf8) { return codepage::Utf8ToCp852(utf8); }

PlayTime PlayTimeSince(uint32_t start, uint32_t now) {
  const uint32_t seconds = ElapsedSeconds(start, now);
  // Minutes are not carried into hours: 125 seconds give 2 and 5, 3725 seconds give 62 and 5.
  return {seconds / 60, seconds % 60};
}

std::array<std::string, 6> ResultLines(std::string_view first_line_utf8, const PlayTime& time,
                                       uint16_t score, bool qualifies) {
  return {
      GameText(first_line_utf8),
      GameText("Wykonałeś to w czasie:"),
      std::to_string(time.minutes) + " minut, " + std::to_string(time.seconds) + " sekund.",
      GameText("Za swoją grę otrzywałeś"),
      std::to_string(score) + GameText(" punktów."),
      GameText(qualifies ? "Gratulujemy należysz do najlepszych." : "Gratulujemy."),
  };
}

void ShowResultBox(const char* title, std::string_view first_line_utf8, const PlayTime& time,
                   uint16_t score, bool qualifies) {
  const auto lines = ResultLines(first_line_utf8, time, score, qualifies);
  std::array<const char*, 6> pointers{};
  for (size_t i = 0; i < lines.size(); ++i) pointers[i] = lines[i].c_str();
  // The last argument is the index of the last line, not the number of lines: 5 for six.
  MessageBox(0, title, pointers, 5);
}

void GameOptionsMenu(const char* info_item, std::span<const char* const> info_lines,
                     BestTenList& list) {
  static const std::string best_ten_item = GameText("Najlepsza dziesiątka");
  // The order here fixes the case numbers below: 1 is the caller's information item, 2 the list. A
  // different result does nothing.
  const char* items[] = {info_item, best_ten_item.c_str()};
  switch (PopupChoice(items, 1)) {
    case 1:
      MessageBox(0, DialogText(StandardText::kInformation), info_lines,
                 static_cast<int>(info_lines.size()) - 1);
      break;
    case 2:
      BestTenShow(list);
      break;
    default:
      break;
  }
}

void ShowGameBar(std::span<const ControlItem> bar, bool first, ControlSet& set) {
  const int count = static_cast<int>(bar.size());
  if (first) {
    InitControls(bar, count, 1, set);
    DrawControls(set);
  } else {
    // Takes the last index where InitControls takes the count: for three buttons 2 here, but 3
    // above.
    ReplaceControls(bar, count - 1, set);
  }
}

void ShowMissingStartPicture(const char* file) {
  static const std::string title = GameText("Błąd pliku: ");
  static const std::string line = GameText("Brak pliku z rysunkiem wstępnym:");
  const char* lines[] = {line.c_str(), file};
  MessageBox(0, title.c_str(), lines, 1);
}
