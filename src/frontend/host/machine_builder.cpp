/*
 * Turns the parsed command line into a ready Machine, or into an error text with no machine. The
 * drives are planned first, because that step can refuse the input and may write to the host disk;
 * only then are the devices made. They are added in dependency order, since later constructors
 * take references to earlier devices. The DOS environment is put together as UTF-8 and converted
 * to code page 852 only when it is handed to Dos. Any early return drops the half-built machine.
 */
#include "frontend/host/machine_builder.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "codepage/cp852.h"
#include "frontend/host/drive_layout.h"
#include "frontend/printout/page_folder.h"
#include "platform/dos/cmos.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/printer.h"
#include "platform/dos/program_heap.h"
#include "platform/input/keyboard_device.h"
#include "platform/input/mouse_device.h"
#include "platform/machine/audio_mix.h"
#include "platform/machine/bios.h"
#include "platform/machine/pit.h"
#include "platform/sound/dma_controllers.h"
#include "platform/sound/sound_blaster.h"
#include "platform/sound/xms.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"

namespace vpc {
namespace fs = std::filesystem;

namespace {

// Names the folder that LayOutDriveC creates from kTempDirName, so the two must change together.
constexpr char kTempVariable[] = "TEMP=C:\\TEMP";
constexpr uint32_t kHighMemoryAreaKb = 64;  // the first 64 KiB of extended memory are not XMS blocks
// The CMOS size is a 16-bit field, so the sum is capped before the cast: --xms 65535 plus 64 is
// 65599, which would otherwise wrap to 63.
constexpr uint32_t kMaxCmosMemoryKb = 0xFFFF;

// A folder that cannot be read counts as not empty, so PlanDrives does not take it for a fresh one
// on that ground.
bool IsEmptyFolder(const fs::path& folder) {
  std::error_code ec;
  return fs::is_empty(folder, ec) && !ec;
}

// The printer of --printer: every sheet it prints comes out as a PNG in the folder.
class PageFolderPrinter final : public PrinterSink {
 public:
  // Owns the page folder, so it lives as long as the sink that the printer holds.
  explicit PageFolderPrinter(std::unique_ptr<printout::PageFolder> pages) : pages_(std::move(pages)) {}
  bool Take(const uint8_t* bytes, size_t count) override { return pages_->Take({bytes, count}); }
  void Finish() override { pages_->Finish(); }

