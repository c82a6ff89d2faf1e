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

// Sets the date when it was changed, then the time when it was changed (with the seconds of
// the moment the page opened). False, with nothing set, when DOS refuses the date.
bool SetChangedDateAndTime(const std::array<int16_t, 5>& v, const std::array<int16_t, 5>& opened,
                           const vpc::DosTime& at_opening) {
  const bool date_changed = v[kYear] != opened[kYear] || v[kMonth] != opened[kMonth] || v[kDay] != opened[kDay];
  const bool time_changed = v[kHour] != opened[kHour] || v[kMinute] != opened[kMinute];
  if (date_changed && vpc::DosSetDate(static_cast<uint16_t>(v[kYear]), static_cast<uint8_t>(v[kMonth]),
                                      static_cast<uint8_t>(v[kDay])) != vpc::kDosOk) {
    return false;
  }
  if (time_changed) {
    vpc::DosSetTime(static_cast<uint8_t>(v[kHour]), static_cast<uint8_t>(v[kMinute]), at_opening.second,
                    at_opening.hundredths);
  }
  return true;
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
      CancelButton(130),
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
  const bool applied = RunPageLoop(set, kCancelButton, [&](uint8_t event, uint16_t& code, const EventPoint& point) {
    if (event == kEventControl && code == kSetButton) {
      if (!marked) return PageStep::kCancel;  // nothing to set
      if (SetChangedDateAndTime(values, opened, time)) return PageStep::kAccept;
      ErrorBeep();
    } else if (event == kEventPrimaryDown) {
      bool changed = false;
      for (SpinField& spin : spins) changed = SpinEvent(code, point, spin) || changed;
      if (changed) {
        marked = true;
        DrawWeekday(values);
      }
    }
    return PageStep::kGoOn;
  });
  window.Close();
  if (applied) ClockRefresh();
}
