// "Nutnik": the player window, its drive menu and buttons, and the auto-play window.

#include "sound/sound_player.h"

#include <array>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "pictures/builtin_pictures.h"
#include "platform/dos/cmos.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_directory.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "sound/effect_sounds.h"
#include "sound/playback_engine.h"
#include "sound/sound_text.h"
#include "ui/bevels.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/pictures.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

using codepage::Utf8ToCp852;

// Holds a bare file name of at most 12 characters, looked up in the current directory, so changing
// directory can leave it naming nothing.
std::string PlayerFileName;

namespace {

constexpr char kFilter[] = ".voc;.wav";
// An 8.3 name: eight characters, the dot and three more.
constexpr size_t kMaxNameLength = 12;
constexpr int kDriveCount = 26;
constexpr int kFirstDiskDrive = 3;  // C:

// Each value is the 1-based position of a control in the table of SoundPlayerRun, so the two must
// be kept in the same order.
enum Control : int {
  kDriveField = 1,
  kDriveArrow,
  kParent,
  kNameField,
  kPlay,
  kPlayLoop,
  kAutoPlay,
  kPause,
  kStop,
  kDelete,
  kInfo,
  kClose,
};

constexpr int kListX = 6;
constexpr int kListY = 45;
constexpr int kListWidth = 190;
// Eleven rows of 13 pixels.
constexpr int kListHeight = 143;
constexpr int kRowHeight = 13;
constexpr int kDirLineX = 4;
constexpr int kDirLineY = 27;
constexpr int kDirLineWidth = 212;

struct DriveEntry {
  std::string name;
  uint8_t drive = 0;  // 1 = A:
};

struct PlayerState {
  PlayerFileList list;
  // Number of the first visible row, counted from 1; the scroll bar gets a pointer to it and moves
  // it directly.
  int16_t top = 1;
  ScrollBar bar;
  std::vector<DriveEntry> drives;
  ExitRoutine previous_exit = nullptr;
  bool open = false;
};
PlayerState g_player;

struct AutoPlayState {
  int index = 1;
  std::string next_name;
  // The idle hook found when AutoPlayStep was installed, kept so that it can be put back.
  HookRoutine kept_idle = nullptr;
  bool done_shown = false;
};
AutoPlayState g_auto;

// Names go before the array whose entries point to them. The pointer is then set to null, so a
// later call does not free the array twice, and the size must equal the one asked of GetMem.
void FreeList() {
  FreeListNames(g_player.list);
  if (g_player.list.entries) {
    vpc::FreeMem(g_player.list.entries, sizeof(PlayerFileEntry) * kPlayerListCapacity);
    g_player.list.entries = nullptr;
  }
}

// Asking for the free space makes DOS touch the medium, so an empty drive fails here.
bool ReadableDrive(uint8_t drive) {
  vpc::DosDiskSpace space;
  return vpc::DosDiskFree(drive, space) == vpc::kDosOk;
}

void BuildDriveMenu() {
  g_player.drives.clear();
  // The CMOS register is selected through the index port before the data port is read. The high
  // half of the byte describes A: and the low half B:, so 40h lists just A:.
  vpc::Out8(vpc::Cmos::kIndexPort, vpc::Cmos::kFloppyTypes);
  const uint8_t floppies = vpc::In8(vpc::Cmos::kDataPort);
  if (floppies & 0xF0) g_player.drives.push_back({"Dyskietka (A:)", 1});
  if (floppies & 0x0F) g_player.drives.push_back({"Dyskietka (B:)", 2});
  for (int d = kFirstDiskDrive; d <= kDriveCount; ++d) {
    const auto drive = static_cast<uint8_t>(d);
    // Letters without a readable disk are left out of the menu.
    if (!ReadableDrive(drive)) continue;
    const char letter = static_cast<char>('A' + d - 1);
    const std::string root = std::string(1, letter) + ":\\";
    // A root that cannot be written to is shown as a CD-ROM.
    const std::string kind = DirWritable(root.c_str()) ? "Dysk (" : "CDRom (";
    g_player.drives.push_back({kind + letter + ":)", drive});
  }
}

void RefreshPlayerList() {
  PlayerFileList& list = g_player.list;
  ScanSoundDirectory(kFilter, list);
  // The last row that may stand at the top, chosen so that the final page is full: one entry more
  // than the visible rows gives 2, and a list that fits gives 1.
  const int maximum = list.count > kPlayerVisibleRows ? list.count - (kPlayerVisibleRows - 1) : 1;
  // Needed after a deletion or a change of directory, when the old top may lie beyond the shorter
  // list. It comes before ScrollInit, which reads top through the pointer.
  if (g_player.top > maximum) g_player.top = static_cast<int16_t>(maximum);
  if (g_player.top < 1) g_player.top = 1;
  ScrollInit(198, 43, 147, true, 1, maximum, &g_player.top, g_player.bar);
  ScrollDraw(g_player.bar);
  DrawFileList(g_player.top, kListX, kListY, kListWidth, list);
}

// After a change of directory or drive the list starts at its first row.
std::string RefreshAtTop() {
  g_player.top = 1;
  RefreshPlayerList();
  return DrawDirectoryLine(kDirLineX, kDirLineY, kDirLineWidth);
}

void ShowName() { ShowField(6, 198, 94, PlayerFileName); }

void Inform(std::span<const char* const> lines) {
  MessageBox(0, DialogText(StandardText::kInformation), lines, static_cast<int>(lines.size()) - 1);
}

// The checks of "Graj" and "Graj w pętli": true when the current name names a file.
bool NameReady() {
  // An empty name and a missing file get different messages, and the caller plays nothing in
  // either case.
  if (PlayerFileName.empty()) {
    const char* lines[] = {SoundText("Nie podałeś pliku do odczytu!"), SoundText("Wybierz plik do otwarcia.")};
    Inform(lines);
    return false;
  }
  if (!FileExists(PlayerFileName.c_str())) {
    const char* lines[] = {PlayerFileName.c_str(), SoundText("Odnalezienie tego pliku nie jest możliwe."),
                           SoundText("Upewnij się, czy podałeś prawidłową nazwę.")};
    Inform(lines);
    return false;
  }
  return true;
}

void DeleteCurrentFile() {
  // Deleted at once, without a question; a failure says so.
  if (FileExists(PlayerFileName.c_str()) && DeleteFile(PlayerFileName.c_str())) {
    RefreshPlayerList();
    return;
  }
  const char* lines[] = {PlayerFileName.c_str(), SoundText("Usunięcie tego pliku nie jest możliwe."),
                         SoundText("Upewnij się, czy podałeś prawidłową nazwę.")};
  Inform(lines);
  // The list is read again after a failure too, since the file may have vanished in the meantime.
  RefreshPlayerList();
}

void ChooseDrive() {
  if (g_player.drives.empty()) return;
  // Owns the converted texts; items holds pointers into it and is filled only once names is
  // complete.
  std::vector<std::string> names;
  std::vector<const char*> items;
  for (const DriveEntry& d : g_player.drives) names.push_back(Utf8ToCp852(d.name));
  for (const std::string& n : names) items.push_back(n.c_str());
  const uint8_t chosen = PopupChoice(items, static_cast<int>(items.size()) - 1);
  // The popup answers with a 1-based position, 0 when nothing was chosen.
  if (chosen == 0 || chosen > items.size()) return;
  const DriveEntry& entry = g_player.drives[chosen - 1U];
  ShowField(6, 7, 80, names[chosen - 1U]);
  // DOS selects drives from 0 but asks for free space from 1: for C: the entry holds 3 and this is
  // 2.
  const auto drive_index = static_cast<uint8_t>(entry.drive - 1);
  // The current drive is read back to confirm the switch, and the disk itself must be readable as
  // well.
  if (vpc::DosSetDrive(drive_index) != vpc::kDosOk || vpc::DosGetDrive() != drive_index ||
      !ReadableDrive(entry.drive)) {
    // A drive that cannot be read (an empty diskette drive): an empty list, nothing waits.
    FreeListNames(g_player.list);
    g_player.top = 1;
    DrawFileList(1, kListX, kListY, kListWidth, g_player.list);
    return;
  }
  RefreshAtTop();
}

void PressInList(const EventPoint& point) {
  // With top at 3, a press at y = 72 gives 3 + 27 / 13 = 5, which is entries[4].
  const int index = g_player.top + (point.y - kListY) / kRowHeight;
  const PlayerFileList& list = g_player.list;
  // Presses below the last entry only redraw the list.
  if (index < 1 || index > list.count || !list.entries[index - 1].name) {
    DrawFileList(g_player.top, kListX, kListY, kListWidth, list);
    return;
  }
  const PlayerFileEntry& e = list.entries[index - 1];
  if (e.attributes & vpc::kDosAttrDirectory) {
    // Copied out because RefreshAtTop rebuilds the list that owns the original.
    const std::string name = e.name;
    vpc::DosChangeDir(name);
    RefreshAtTop();
    return;
  }
  PlayerFileName = std::string(e.name).substr(0, kMaxNameLength);
  ShowName();
}

// Prepares the name that the next AutoPlayStep will play; past the end of the list it becomes
// empty.
void NextAutoName() {
  const PlayerFileList& list = g_player.list;
  // Only entries within the count are read.
  g_auto.next_name = g_auto.index >= 1 && g_auto.index <= list.count && list.entries[g_auto.index - 1].name
                         ? list.entries[g_auto.index - 1].name
                         : std::string();
}

// Runs as the idle hook while the auto-play window waits for events. It takes itself off the hook
// while it works, so that idling inside a call made here cannot enter it again, and puts itself
// back at the end.
void AutoPlayStep() {
  IdleHook = g_auto.kept_idle;
  // Reached as soon as the last file has been started, so the end mark can appear while that file
  // still plays; done_shown keeps it from being redrawn on every idle call.
  if (g_auto.index > g_player.list.count) {
    if (!g_auto.done_shown) {
      MouseHide();
      vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
      vpc::Bar(8, 13, 112, 35);
      DrawText(0x81, 10, 15, "Koniec");
      MouseShow();
      g_auto.done_shown = true;
    }
  } else if (SoundState() == 0) {
    PlayEffectSound(g_auto.next_name.c_str(), 0);
    // Advances whatever became of the file, so one that cannot be played does not hold up the
    // rest.
    ++g_auto.index;
    NextAutoName();
  }
  // Picks up the hook as it stands now, in case a call above changed it.
  g_auto.kept_idle = IdleHook;
  IdleHook = &AutoPlayStep;
}

void RunPlayerLoop(ControlSet& set) {
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventPrimaryDown) {
      if (PointIn(kListX, kListY, kListWidth, kListHeight, point.x, point.y)) {
        // One press chooses: the entry acts at once, and the press ends with the button up.
        PressInList(point);
        while (MouseButtonDown(PrimaryButton)) vpc::CpuRelax();
        // Marks the press as dealt with, so that EndControlEvent does not act on it.
        code = kEventConsumed;
      } else if (ScrollEvent(point, code, g_player.bar) != kScrollNone) {
        DrawFileList(g_player.top, kListX, kListY, kListWidth, g_player.list);
      }
      // In a do-while loop this jumps to the condition, so EndControlEvent still gets to see the
      // event.
      continue;
    }
    if (event != kEventControl) continue;
    switch (code) {
      // The field and its arrow open the same menu.
      case kDriveField:
      case kDriveArrow:
        ChooseDrive();
        break;
      case kParent:
        vpc::DosChangeDir("..");
        RefreshAtTop();
        break;
      case kNameField: {
        std::string result;
        EditLine(result, 6, 198, 94, PlayerFileName, kRuleDosFileName);
        PlayerFileName = result.substr(0, kMaxNameLength);
        ShowName();
        break;
      }
      case kPlay:
        if (!NameReady()) break;
        // A state of -1 is a paused sound: it is resumed, whatever name is now in the field.
        if (SoundState() == -1) {
          ResumeSound();
        } else {
          PlayEffectSound(PlayerFileName.c_str(), 0);
        }
        break;
      case kPlayLoop:
        if (NameReady()) PlayEffectSound(PlayerFileName.c_str(), 1);
        break;
      case kAutoPlay: {
        // Places the new window 10 pixels above and to the left of the player.
        const WindowRectangle r = WindowRect(*TopWindow);
        AutoPlayWindow(static_cast<int16_t>(r.x1 - 10), static_cast<int16_t>(r.y1 - 10));
        break;
      }
      case kPause:
        if (SoundState() == 1) {
          PauseSound();
        } else if (SoundState() == -1) {
          ResumeSound();
        }
        break;
      case kStop:
        StopSound();
        break;
      case kDelete:
        DeleteCurrentFile();
        break;
      case kInfo: {
        const char* lines[] = {SoundText("\\lProgram służy do odtwarzania plików dźwiękowych typu VOC"),
                               SoundText("\\l(Creative Voice File) i WAV (Microsoft Waveform Audio File)"),
                               SoundText("\\lna karcie Sound Blaster.")};
        Inform(lines);
        break;
      }
      case kClose:
        // The caller does the cleaning up after the loop, so leaving here skips nothing.
        return;
      default:
        break;
    }
  } while (!EndControlEvent(event, code, point, set));
}

}  // namespace

