#pragma once
// What the help viewer's windows share: the standard documents of the system directory, the
// button row of a page ("OK" and the print, dialog help and "Co to jest?" icons), and the
// state a page puts back when it closes.

#include <span>
#include <string>

#include "ui/controls.h"
#include "ui/events.h"

// Names of the standard documents in "SYSDIR\".
inline constexpr const char* kDialogMenuFile = "Dial.men";
inline constexpr const char* kDialogBigMenuFile = "DialBig.men";
inline constexpr const char* kPrintPagesMenuFile = "PrnHyp.men";
inline constexpr const char* kPrintPageMenuFile = "PrnHyp2.men";
inline constexpr const char* kPrintPictureMenuFile = "PrnBin.men";
inline constexpr const char* kDialogHelpFile = "DialHelp.bin";

// The full path of a standard document (a copy: the path builder's buffer is reused).
std::string SystemDocument(const char* name);

// The button row: item numbers and geometry.
inline constexpr int kOkButton = 1;
inline constexpr int kPrintButton = 2;
inline constexpr int kDialogHelpButton = 3;
inline constexpr int kWhatIsThisButton = 4;
inline constexpr int kPageButtonRowItems = 4;

// Fills the first four items of `table` with the row at `y`; hidden (empty) when `shown` is
// false.
void SetPageButtonRow(std::span<ControlItem> table, int y, bool shown);
// Draws the three pictures on the icon buttons of the row at `y`.
void DrawPageButtonIcons(int y);

// Turns the event into the close request that ends a window loop.
void RequestClose(uint8_t& event, uint16_t& code);

// Sets the status hint "~Esc Wyjście" and puts the previous hint back when it goes.
class EscHint {
 public:
  EscHint();
  ~EscHint();
  EscHint(const EscHint&) = delete;
  EscHint& operator=(const EscHint&) = delete;

 private:
  const char* previous_ = nullptr;
};

// Stops the tick and idle hooks (animations, a running colony) while it lives.
class SuspendedHooks {
 public:
  SuspendedHooks();
  ~SuspendedHooks();
  SuspendedHooks(const SuspendedHooks&) = delete;
  SuspendedHooks& operator=(const SuspendedHooks&) = delete;

 private:
  HookRoutine tick_;
  HookRoutine idle_;
};
