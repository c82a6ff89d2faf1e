// The desktop's tool table, its help-topic menu and its context menu.

#include "app/desktop_tools.h"

#include <array>
#include <string>

#include "app/desktop.h"
#include "app/desktop_layout.h"
#include "app/host_kind.h"
#include "app/messages.h"
#include "calc/engineering_calc.h"
#include "calc/mini_calc.h"
#include "games/life_tool.h"
#include "games/pairs.h"
#include "games/saper.h"
#include "help/help.h"
#include "plotter/plotter.h"
#include "sound/sound_player.h"
#include "systools/options.h"
#include "systools/system_info.h"
#include "toys/art_line.h"
#include "toys/eyes.h"
#include "toys/stars.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/windows.h"

namespace {

void PartnerPicture(int16_t, int16_t) { ShowWhatIsThis(); }
// Life, the line art and the stars place their windows themselves.
void Life(int16_t, int16_t) { LifeRun(); }
void ArtLine(int16_t, int16_t) { ArtLineRun(); }
void Stars(int16_t, int16_t) { StarsRun(); }
void SystemInformation(int16_t, int16_t) { SystemInfoRun(WindowsKind); }
// The desktop gives the options no redraw hook.
void ProgramOptions(int16_t x, int16_t y) { OptionsRun(x, y, nullptr); }

// Icons 1..14. The plotter opens at (50, 20); the calculators and the eyes 15 pixels left of
// and above the pointer, the options 15 left and 25 above it.
constexpr std::array<DesktopTool, kDesktopIconCount> kTools = {{
    {&PlotterRun, ToolPlace::kCorner, 50, 20},             // 1 the function plotter
    {&SoundPlayerRun, ToolPlace::kCentred, 0, 0},          // 2 the sound-file player
    {&Life, ToolPlace::kOwn, 0, 0},                        // 3 Life
    {&SaperRun, ToolPlace::kOwn, 0, 0},                    // 4 Saper
    {&PairsRun, ToolPlace::kOwn, 0, 0},                    // 5 the pairs game
    {&MiniCalcRun, ToolPlace::kAtPointer, 15, 15},         // 6 the mini calculator
    {&EngineeringCalcRun, ToolPlace::kAtPointer, 15, 15},  // 7 the engineering calculator
    {&EyesRun, ToolPlace::kAtPointer, 15, 15},             // 8 the eyes
    {&ArtLine, ToolPlace::kOwn, 0, 0},                     // 9 the line art
    {&Stars, ToolPlace::kOwn, 0, 0},                       // 10 the stars
    {&SystemInformation, ToolPlace::kOwn, 0, 0},           // 11 system information
    {&ProgramOptions, ToolPlace::kAtPointer, 15, 25},      // 12 program options
    {&DesktopHelpMenu, ToolPlace::kOwn, 0, 0},             // 13 the help topics
    {&PartnerPicture, ToolPlace::kOwn, 0, 0},              // 14 "Co to jest?"
}};

struct TopicRow {
  std::string_view caption;  // UTF-8
  const char* file;
};
constexpr TopicRow kTopics[] = {
    {"Informacje", "info.hyp"},
    {"Programy", "moduly.hyp"},
    {"Biblioteka Wertolan-Widok", "widok.hyp"},
    {"Kody źródłowe", "zrodla.hyp"},
    {"Status programu", "status.hyp"},
};
constexpr size_t kTopicCount = sizeof(kTopics) / sizeof(kTopics[0]);

const std::array<HelpTopic, kTopicCount>& Topics() {
  static const std::array<std::string, kTopicCount> captions = [] {
    std::array<std::string, kTopicCount> out;
    for (size_t i = 0; i < kTopicCount; ++i) out[i] = Cp852(kTopics[i].caption);
    return out;
  }();
  static const std::array<HelpTopic, kTopicCount> topics = [] {
    std::array<HelpTopic, kTopicCount> out{};
    for (size_t i = 0; i < kTopicCount; ++i) out[i] = {captions[i].c_str(), kTopics[i].file};
    return out;
  }();
  return topics;
}

constexpr const char* kContextItems[] = {"Co to jest?", "-", "Opcje..."};
constexpr int kContextAbout = 1;
constexpr int kContextOptions = 2;

}  // namespace

const DesktopTool& DesktopToolOf(int n) { return kTools[static_cast<size_t>(n - 1)]; }

void RunDesktopTool(int n) {
  if (n < 1 || n > kDesktopIconCount) return;
  const DesktopTool& tool = DesktopToolOf(n);
  int16_t x = 0;
  int16_t y = 0;
  switch (tool.place) {
    case ToolPlace::kOwn:
      break;
    case ToolPlace::kCorner:
      x = tool.x;
      y = tool.y;
      break;
    case ToolPlace::kCentred:
      x = kCentred;
      y = kCentred;
      break;
    case ToolPlace::kAtPointer: {
      const ScreenPoint at = MouseGetPos();
      x = static_cast<int16_t>(at.x - tool.x);
      y = static_cast<int16_t>(at.y - tool.y);
      break;
    }
  }
  tool.run(x, y);
}

std::span<const HelpTopic> DesktopHelpTopics() { return Topics(); }

void DesktopHelpMenu(int16_t, int16_t) {
  const auto& topics = Topics();
  std::array<const char*, kTopicCount> captions{};
  for (size_t i = 0; i < kTopicCount; ++i) captions[i] = topics[i].caption;
  const int chosen = PopupChoice(captions, static_cast<int>(kTopicCount) - 1);
  if (chosen < 1 || chosen > static_cast<int>(kTopicCount)) return;
  // ExePath's buffer is shared with whatever the viewer looks up; the path is kept apart.
  const std::string path = ExePath(topics[chosen - 1].file);
  OpenHelpDocument(kCentred, kCentred, 0, DesktopTitle(), path.c_str());
}

void DesktopContextMenu() {
  switch (PopupChoice(kContextItems, 2)) {
    case kContextAbout:
      AboutBox();
      break;
    case kContextOptions:
      RunDesktopTool(kOptionsIcon);
      break;
    default:
      break;
  }
}
