// The page "Zegar/Data": the DOS date and time, set on "Ustaw". DOS refuses dates it cannot
// hold (before 1980, 31 February): the page then beeps and stays open. Only what was changed
// is set, so a new date never puts the clock back to the moment the page opened.

#include <array>

#include "platform/dos/dos_clock.h"
#include "systools/options.h"
#include "systools/page_window.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/timing.h"

namespace {

constexpr int kSetButton = 1;
constexpr int kCancelButton = 2;
constexpr int kYear = 0;
constexpr int kMonth = 1;
constexpr int kDay = 2;
constexpr int kHour = 3;
constexpr int kMinute = 4;

void DrawWeekday(const std::array<int16_t, 5>& v) {
  PageFill(113, 70, 205, 105, kColourFace);
  MouseHide();
  DrawText(1, 117, 81, WeekdayName(v[kYear], v[kMonth], v[kDay]));
  MouseShow();
}

}  // namespace

void ClockPage() {
  PageWindow window(220, 158, "Zegar/Data");
  if (!window.is_open()) return;
  const vpc::DosDate date = vpc::DosGetDate();
  const vpc::DosTime time = vpc::DosGetTime();
  std::array<int16_t, 5> values = {static_cast<int16_t>(date.year), date.month, date.day, time.hour, time.minute};
  const std::array<int16_t, 5> opened = values;

  const std::array<ControlItem, 2> table = {{
      PageButton(10, 130, DialogText(StandardText::kSet)),
      PageButton(70, 130, DialogText(StandardText::kCancel)),
  }};
  ControlSet set;
  InitControls(table, 2, kSetButton, set);
  PageFrame(12, 10, 137, 43, "Data");
  PageFrame(12, 65, 86, 43, "Godzina");
  PageFrame(109, 65, 101, 43, "Dzień");
  DrawControls(set);

  struct SpinPlace {
    int x;
    int y;
    int minimum;
    int maximum;
  };
  constexpr std::array<SpinPlace, 5> kPlaces = {{
      {20, 25, 1900, 2050}, {74, 25, 1, 12}, {112, 25, 1, 31}, {20, 80, 0, 23}, {60, 80, 0, 59},
  }};
  std::array<SpinField, 5> spins{};
  for (size_t i = 0; i < spins.size(); ++i) {
    SpinInit(kPlaces[i].x, kPlaces[i].y, kPlaces[i].minimum, kPlaces[i].maximum, 1, &values[i], spins[i]);
    SpinDraw(spins[i]);
  }
  PageLabel(53, 79, ":");
  DrawWeekday(values);

  bool marked = false;
  bool applied = false;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = 0;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl) {
      if (code == kCancelButton) break;
      if (code == kSetButton) {
        if (!marked) break;
        const bool date_changed = values[kYear] != opened[kYear] || values[kMonth] != opened[kMonth] ||
                                  values[kDay] != opened[kDay];
        const bool time_changed = values[kHour] != opened[kHour] || values[kMinute] != opened[kMinute];
        if (date_changed && vpc::DosSetDate(static_cast<uint16_t>(values[kYear]), static_cast<uint8_t>(values[kMonth]),
                                            static_cast<uint8_t>(values[kDay])) != vpc::kDosOk) {
          ErrorBeep();
          continue;
        }
        if (time_changed) {
          vpc::DosSetTime(static_cast<uint8_t>(values[kHour]), static_cast<uint8_t>(values[kMinute]), time.second,
                          time.hundredths);
        }
        applied = date_changed || time_changed;
        break;
      }
    } else if (event == kEventPrimaryDown) {
      bool changed = false;
      for (SpinField& spin : spins) changed = SpinEvent(code, point, spin) || changed;
      if (changed) {
        marked = true;
        DrawWeekday(values);
      }
    }
  } while (!EndControlEvent(event, code, point, set));
  window.Close();
  if (applied) ClockRefresh();
}
