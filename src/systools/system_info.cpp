/*
 * Shows a window with the operating system, memory and drives on the left and the processor speed
 * chart on the right. Memory sizes and floppy types come from CMOS registers, while the DOS
 * version, free memory and disk space come from the DOS layer. The figures are gathered and drawn
 * once on opening; afterwards the event loop only repeats the speed test or ends the window. The
 * small text functions turn numeric codes into labels already in code page 852, ready for
 * DrawText.
 */
#include "systools/system_info.h"

#include <array>
#include <string>

#include "platform/dos/dos_disk.h"
#include "platform/dos/dos_environment.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "systools/page_window.h"
#include "systools/speed_test.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

constexpr uint16_t kCmosIndexPort = 0x70;
constexpr uint16_t kCmosDataPort = 0x71;
// One register for both floppy drives: A: in the high four bits, B: in the low four.
constexpr uint8_t kFloppyTypes = 0x10;
constexpr uint8_t kBaseMemoryLow = 0x15;
constexpr uint8_t kBaseMemoryHigh = 0x16;
constexpr uint8_t kExtendedMemoryLow = 0x17;
constexpr uint8_t kExtendedMemoryHigh = 0x18;
constexpr uint32_t kUpperMemoryBytes = 393216;  // the 384 kB between 640 kB and 1 MB

constexpr int kWindowWidth = 390;
constexpr int kWindowHeight = 265;
constexpr int kCloseButton = 1;
constexpr int kRetestButton = 2;
constexpr TextStyle kHeadingStyle = 0xF9;
// DOS numbers drives from 1 for A:, so C: is 3.
constexpr int kFirstDrive = 3;  // C:
constexpr int kLastDrive = 7;   // G:

// Reads a size in kilobytes from two registers and returns bytes. Low 0x80 and high 0x02 give 128
// + 512 = 640 kB, or 655360. The largest, 65535 kB, still fits in 32 bits.
uint32_t Kilobytes(uint8_t low, uint8_t high) {
  return (static_cast<uint32_t>(CmosRead(low)) + 256u * CmosRead(high)) * 1024u;
}

// Only the label is converted; the value must already be in code page 852, since converting it
// twice would spoil its Polish letters.
void Line(int y, std::string_view utf8_label, const std::string& value_cp852, TextStyle style = 0) {
  DrawText(style, 5, y, Cp852Text(utf8_label) + value_cp852);
}

std::string Bytes(uint32_t value) { return IntToTextSeparated(static_cast<int32_t>(value)) + " B."; }

void DrawFigures(uint8_t windows_kind) {
  const KeepFillAndColour keep;
  const vpc::DosVersionNumber version = vpc::DosVersion();
  const MemoryFigures memory = ReadMemoryFigures();
  const uint8_t floppies = CmosRead(kFloppyTypes);
  MouseHide();
  Line(3, "System operacyjny:", "", kHeadingStyle);
  DrawText(0, 5, 18, OperatingSystemLine(windows_kind, version.major, version.minor));
  Line(34, "Pamięć operacyjna:", "", kHeadingStyle);
  Line(48, "Całkowita: ", Bytes(memory.total_bytes));
  Line(62, "Rozszerzona: ", Bytes(memory.extended_bytes));
  Line(76, "Konwencjonalna: ", Bytes(memory.conventional_bytes));
  Line(90, "w tym wolnej: ", Bytes(memory.free_bytes));
  Line(108, "Urządzenia dyskowe:", "", kHeadingStyle);
  Line(122, "Dyskietka (A:) ", FloppyTypeText(static_cast<uint8_t>(floppies >> 4)));
  Line(136, "Dyskietka (B:) ", FloppyTypeText(static_cast<uint8_t>(floppies & 0x0F)));
  Line(150, "Urządzenie wielkość    wolne", "", 1);
  vpc::SetColor(kColourBlack);
  vpc::Line(5, 165, 190, 165);
  // The cursor is hidden only around drawing, so it stays visible while the drives are probed.
  MouseShow();
  for (int n = kFirstDrive; n <= kLastDrive; ++n) {
    const DriveLine drive = ProbeDrive(static_cast<uint8_t>(n));
    if (!drive.present) continue;
    // Each letter has its own row, C: at 169 and G: at 225, so an absent drive leaves a gap and
    // the others keep their places.
    const int y = 14 * n + 127;
    const std::string letter(1, static_cast<char>('A' + n - 1));
    MouseHide();
    // A drive that answers but cannot be written to is shown as a CD-ROM; no other test tells the
    // two apart.
    DrawText(0, 5, y, (drive.writable ? "Dysk (" : "CDRom (") + letter + ":)");
    DrawText(0, 73, y, IntToTextSeparated(static_cast<int32_t>(drive.size_kb)) + " kB");
    DrawText(0, 142, y, IntToTextSeparated(static_cast<int32_t>(drive.free_kb)) + " kB.");
    MouseShow();
  }
}

}  // namespace