 private:
  std::unique_ptr<printout::PageFolder> pages_;
};

// Without '=' find gives npos and the whole entry is the name; "TEMP=C:\X" gives "TEMP".
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The BLASTER T value: the card type number Creative's tools use.
int BlasterType(SoundCardKind kind) {
  // No default case, so a compiler that checks switches can point out a kind added later; the
  // final return covers values outside the enum.
  switch (kind) {
    case SoundCardKind::kSb1: return 1;
    case SoundCardKind::kSb2: return 3;
    case SoundCardKind::kSbPro: return 4;
    case SoundCardKind::kSb16: return 6;
    case SoundCardKind::kNone: return 0;
  }
  return 0;
}

// Maps kind by kind, so the option enum and the device enum need not share numeric values.
SoundBlasterKind CardKind(SoundCardKind kind) {
  switch (kind) {
    case SoundCardKind::kSb1: return SoundBlasterKind::kSb1;
    case SoundCardKind::kSb2: return SoundBlasterKind::kSb2;
    case SoundCardKind::kSbPro: return SoundBlasterKind::kSbPro;
    case SoundCardKind::kSb16: return SoundBlasterKind::kSb16;
    case SoundCardKind::kNone: return SoundBlasterKind::kNone;
  }
  return SoundBlasterKind::kNone;
}

}  // namespace

// Stops at the first problem with ok still false; only the last step sets it. Drives are handled
// in command line order, so a C: folder may already be laid out when a later drive is refused.
DrivePlan PlanDrives(const HostOptions& options, const fs::path& install_tree) {
  DrivePlan plan;
  // Returns true when the folder is refused and has then filled plan.error, so the caller only has
  // to return the plan.
  auto refuse_protected = [&](char letter, const fs::path& folder) -> bool {
    fs::path tree;
    if (!InProtectedTree(folder, install_tree, &tree)) return false;
    plan.error = std::string("drive ") + letter + ": may not be the folder " + folder.string() +
                 ", which lies inside " + tree.string() + " (nothing is written there)";
    return true;
  };

  bool have_c = false;
  for (const DriveOption& d : options.drives) {
    std::error_code ec;
    // Made absolute so that the mapping does not depend on the working directory later on.
    const fs::path folder = fs::absolute(d.folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
      plan.error = std::string("bad value for --drive ") + d.letter + ": there is no folder " + d.folder;
      return plan;
    }
    // Must come before the layout below, which creates folders and copies files.
    if (refuse_protected(d.letter, folder)) return plan;
    if (d.letter == 'C') {
      have_c = true;
      // An empty folder (or one laid out before) gets the program directory and TEMP.
      if (IsEmptyFolder(folder) || fs::is_directory(folder / kProgramDirName, ec)) {
        const LayoutResult layout = LayOutDriveC(folder, install_tree);
        if (!layout.ok) {
          plan.error = layout.error;
          return plan;
        }
      }
    }
    // A C: folder that holds other files but no WERTOLAN gets here untouched and is mapped as it
    // is.
    plan.drives.push_back(DriveFolder{d.letter, folder});
  }
  if (!have_c) {
    const fs::path folder = DefaultDriveCFolder();
    if (folder.empty()) {
      plan.error = "no folder for drive C: (set HOME or XDG_DATA_HOME, or give --drive C=DIR)";
      return plan;
    }
    // The default folder gets the same check, since XDG_DATA_HOME or HOME can point anywhere.
    if (refuse_protected('C', folder)) return plan;
    const LayoutResult layout = LayOutDriveC(folder, install_tree);
    if (!layout.ok) {
      plan.error = layout.error;
      return plan;
    }
    // The default C: goes to the front; one given with --drive keeps its place in the command line
    // order.
    plan.drives.insert(plan.drives.begin(), DriveFolder{'C', folder});
  }
  plan.ok = true;
  return plan;
}

// %X writes the port in hex without a prefix, as BLASTER expects: an sbpro at 0x220 with IRQ 7 and
// DMA 1 gives "A220 I7 D1 T4".
std::string BlasterVariable(const HostOptions& options) {
  if (options.sb_kind == SoundCardKind::kNone) return {};
  char text[64];
  // H names the 16-bit DMA channel, which among these cards only the SB16 has.
  if (options.sb_kind == SoundCardKind::kSb16) {
    std::snprintf(text, sizeof(text), "A%X I%d D%d H%d T%d", options.sb_base, options.sb_irq, options.sb_dma,
                  options.sb_hdma, BlasterType(options.sb_kind));
  } else {
    std::snprintf(text, sizeof(text), "A%X I%d D%d T%d", options.sb_base, options.sb_irq, options.sb_dma,
                  BlasterType(options.sb_kind));
  }
  return text;
}

std::vector<std::string> BuildEnvironment(const HostOptions& options) {
  std::vector<std::string> env = {kTempVariable};
  if (const std::string blaster = BlasterVariable(options); !blaster.empty()) env.push_back("BLASTER=" + blaster);
  for (const std::string& entry : options.env) {
    const std::string name = NameOf(entry);
    // Removes the defaults and earlier --env entries alike, so the last entry for a name wins and
    // moves to the end.
    std::erase_if(env, [&](const std::string& e) { return NameOf(e) == name; });
    // As DOS's SET, an empty value removes the variable.
    if (entry.size() > name.size() + 1) env.push_back(entry);
  }
  return env;
}

MachineBuild BuildMachine(const HostOptions& options, Host& host, const DateTime& start,
                          const fs::path& install_tree) {
  MachineBuild build;
  const DrivePlan drives = PlanDrives(options, install_tree);
  if (!drives.ok) {
    build.error = drives.error;
    return build;
  }

  // Held here until every step has succeeded, so an error return leaves build.machine null, which
  // is what main tests.
  auto machine = std::make_unique<Machine>(&host);
  Machine& m = *machine;
  // The mixer comes first because the timer and the sound card both take it; the BIOS likewise
  // precedes the keyboard and the CMOS.
  AudioMix& mix = m.Add(std::make_unique<AudioMix>());
  Bios& bios = m.Add(std::make_unique<Bios>(m, start));
  m.Add(std::make_unique<Pit>(m, &mix));
  // Bgi draws on a Vga reference, so both are present or both absent, and dos.has_vga below must
  // tell the same story.
  if (!options.no_vga) {
    Vga& vga = m.Add(std::make_unique<Vga>(m));
    m.Add(std::make_unique<Bgi>(m, vga));
  }
  m.Add(std::make_unique<Keyboard>(m, bios));
  if (!options.no_mouse) m.Add(std::make_unique<MouseDriver>(m));
  m.Add(std::make_unique<Console>(m));

  DosConfig dos;
  for (const DriveFolder& d : drives.drives) {
    DriveMapping mapping;
    mapping.letter = d.letter;
    mapping.host_folder = d.folder.string();
    dos.drives.push_back(mapping);
  }
  // Holds for any plan that succeeded, since PlanDrives adds a C: when none was given.
  dos.current_drive = 'C';
  // ParseOptions has already refused --env values that code page 852 cannot express.
  for (const std::string& entry : BuildEnvironment(options)) dos.environment.push_back(codepage::Utf8ToCp852(entry));
  dos.heap_kb = options.heap_kb;
  dos.has_vga = !options.no_vga;
  Dos& dos_device = m.Add(std::make_unique<Dos>(m, std::move(dos)));
  m.Add(std::make_unique<ProgramHeap>(m, dos_device));

  CmosConfig cmos;
  // The memory the CMOS reports matches the XMS driver's; without a driver the memory is still
  // there, only nobody manages it.
  if (options.xms_kb > 0) cmos.extended_memory_kb = static_cast<uint16_t>(
      std::min(kMaxCmosMemoryKb, options.xms_kb + kHighMemoryAreaKb));
  m.Add(std::make_unique<Cmos>(m, bios, cmos));

  Printer& printer = m.Add(std::make_unique<Printer>(m));
  // ParseOptions refuses --lpt1 together with --printer, so from the command line at most one of
  // these two branches runs.
  if (!options.lpt1_path.empty() && !printer.OpenFile(options.lpt1_path)) {
    build.error = "bad value for --lpt1: cannot write " + options.lpt1_path;
    return build;
  }
  if (!options.printer_dir.empty()) {
    std::string why;
    std::unique_ptr<printout::PageFolder> pages = printout::PageFolder::Open(options.printer_dir, true, &why);
    if (pages == nullptr) {
      build.error = "bad value for --printer: " + why;
      return build;
    }
    printer.Attach(std::make_unique<PageFolderPrinter>(std::move(pages)));
  }

  // Added before the sound card, which keeps its transfers on these controllers through the
  // reference passed below.
  DmaControllers& dma = m.Add(std::make_unique<DmaControllers>(m));
  m.Add(std::make_unique<Xms>(m, options.xms_kb));
  if (options.sb_kind != SoundCardKind::kNone) {
    SoundBlasterConfig card;
    card.kind = CardKind(options.sb_kind);
    card.base = options.sb_base;
    card.irq = options.sb_irq;
    card.dma8 = options.sb_dma;
    card.dma16 = options.sb_hdma;
    m.Add(std::make_unique<SoundBlaster>(m, card, dma, mix));
  }
  // Moves only the pointer; the Machine stays where it is, so references the devices hold to it
  // remain valid.
  build.machine = std::move(machine);
  return build;
}

}  // namespace vpc
