// The desktop launcher as a user meets it in the whole program: the hint line under the icons,
// the context menu at the pointer, Enter on the first focus, the animation that a broken icon
// file turns off, and a help topic whose link opens a page that closes back onto the topic.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pictures/builtin_pictures.h"
#include "scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using scenario::ReadAll;

// The desktop window's client area on the screen: its corner (10, 20), a 2-pixel border, the
// 18-pixel title bar.
constexpr int kClientX = 14;
constexpr int kClientY = 44;

// Icon centres on the screen (icon corner + 18).
constexpr int kIcon3X = kClientX + 86 + 18;
constexpr int kIcon4X = kClientX + 141 + 18;
constexpr int kIconRow1Y = kClientY + 15 + 18;
constexpr int kIcon13X = kClientX + 226 + 18;
constexpr int kIconRow2Y = kClientY + 78 + 18;

// The hint line under the icons.
constexpr int kHintX = kClientX + 17;
constexpr int kHintY = kClientY + 129;
constexpr int kHintW = 373;
constexpr int kHintH = 14;

constexpr int kFace = 2;
constexpr int kMenuHighlight = 9;

// A picture in the graphics library's image layout, as colour numbers.
struct Picture {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> pixels;
};

std::optional<Picture> DecodePicture(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  Picture p;
  p.w = (bytes[0] | bytes[1] << 8) + 1;
  p.h = (bytes[2] | bytes[3] << 8) + 1;
  const int row_bytes = (p.w + 7) / 8;
  if (bytes.size() < 4 + static_cast<size_t>(p.h) * 4 * row_bytes) return std::nullopt;
  p.pixels.assign(static_cast<size_t>(p.w) * p.h, 0);
  for (int y = 0; y < p.h; ++y) {
    for (int plane = 3; plane >= 0; --plane) {
      const uint8_t* row = bytes.data() + 4 + (static_cast<size_t>(y) * 4 + (3 - plane)) * row_bytes;
      for (int x = 0; x < p.w; ++x) {
        if (row[x / 8] & (0x80 >> (x % 8))) p.pixels[y * p.w + x] |= static_cast<uint8_t>(1 << plane);
      }
    }
  }
  return p;
}

bool ShowsAt(const vpc::IndexedImage& screen, const Picture& p, int x0, int y0) {
  if (x0 < 0 || y0 < 0 || x0 + p.w > screen.width || y0 + p.h > screen.height) return false;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      if (screen.pixels[(y0 + y) * screen.width + x0 + x] != p.pixels[y * p.w + x]) return false;
    }
  }
  return true;
}

// Where the picture shows on the screen (its top-left corner), if anywhere.
std::optional<std::pair<int, int>> Find(const vpc::IndexedImage& screen, const Picture& p) {
  for (int y = 0; y + p.h <= screen.height; ++y) {
    for (int x = 0; x + p.w <= screen.width; ++x) {
      if (ShowsAt(screen, p, x, y)) return std::make_pair(x, y);
    }
  }
  return std::nullopt;
}

int CountOf(const vpc::IndexedImage& screen, int colour, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) n += screen.pixels[y * screen.width + x] == colour ? 1 : 0;
  }
  return n;
}

std::vector<uint8_t> Region(const vpc::IndexedImage& screen, int x0, int y0, int w, int h) {
  std::vector<uint8_t> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out.push_back(screen.pixels[y * screen.width + x]);
  }
  return out;
}

using LauncherTest = ProgramRun;

TEST_F(LauncherTest, ThePointerOverIcon3ThenIcon4ReplacesTheHintAndOffTheIconsShowsTheCredit) {
  const std::string script = "wait 1000 ms\nshot start\n"
                             "move " + std::to_string(kIcon3X) + " " + std::to_string(kIconRow1Y) +
                             "\nwait 200 ms\nshot on3\n"
                             "move " + std::to_string(kIcon4X) + " " + std::to_string(kIconRow1Y) +
                             "\nwait 200 ms\nshot on4\n"
                             "move 500 400\nwait 200 ms\nshot off\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto start = Shot("start");
  const auto on3 = Shot("on3");
  const auto on4 = Shot("on4");
  const auto off = Shot("off");
  // The credit line in colour 1, an icon's hint in colour 0.
  EXPECT_GT(CountOf(start, 1, kHintX, kHintY, kHintW, kHintH), 0);
  EXPECT_EQ(CountOf(start, 0, kHintX, kHintY, kHintW, kHintH), 0);
  EXPECT_GT(CountOf(on3, 0, kHintX, kHintY, kHintW, kHintH), 0);
  EXPECT_GT(CountOf(on4, 0, kHintX, kHintY, kHintW, kHintH), 0);
  EXPECT_NE(Region(on3, kHintX, kHintY, kHintW, kHintH), Region(on4, kHintX, kHintY, kHintW, kHintH));
  EXPECT_EQ(Region(off, kHintX, kHintY, kHintW, kHintH), Region(start, kHintX, kHintY, kHintW, kHintH));
}

