// The start-up check of the saved card, the card settings window "Dźwięk" and the end of a run.

#include <array>
#include <string>

#include "codepage/cp852.h"
#include "sound/effect_sounds.h"
#include "sound/sb_detect.h"
#include "sound/sb_hardware.h"
#include "sound/sound_profile.h"
#include "sound/sound_settings.h"
#include "sound/sound_text.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/windows.h"

const uint8_t* SoundWindowsKind = nullptr;

using codepage::Utf8ToCp852;

namespace {

// Control codes are 1-based positions in the table built by SoundSettingsDialog: 1..6 are the card
// rows, 7 the check box, 8..11 the buttons. Table and constants must change together.
constexpr int kCardEntries = 6;
constexpr int kEmulatedEntry = 6;
constexpr int kCheckBoxControl = 7;
constexpr int kOkControl = 8;
constexpr int kCancelControl = 9;
constexpr int kHelpControl = 10;
constexpr int kDetectControl = 11;

constexpr int kListX = 12;
constexpr int kListY = 17;
constexpr int kCheckX = 9;
constexpr int kCheckY = 157;
constexpr uint8_t kNoticeKeepAnyway = 3;
constexpr uint8_t kFirstNtKind = 5;

// 220h is shown as 220: the hexadecimal digits read as a decimal number, and back (the base
// ports 210h..280h have no letter digits).
int16_t ShownBase(int16_t port) {
  int value = 0;
  int scale = 1;
  // For 220h (544) the digits from the right are 0, 2 and 2, which add up as 0 + 20 + 200 = 220.
  for (int p = port; p > 0; p /= 16, scale *= 10) value += (p % 16 % 10) * scale;
  return static_cast<int16_t>(value);
}
int16_t PortFromShown(int16_t shown) {
  int value = 0;
  int scale = 1;
  // The reverse: 220 gives 0 + 2 * 16 + 2 * 256 = 544, which is 220h.
  for (int s = shown; s > 0; s /= 10, scale *= 16) value += (s % 10) * scale;
  return static_cast<int16_t>(value);
}

// The spin fields are given the addresses of the four numbers and entry_pointers points into
// entries, so the object must stay where it is, neither copied nor moved, while the window is
// open.
struct SettingsWindow {
  bool startup = false;
  bool blaster_found = false;
  // Cleared by the first change of a setting; Autodetect reads it to tell whether the values found
  // at the start still stand.
  bool untouched = true;
  int16_t shown_base = 220;
  int16_t irq = 5;
  int16_t dma8 = 1;
  int16_t dma16 = 5;
  SpinField base_spin, irq_spin, dma8_spin, dma16_spin;
  ControlSet controls;
  std::array<std::string, kCardEntries> entries;
  std::array<const char*, kCardEntries> entry_pointers{};
};

// Kinds count from 0 and rows from 1. Sound Blaster 16 is kind 4 and so row 5, but the emulating
// PCI card shares that kind and is told apart only by the flag, which moves the mark to row 6.
int SelectedEntry() { return CurrentSoundProfile.card_kind + 1 + (EmulatedCard && CurrentSoundProfile.card_kind == kCardSb16 ? 1 : 0); }

// Makes the profile and the window's numbers agree with the hardware layer. Nothing is drawn, so
// an open window has to redraw its list and spin fields afterwards, as Autodetect does.
void TakeHardwareValues(SettingsWindow& w) {
  CurrentSoundProfile.card_kind = GetCardKind();
  CurrentSoundProfile.base_port = GetSbParam(kSbParamBase);
  CurrentSoundProfile.irq = GetSbParam(kSbParamIrq);
  CurrentSoundProfile.dma8 = GetSbParam(kSbParamDma8);
  CurrentSoundProfile.dma16 = GetSbParam(kSbParamDma16);
  w.shown_base = ShownBase(CurrentSoundProfile.base_port);
  w.irq = CurrentSoundProfile.irq;
  w.dma8 = CurrentSoundProfile.dma8;
  w.dma16 = CurrentSoundProfile.dma16;
}

void DrawCardList(SettingsWindow& w) {
  RadioGroup(kListX, kListY, w.entry_pointers, kCardEntries - 1, SelectedEntry());
}

void DrawCheckBox() { CheckBox(kCheckX, kCheckY, CurrentSoundProfile.sound_on != 0); }

void DrawSpins(SettingsWindow& w) {
  SpinDraw(w.base_spin);
  SpinDraw(w.irq_spin);
  SpinDraw(w.dma8_spin);
  SpinDraw(w.dma16_spin);
}

void DrawParameterBox() {
  MouseHide();
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  // The caption strip is cleared first, because the shorter "Parametry" would leave the end of
  // "Emulowane parametry" on the screen.
  vpc::Bar(192, 3, 306, 16);
  GroupBox(192, 10, 115, 114, SoundText(EmulatedCard ? "Emulowane parametry" : "Parametry"));
  MouseShow();
}

void DrawWindow(SettingsWindow& w) {
  MouseHide();
  GroupBox(7, 10, 176, 134, SoundText("Karta dźwiękowa"));
  DrawText(0, 200, 25, SoundText("Adres"));
  DrawText(0, 200, 50, SoundText("Przerwanie"));
  DrawText(0, 200, 75, SoundText("Kanał DMA"));
  DrawText(0, 200, 100, SoundText("16-bit DMA"));
  DrawText(0, 27, 155, SoundText("Uaktywnij dźwięk"));
  MouseShow();
  DrawParameterBox();
  DrawCheckBox();
  DrawCardList(w);
  DrawSpins(w);
  DrawControls(w.controls);
}

// Channel 2 belongs to the diskette drive: the 8-bit field steps over it.
void SkipDiskChannel(int16_t before, SettingsWindow& w) {
  if (w.dma8 != 2) return;
  // The previous value gives the direction: from 1 upwards the field lands on 3, from 3 downwards
  // on 1.
  w.dma8 = before < 2 ? 3 : 1;
  SpinDraw(w.dma8_spin);
}

void ChooseCard(int entry, SettingsWindow& w) {
  w.untouched = false;
  // Rows 1..5 are kinds 0..4; row 6 has no kind of its own and becomes Sound Blaster 16.
  const CardKind kind = static_cast<CardKind>(entry == kEmulatedEntry ? kCardSb16 : entry - 1);
  // Set before the drawing below, since both the marked row and the caption of the parameter box
  // depend on it.
  EmulatedCard = entry == kEmulatedEntry;
  CurrentSoundProfile.card_kind = kind;
  if (kind == kCardNone) {
    // Without a card the switch goes off. Choosing a card later does not turn it on again; that
    // takes the check box.
    CurrentSoundProfile.sound_on = 0;
    DrawCheckBox();
  }
  SetCardKind(kind);
  DrawCardList(w);
  DrawParameterBox();
}

// The OK test: true when the window may close.
bool AcceptSettings() {
  // The test needs the card to itself, so any playback ends first.
  StopSound();
  int r = TestSavedCard();
  // Only the 16-bit DMA failed: the 16-bit channel is set to the 8-bit one and the whole test is
  // repeated. With channels 1 and 5 the second try uses 1 for both.
  if (r == -4) {
    CurrentSoundProfile.dma16 = CurrentSoundProfile.dma8;
    SetSbParam(kSbParamDma16, CurrentSoundProfile.dma8);
    r = TestSavedCard();
  }
  if (r != 0) {
    AlarmBeep();
    const uint8_t answer = SoundNotice(SoundText("Błąd ustawienia"), TestNoticeNumber(r), true);
    // Closing the notice or choosing to keep goes on to the save below; any other answer leaves
    // the window open for corrections.
    if (answer != 0 && answer != kNoticeKeepAnyway) return false;
  }
  SaveSoundProfile();
  ResetCardIfAny();
  return true;
}

void Autodetect(SettingsWindow& w) {
  // On the first start the BLASTER variable has already supplied the values, so the first press
  // only shows a notice. It also clears the flag, so a second press runs the real detection.
  if (w.startup && w.blaster_found && w.untouched) {
    w.untouched = false;
    SoundNotice(SoundText("Informacja"), 12);
    return;
  }
  StopSound();
  const int r = AutoDetect(!w.startup);
  if (r == 0) {
    SoundNotice(SoundText("Autodetekcja"), 8);
  } else {
    // Results are negative, so the notice number grows with them: -1 shows notice 9, -2 shows
    // notice 10.
    SoundNotice(SoundText("Błąd autodetekcji"), 8 - r);
  }
  // No card found means "Brak" in the profile and in the hardware layer alike.
  if (r == -1) {
    SetCardKind(kCardNone);
  } else {
    DetectCardKind();
  }
  // The kind must be settled in the hardware layer before this line, which copies it into the
  // profile for the check and the drawing that follow.
  TakeHardwareValues(w);
  if (CurrentSoundProfile.card_kind == kCardNone) {
    CurrentSoundProfile.sound_on = 0;
    DrawCheckBox();
  }
  DrawCardList(w);
  DrawSpins(w);
}

void HandleSpins(uint16_t& code, const EventPoint& point, SettingsWindow& w) {
  // Kept before the event is handled, because the spin field changes w.dma8 in place and
  // SkipDiskChannel needs the old value to know the direction.
  const int16_t dma8_before = w.dma8;
  if (SpinEvent(code, point, w.base_spin)) {
    w.untouched = false;
    // The field holds the shown digits, so 240 has to become 240h before it reaches the profile
    // and the hardware layer.
    CurrentSoundProfile.base_port = PortFromShown(w.shown_base);
    SetSbParam(kSbParamBase, CurrentSoundProfile.base_port);
    // The mixer sits at the base port: it follows the new base.
    SetCardKind(GetCardKind());
  } else if (SpinEvent(code, point, w.irq_spin)) {
    w.untouched = false;
    CurrentSoundProfile.irq = w.irq;
    SetSbParam(kSbParamIrq, w.irq);
  } else if (SpinEvent(code, point, w.dma8_spin)) {
    w.untouched = false;
    // Runs before the two copies below, so channel 2 reaches neither the profile nor the hardware
    // layer.
    SkipDiskChannel(dma8_before, w);
    CurrentSoundProfile.dma8 = w.dma8;
    SetSbParam(kSbParamDma8, w.dma8);
  } else if (SpinEvent(code, point, w.dma16_spin)) {
    w.untouched = false;
    CurrentSoundProfile.dma16 = w.dma16;
    SetSbParam(kSbParamDma16, w.dma16);
  }
}

void ShowNtNotice() {
  const char* lines[] = {SoundText("\\lSystemy operacyjne takie jak WindowsNT i Windows 2000"),
                         SoundText("\\luniemożliwiają prawidłowe odtwarzanie dźwięku aplikacjom"),
                         SoundText("\\lpracującym pod DOS'em, takim jak ~Liczydlak."), nullptr,
                         SoundText("Dlatego należy wyłączyć opcje dźwiękowe.")};
  MessageBox(0, SoundText("Informacja"), lines, 4);
}

}  // namespace

