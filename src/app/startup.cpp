#include "app/startup.h"

#include <string>

#include "app/host_kind.h"
#include "app/messages.h"
#include "app/refusal_screens.h"
#include "app/shutdown.h"
#include "calc/engineering_calc_state.h"
#include "help/print_settings.h"
#include "pictures/pointer_shapes.h"
#include "platform/dos/console.h"
#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_environment.h"
#include "platform/dos/dos_files.h"
#include "platform/dos/video_bios.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "sound/sound_player.h"
#include "sound/sound_profile.h"
#include "sound/sound_settings.h"
#include "systools/options.h"
#include "ui/events.h"
#include "ui/input_preferences.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

constexpr int kStartExitCode = 1;
constexpr char kBell = '\x07';
constexpr char kLineEnd[] = "\r\n";
constexpr int kMouseSpeed = 50;
constexpr int kFirstDriveNumber = 1;  // DOS drive numbers: 1 = A:
constexpr int kDriveCount = 26;

// The EGA/VGA driver is part of the program file; the library only needs to be handed it.
constexpr unsigned char kEgaVgaDriver[] = "EGAVGA";

[[noreturn]] void Refuse(std::string_view cp852_message) {
  vpc::ConsoleWrite(std::string(1, kBell) + "\n" + std::string(cp852_message) + kLineEnd);
  vpc::Halt(kStartExitCode);
}

bool TempDirUsable() {
  // A TEMP longer than a DOS path holds is refused rather than cut to another directory.
  if (TempDir.empty() || TempDir.size() > kMaxDirLength) return false;
  if (!DirWritable(TempDir.c_str())) return false;
  const int drive = TempDir[0] - 'a' + kFirstDriveNumber;
  if (drive < kFirstDriveNumber || drive > kDriveCount) return false;
  vpc::DosDiskSpace space;
  if (vpc::DosDiskFree(static_cast<uint8_t>(drive), space) != vpc::kDosOk) return false;
  return space.free_bytes() >= kMinTempFreeBytes;
}

[[noreturn]] void EndAfterRefusal() {
  vpc::CloseGraph();
  vpc::Halt(kStartExitCode);
}

}  // namespace

void StartUp() {
  // 1. Keyboard, speaker and timing: no hooks yet.
  TickHook = nullptr;
  IdleHook = nullptr;
  // 2. The graphics library has nothing to set up before InitGraph.
  // 3. Mouse: the left button is the primary one.
  PrimaryButton = 0;
  // 4. Fonts and built-in pictures are constant data.
  // 5. Text drawing.
  ResetTextDefaults();
  // 6. Windows: the stack is empty.
  ResetWindowStack();
  // 7. Options, printing and help start from their static values; the options register their
  // own five page slots, the sound settings their page and look for an emulating PCI card.
  OptionsUnitInit();
  SoundWindowsKind = &WindowsKind;
  SoundUnitInit();
  // 8. This module.
  AppUnitInit();
  // Printing: the settings saved last time ("print.prf", read once TEMP is known) and the
  // printer page of the options window.
  PrintingUnitInit();
  // 9. Icons, system information, the engineering calculator and the player: static values.
  EngineeringCalcUnitInit();
}

void AppUnitInit() {
  // Allocation failures already yield nil (GetMem), so there is nothing to switch.
  InstallBreakHandlers();
  FileMode = vpc::kDosOpenRead;
  InstallQuitRequestHandler();
  WindowsKind = ClassifyCurrentHost();
  SetProgramPath(vpc::DosProgramPath());
  DesktopPattern = DesktopPatternChoice{};
  SetTempDir(vpc::DosGetEnv("TEMP"));
  InstallFatalErrorExit();
  CurrentMetrics = DefaultMetrics;
  CurrentScheme = DefaultScheme;
  InputPrefs.repeat_rate = 1;
  InputPrefs.repeat_delay = 0;
}

void GraphicsStart() {
  if (vpc::BiosDisplayCombination().active == vpc::kDisplayNone) Refuse(Cp852(messages::kNoVga));

  int driver = vpc::kDetect;
  int mode = 0;
  vpc::DetectGraph(driver, mode);
  if (vpc::RegisterBGIdriver(kEgaVgaDriver) < 0) Refuse(Cp852(messages::kDriverRegistration));

  if (!TempDirUsable()) Refuse(Cp852(messages::kTemp));

  driver = vpc::kDetect;
  mode = 0;
  vpc::InitGraph(driver, mode, "");
  if (const int result = vpc::GraphResult(); result != vpc::kGrOk) {
    vpc::CloseGraph();
    vpc::ConsoleWrite(std::string(1, kBell) + "\n" + Cp852(messages::kGraphicsInit) + kLineEnd +
                      Cp852(messages::kGraphicsError) + std::to_string(result) + ";  " +
                      vpc::GraphErrorMsg(result) + "\n" + kLineEnd);
    vpc::Halt(kStartExitCode);
  }

  MaxX = static_cast<int16_t>(vpc::GetMaxX());
  MaxY = static_cast<int16_t>(vpc::GetMaxY());
  WorkMaxY = static_cast<int16_t>(MaxY - 26);

  if (FileExists(TempPath(kSingleInstanceMarker))) {
    ShowSingleInstanceRefusal();
    EndAfterRefusal();
  }
  if (!MouseReset()) {
    ShowMouseRefusal();
    EndAfterRefusal();
  }

  MouseSetSpeed(kMouseSpeed, kMouseSpeed, kMouseSpeed);
  MouseLoadShape(kShapeNormal, ArrowPointer);
  MouseLoadShape(kShapeBusy, BusyPointer);
  MouseSetCursor(kShapeNormal);
  MouseSetRange(0, 0, MaxX, MaxY);
  MouseSetPos(MaxX / 2, WorkMaxY / 2);
  MouseShow();
  // What is in force now becomes the mouse preferences that the desktop background re-applies.
  InputPrefs.mouse_horizontal = static_cast<uint16_t>(Mouse.horizontal_sensitivity);
  InputPrefs.mouse_vertical = static_cast<uint16_t>(Mouse.vertical_sensitivity);
  InputPrefs.mouse_threshold = static_cast<uint16_t>(Mouse.double_speed_threshold);
  InputPrefs.buttons_swapped = PrimaryButton;
}