uint8_t CmosRead(uint8_t index) {
  // The index write selects the register that the next data read returns, so the two must stay
  // together and in this order. The indices used here are below 0x80, which keeps bit 7, the NMI
  // mask, clear.
  vpc::Out8(kCmosIndexPort, index);
  return vpc::In8(kCmosDataPort);
}

MemoryFigures ReadMemoryFigures() {
  MemoryFigures figures;
  figures.conventional_bytes = Kilobytes(kBaseMemoryLow, kBaseMemoryHigh);
  figures.extended_bytes = Kilobytes(kExtendedMemoryLow, kExtendedMemoryHigh);
  // The upper memory area is in neither CMOS figure, so it is added here: 640 + 15360 + 384 kB
  // make 16384 kB, a full 16 MB.
  figures.total_bytes = figures.conventional_bytes + figures.extended_bytes + kUpperMemoryBytes;
  figures.free_bytes = static_cast<uint32_t>(vpc::MemAvail());
  return figures;
}

// The version appears only for kinds 0 and 1, and the minor number is not padded: 6 and 22 give
// "6.22.", 7 and 0 give "7.0.". Kinds without a case, 4 among them, get the unknown-system text.
std::string OperatingSystemLine(uint8_t windows_kind, uint8_t dos_major, uint8_t dos_minor) {
  const std::string version = std::to_string(dos_major) + "." + std::to_string(dos_minor) + ".";
  switch (windows_kind) {
    case 0:
      return "Dos wersja: " + version;
    case 1:
      return "Windows 3.1x sesja Dos'a " + version;
    case 2:
      return Cp852Text("Windows 95/98 bez środowiska API.");
    case 3:
      return "Windows 95/98 sesja Dos'a.";
    case 5:
      return "Windows NT 4.0.";
    case 6:
      return "Windows 2000.";
    default:
      return "Nieznany system operacyjny.";
  }
}

std::string FloppyTypeText(uint8_t code) {
  // The inch sign is the double quote. Code 5 is the 2.88 MB drive of the later BIOSes; the
  // codes after it name no drive anyone made, and get a neutral text.
  static const std::array<std::string, 6> kTexts = {
      Cp852Text("Nie zainstalowana"), "5.25\" 360 kB", "5.25\" 1.2 MB", "3.5\"  720 kB", "3.5\"  1.4 MB",
      "3.5\"  2.88 MB",
  };
  // The code is a four-bit value and can reach 15, so it is checked before indexing the six texts.
  if (code < kTexts.size()) return kTexts[code];
  return Cp852Text("Nieznany typ");
}

DriveLine ProbeDrive(uint8_t drive_number) {
  DriveLine line;
  vpc::DosDiskSpace space;
  // A drive that DOS cannot report on comes back with present unset, and DrawFigures skips it.
  if (vpc::DosDiskFree(drive_number, space) != vpc::kDosOk) return line;
  line.present = true;
  // Whole kilobytes, rounded down: 1457664 bytes give 1423.
  line.size_kb = space.total_bytes() / 1024;
  line.free_kb = space.free_bytes() / 1024;
  const std::string name = std::string(1, static_cast<char>('A' + drive_number - 1)) + ":";
  line.writable = DirWritable(name.c_str());
  return line;
}

void SystemInfoRun(uint8_t windows_kind) {
  // Leaves before the status hint is replaced, so there is nothing to restore.
  if (!OpenWindow(kCentred, kCentred, kWindowWidth, kWindowHeight, Cp852Text("Informacje o systemie").c_str())) return;
  // Static because SetStatusHint works with the pointer itself: it hands back the previous one,
  // which is put back at the end.
  static const std::string hint = Cp852Text("~Informacje ~o ~systemie.  ~Esc Zamknij");
  const char* previous_hint = SetStatusHint(hint.c_str());
  static const std::string retest = Cp852Text("Ponów test");
  const std::array<ControlItem, 2> table = {{
      {5, 240, 65, 0, DialogText(StandardText::kClose), kControlTextButton},
      {75, 240, 65, 0, retest.c_str(), kControlTextButton},
  }};
  ControlSet set;
  InitControls(table, 2, kCloseButton, set);
  DrawControls(set);
  DrawFigures(windows_kind);
  // Blocks for 72 timer ticks, about four seconds, so no event is handled until the chart is
  // drawn. The figures are drawn first to give the user something to read meanwhile.
  SpeedTest(210, 5);

  uint16_t code = 0;
  EventPoint point;
  uint8_t event = 0;
  do {
    event = GetControlEvent(code, point, set);
    // Close leaves the loop at once; every other event goes on to EndControlEvent, which decides
    // whether the window ends.
    if (event == kEventControl && code == kCloseButton) break;
    // Only the chart is measured and drawn again, at the same place; the figures on the left are
    // not read anew.
    if (event == kEventControl && code == kRetestButton) SpeedTest(210, 5);
  } while (!EndControlEvent(event, code, point, set));
  CloseWindow();
  SetStatusHint(previous_hint);
}