void AutoPlayWindow(int16_t x, int16_t y) {
  if (!OpenWindow(x, y, 193, 45, SoundText("Automatyczne Odgrywanie"))) return;
  const std::array<ControlItem, 1> table = {{{123, 13, 60, 0, DialogText(StandardText::kCancel), kControlTextButton}}};
  ControlSet set;
  InitControls(table, 1, 1, set);
  DrawControls(set);
  // Silence first: the step starts a file only at state 0, so a sound left playing would delay the
  // first one.
  StopSound();
  g_auto = AutoPlayState{};
  const PlayerFileList& list = g_player.list;
  // Passes over the directories at the head of the list. If there is nothing else, index ends
  // beyond count and the first step shows the end mark.
  while (g_auto.index <= list.count && (list.entries[g_auto.index - 1].attributes & vpc::kDosAttrDirectory)) {
    ++g_auto.index;
  }
  // The name must be ready before the hook goes in, as the step may run at the first wait for an
  // event.
  NextAutoName();
  g_auto.kept_idle = IdleHook;
  IdleHook = &AutoPlayStep;
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  do {
    event = GetControlEvent(code, point, set);
    // Code 1 is the window's single button.
    if (event == kEventControl && code == 1) break;
  } while (!EndControlEvent(event, code, point, set));
  StopSound();
  // Restored only while the hook is still ours, so one installed by other code in between is not
  // thrown away.
  if (IdleHook == &AutoPlayStep) IdleHook = g_auto.kept_idle;
  CloseWindow();
}