TEST_F(LauncherTest, TheSecondaryButtonOpensTheContextMenuAtThePointerAnywhere) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{450, 300}, Case{340, 150}}) {  // off and on the desktop window
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::string script = "wait 1000 ms\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) +
                               " right\nwait 500 ms\nshot menu\nkey Esc\nwait 200 ms\nshot closed\n";
    ASSERT_EQ(Run({}, script), 0) << Stderr();
    const auto menu = Shot("menu");
    // The highlight of the first item starts at the pointer.
    EXPECT_GT(CountOf(menu, kMenuHighlight, c.x + 2, c.y + 2, 50, 16), 600);
    EXPECT_EQ(CountOf(menu, kMenuHighlight, c.x - 40, c.y - 40, 38, 38), 0);
    EXPECT_EQ(CountOf(Shot("closed"), kMenuHighlight, c.x, c.y, 60, 40), 0);
  }
}

TEST_F(LauncherTest, EnterOnTheFirstFocusShowsAWhatIsThisPicture) {
  ASSERT_EQ(Run({}, "wait 1000 ms\nkey Enter\nwait 1000 ms\nshot partner\nkey Esc\nwait 200 ms\n"), 0)
      << Stderr();
  const auto shot = Shot("partner");
  int found = 0;
  for (int n = 0; n <= 2; ++n) {
    const std::string bytes = ReadAll(drive_c() / "WERTOLAN" / "WERTOLAN" / ("ewt" + std::to_string(n) + ".bin"));
    const auto picture = DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(picture) << n;
    found += Find(shot, *picture) ? 1 : 0;
  }
  EXPECT_EQ(found, 1) << "one of ewt0.bin .. ewt2.bin is on the screen";
}

TEST_F(LauncherTest, ABrokenPomocAniTurnsTheAnimationOff) {
  LayOutDriveC();
  const fs::path pomoc = drive_c() / "WERTOLAN" / "pomoc.ani";
  ASSERT_TRUE(fs::exists(pomoc));
  fs::resize_file(pomoc, fs::file_size(pomoc) - 1);  // no longer whole frames

  ASSERT_EQ(Run({}, "wait 1000 ms\nshot still\nkey Esc\nwait 300 ms\nkey Esc\nwait 1000 ms\nshot after\n"), 0)
      << Stderr();
  // Nothing is drawn where the icons and the logo animate: only the face colour.
  for (const char* name : {"still", "after"}) {
    SCOPED_TRACE(name);
    const auto shot = Shot(name);
    EXPECT_EQ(CountOf(shot, kFace, kClientX + 334, kClientY + 8, 52, 44), 52 * 44) << "the logo";
    EXPECT_EQ(CountOf(shot, kFace, kClientX + 11, kClientY + 16, 34, 34), 34 * 34) << "icon 1";
  }

  // With every file whole, the same moment shows them.
  fs::remove_all(drive_c());
  fs::create_directories(drive_c());
  ASSERT_EQ(Run({}, "wait 1000 ms\nshot moving\n"), 0) << Stderr();
  const auto moving = Shot("moving");
  EXPECT_LT(CountOf(moving, kFace, kClientX + 334, kClientY + 8, 52, 44), 52 * 44);
  EXPECT_LT(CountOf(moving, kFace, kClientX + 11, kClientY + 16, 34, 34), 34 * 34);
}

// "Status programu", the fifth topic, links to the list of the program's files.
TEST_F(LauncherTest, AHelpLinkOpensItsPageAndClosingItReturnsToTheTopic) {
  const std::string open_topic = "wait 1000 ms\nclick " + std::to_string(kIcon13X) + " " +
                                 std::to_string(kIconRow2Y) +
                                 "\nwait 300 ms\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                                 "wait 500 ms\nshot topic\n";
  ASSERT_EQ(Run({}, open_topic), 0) << Stderr();
  const auto topic = Shot("topic");
  const auto icon = DecodePicture(TextLinkIcon);
  ASSERT_TRUE(icon);
  const auto link = Find(topic, *icon);
  ASSERT_TRUE(link) << "the topic shows a page link";

  const std::string follow = open_topic + "click " + std::to_string(link->first + 5) + " " +
                             std::to_string(link->second + 5) +
                             "\nwait 500 ms\nshot linked\nkey Esc\nwait 300 ms\nshot back\n";
  ASSERT_EQ(Run({}, follow), 0) << Stderr();
  const auto linked = Shot("linked");
  const auto back = Shot("back");
  int differing = 0;
  for (size_t i = 0; i < linked.pixels.size(); ++i) differing += linked.pixels[i] != topic.pixels[i] ? 1 : 0;
  EXPECT_GT(differing, 10000) << "a page opened over the topic";
  EXPECT_EQ(back.pixels, Shot("topic").pixels) << "closing the page shows the topic as it was";
}

}  // namespace