// Edits go straight into the global profile and the hardware layer while the window is open. The
// copies taken here come before anything that can change them, and every way out except an
// accepted OK puts them back.
void SoundSettingsDialog(bool startup) {
  const SoundProfile kept = CurrentSoundProfile;
  const bool kept_emulated = EmulatedCard;
  SettingsWindow w;
  w.startup = startup;
  if (startup) w.blaster_found = ParseBlasterVariable() == 0;
  TakeHardwareValues(w);
  const uint8_t host_kind = SoundWindowsKind ? *SoundWindowsKind : 0;
  // Under the NT kinds the window starts with no card and the sound off, but the user may still
  // choose otherwise. This comes after the copies above, so cancelling undoes it as well.
  if (host_kind >= kFirstNtKind) {
    ShowNtNotice();
    CurrentSoundProfile.card_kind = kCardNone;
    CurrentSoundProfile.sound_on = 0;
    SetCardKind(kCardNone);
  }
  const auto cancel = [&] {
    CurrentSoundProfile = kept;
    EmulatedCard = kept_emulated;
    // Restoring the variables is not enough: the edits have also reached the hardware layer, which
    // must get the old values again.
    ApplySoundProfile();
  };
  const ScreenPoint mouse = MouseGetPos();
  if (!OpenWindow(static_cast<int16_t>(mouse.x - 17), static_cast<int16_t>(mouse.y - 17), 315, 215, SoundText("Dźwięk"))) {
    // Without a window nothing can be confirmed, so the values taken over above are dropped too.
    cancel();
    return;
  }
  const char* kept_hint = SetStatusHint(DialogText(StandardText::kEscHint));

  constexpr std::array<int16_t, kCardEntries> kEntryWidths = {50, 105, 108, 117, 148, 140};
  const char* kEntryNames[kCardEntries] = {"Brak", "Sound Blaster 1.x", "Sound Blaster 2.0", "Sound Blaster PRO",
                                           "Sound Blaster 16, AWE32/64", "Sound Blaster 128 / Live"};
  std::array<ControlItem, 11> table{};
  for (int i = 0; i < kCardEntries; ++i) {
    w.entries[static_cast<size_t>(i)] = Utf8ToCp852(kEntryNames[i]);
    // The pointers stay valid because the strings are not changed after this loop.
    w.entry_pointers[static_cast<size_t>(i)] = w.entries[static_cast<size_t>(i)].c_str();
    // The rows are drawn by the radio group; these invisible controls only make them clickable, 20
    // pixels apart from y = 17 to y = 117.
    table[static_cast<size_t>(i)] = {kListX, static_cast<int16_t>(kListY + 20 * i), kEntryWidths[static_cast<size_t>(i)],
                                     18, nullptr, kControlInvisible};
  }
  table[6] = {kCheckX, kCheckY, 9, 9, nullptr, kControlInvisible};
  table[7] = {10, 188, 60, 0, DialogText(StandardText::kOk), kControlTextButton};
  table[8] = {75, 188, 60, 0, DialogText(StandardText::kCancel), kControlTextButton};
  table[9] = {140, 188, 60, 0, DialogText(StandardText::kHelp), kControlTextButton};
  table[10] = {205, 188, 80, 0, SoundText("Autodetekcja"), kControlTextButton};
  InitControls(table, 11, kOkControl, w.controls);
  // The limits and the step are in shown digits, so 210 to 280 by 10 stands for ports 210h to 280h
  // by 10h.
  SpinInit(257, 25, 210, 280, 10, &w.shown_base, w.base_spin);
  SpinInit(265, 50, 2, 11, 1, &w.irq, w.irq_spin);
  // Only the channels a card can use: 8-bit 0, 1, 3 (2 is stepped over), 16-bit 5..7.
  SpinInit(273, 75, 0, 3, 1, &w.dma8, w.dma8_spin);
  SpinInit(273, 100, 5, 7, 1, &w.dma16, w.dma16_spin);
  DrawWindow(w);

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  bool accepted = false;
  do {
    event = GetControlEvent(code, point, w.controls);
    // The spin fields are not in the control table, so each press of the primary button is offered
    // to them here.
    if (event == kEventPrimaryDown) HandleSpins(code, point, w);
    // In a do-while loop this jumps to the condition, so EndControlEvent still sees the event.
    if (event != kEventControl) continue;
    if (code >= 1 && code <= kCardEntries) {
      ChooseCard(code, w);
    } else if (code == kCheckBoxControl) {
      w.untouched = false;
      CurrentSoundProfile.sound_on = CurrentSoundProfile.sound_on ? 0 : 1;
      DrawCheckBox();
    } else if (code == kOkControl) {
      if (AcceptSettings()) {
        accepted = true;
        break;
      }
    } else if (code == kCancelControl) {
      break;
    } else if (code == kDetectControl) {
      Autodetect(w);
    } else if (code == kHelpControl) {
      // The help button has no page attached.
    }
  } while (!EndControlEvent(event, code, point, w.controls));
  // Reached from Cancel, from a closed window and from OK; only an accepted OK keeps the changes.
  if (!accepted) cancel();
  // Comes after the restore, so the switch that remains in force decides.
  if (CurrentSoundProfile.sound_on == 0) StopSound();
  CloseWindow();
  SetStatusHint(kept_hint);
}

// A saved card that passes its test is reset and no window opens. A missing or bad profile, or a
// failed test, leads to the settings window in its start-up mode.
void SoundStartup() {
  if (LoadSoundProfile()) {
    const int r = TestSavedCard();
    if (r == 0) {
      ResetCardIfAny();
      return;
    }
    if (InGraphicsMode()) {
      SoundNotice(SoundText("Błąd ustawienia"), TestNoticeNumber(r));
    } else {
      AlarmBeep();
    }
  }
  SoundSettingsDialog(true);
}

void SoundShutdown() {
  // Playback ends before the DSP is reset.
  StopSound();
  ResetCardIfAny();
}