// Does the player's cleanup if the program ends while the window is open, then passes on to the
// hook that was there before, which keeps the chain whole.
void PlayerExitHook() {
  StopSound();
  FreeList();
  g_player.open = false;
  if (g_player.previous_exit) g_player.previous_exit();
}

void SoundPlayerRun(int16_t x, int16_t y) {
  if (!OpenWindow(x, y, 310, 220, SoundText("Nutnik wersja 1.1"))) return;
  // Tested before any hook or hint is changed, so the early return has just the window to close.
  if (!ShowImageFile(135, 0, ExePath("Nutnik.bin"))) {
    const char* lines[] = {SoundText("\\lBrak lub niewłaściwy plik:"), "Nutnik.bin",
                           SoundText("\\lniezbędny do pracy programu."), SoundText("\\lZainstaluj ponownie program.")};
    MessageBox(0, SoundText("Błąd pliku"), lines, 3);
    CloseWindow();
    return;
  }
  const char* kept_hint = SetStatusHint(SoundText("Nutnik ~Esc Wyjście"));
  g_player.previous_exit = ExitHook;
  // The old hook is saved above first; from here to the end of the function an exit of the program
  // frees the list.
  ExitHook = &PlayerExitHook;
  BuildDriveMenu();

  MouseHide();
  Panel(kListX, kListY, kListWidth, 144, kPanelEntryField);
  DrawText(0, 158, 7, SoundText("Nadrzędny"));
  vpc::PutImage(90, 6, DropDownArrowPicture.data(), DropDownArrowPicture.size(), vpc::kCopyPut);
  MouseShow();
  g_player.top = 1;
  const std::array<ControlItem, 12> table = {{
      {6, 7, 80, 14, nullptr, kControlInvisible},
      {89, 5, 15, 17, nullptr, kControlFrameButton},
      {135, 4, 80, 0, nullptr, kControlFrameButton},
      {6, 198, 94, 14, nullptr, kControlInvisible},
      {224, 4, 80, 0, "Graj", kControlTextButton},
      {224, 31, 80, 0, SoundText("Graj w pętli"), kControlTextButton},
      {224, 58, 80, 0, "Auto graj", kControlTextButton},
      {224, 85, 80, 0, "Pauza", kControlTextButton},
      {224, 112, 80, 0, "Stop", kControlTextButton},
      {224, 139, 80, 0, SoundText("Usuń plik"), kControlTextButton},
      {224, 166, 80, 0, DialogText(StandardText::kInformation), kControlTextButton},
      {224, 193, 80, 0, DialogText(StandardText::kClose), kControlTextButton},
  }};
  ControlSet set;
  // Twelve controls, with "Graj" named as the starting one.
  InitControls(table, 12, kPlay, set);
  DrawControls(set);
  g_player.list = PlayerFileList{};
  g_player.list.entries =
      static_cast<PlayerFileEntry*>(vpc::GetMem(sizeof(PlayerFileEntry) * kPlayerListCapacity));
  g_player.open = true;
  // Failure does not return: it falls through to the common cleanup, which also restores the hint
  // and the exit hook.
  if (!g_player.list.entries) {
    // Without its list the player cannot work: say so and close.
    ErrorBox(DialogText(StandardText::kNoMemory), "");
  } else {
    // GetMem hands over raw memory, so each entry is given its default value before the scan or a
    // press looks at its name pointer.
    for (int i = 0; i < kPlayerListCapacity; ++i) g_player.list.entries[i] = PlayerFileEntry{};
    ShowName();
    ShowField(6, 7, 80, "");
    const std::string drive_text = RefreshAtTop();
    // The text comes from the directory line just drawn, so the field shows the drive that is
    // really current.
    ShowField(6, 7, 80, drive_text);
    RunPlayerLoop(set);
  }
  StopSound();
  FreeList();
  g_player.open = false;
  CloseWindow();
  SetStatusHint(kept_hint);
  // Put back last, so the exit hook covers the whole cleanup.
  ExitHook = g_player.previous_exit;
}
