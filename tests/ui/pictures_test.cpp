// Picture files and animated icons: drawing a ".bin" where asked, the ".ani" size rule, the
// 24-frame limit, centring, the animation timing and the memory the frames take.

#include "ui/pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"
#include "ui/ui_dos_fixture.h"

namespace {

using ui_testing::UiDosTest;
using vpc::testing::WriteHostFile;

// One picture in the GetImage layout, every pixel in `colour_of(x, y)`.
template <class ColourOf>
std::string Picture(int width, int height, ColourOf colour_of) {
  // Rows are padded to whole bytes: a width of 3 takes one byte per plane, a width of 37 takes
  // five.
  const int row_bytes = (width + 7) / 8;
  std::string bytes;
  // Sizes are stored less one, low byte first, so a 3 x 2 picture begins with 2, 0, 1, 0.
  bytes += static_cast<char>((width - 1) & 0xFF);
  bytes += static_cast<char>((width - 1) >> 8);
  bytes += static_cast<char>((height - 1) & 0xFF);
  bytes += static_cast<char>((height - 1) >> 8);
  for (int y = 0; y < height; ++y) {
    // Every row holds its four planes one after another, from colour bit 3 down to bit 0.
    for (int plane = 3; plane >= 0; --plane) {
      for (int b = 0; b < row_bytes; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = b * 8 + bit;
          // The leftmost pixel is the top bit of its byte. Padding bits beyond the width stay 0,
          // and `colour_of` is not asked about them.
          if (x < width && ((colour_of(x, y) >> plane) & 1)) byte |= static_cast<uint8_t>(0x80 >> bit);
        }
        bytes += static_cast<char>(byte);
      }
    }
  }
  // With these two bytes a 32 x 32 picture takes 4 + 4 * 4 * 32 + 2 = 518 bytes, the frame size
  // the animation tests count on.
  bytes += std::string(2, '\0');
  return bytes;
}

std::string Solid(int width, int height, int colour) {
  return Picture(width, height, [colour](int, int) { return colour; });
}

// An animation whose frame i (from 1) is a solid square of colour i (mod 16, never 0).
std::string Animation(int frames, int side) {
  std::string bytes;
  // Frame 15 has colour 15 and frame 16 starts again at 1. Leaving out 0 keeps a drawn frame
  // distinct from the blank screen.
  for (int i = 1; i <= frames; ++i) bytes += Solid(side, side, 1 + (i - 1) % 15);
  return bytes;
}

class PicturesTest : public UiDosTest {
 protected:
  // Writes `bytes` as C:\PICS\<name> and returns its DOS path.
  std::string File(const std::string& name, const std::string& bytes) {
    WriteHostFile(HostPath("PICS/" + name), bytes);
    return "C:\\PICS\\" + name;
  }
  // Runs even when an ASSERT ended the test early, so loaded frames do not stay on the heap. Tests
  // that freed the icon themselves pass through here again.
  void TearDown() override { IconFree(icon); }

  AnimIcon icon;
};

TEST_F(PicturesTest, BinFileIsDrawnWithItsCornerAtTheViewportPosition) {
  // A 3 x 2 picture with a different colour in every pixel.
  const std::string path = File("TEST.BIN", Picture(3, 2, [](int x, int y) { return 1 + x + 3 * y; }));
  // Positions count from the viewport's corner: (5, 7) lands on screen (105, 57). The area read
  // below starts one pixel earlier, so its blank margin shows that nothing was drawn outside the
  // picture.
  vpc::SetViewPort(100, 50, 300, 200, true);
  ASSERT_TRUE(ShowImageFile(5, 7, path.c_str()));
  EXPECT_EQ(At(104, 56, 5, 4), (std::vector<std::string>{".....", ".123.", ".456.", "....."}));
}

TEST_F(PicturesTest, UnusableBinFilesAreRefusedAndDrawNothing) {
  // Both the screen and the free heap are recorded, since a refused file must neither leave pixels
  // nor keep memory.
  const auto before = vpc::testing::Snapshot(vga);
  const size_t free_before = vpc::MemAvail();
  EXPECT_FALSE(ShowImageFile(0, 0, File("EMPTY.BIN", "").c_str()));
  EXPECT_FALSE(ShowImageFile(0, 0, "C:\\PICS\\MISSING.BIN"));
  // A header promising more rows than the file holds, and a file shorter than a header.
  EXPECT_FALSE(ShowImageFile(0, 0, File("SHORT.BIN", Solid(8, 8, 4).substr(0, 20)).c_str()));
  EXPECT_FALSE(ShowImageFile(0, 0, File("HEAD.BIN", Solid(8, 8, 4).substr(0, 3)).c_str()));
  EXPECT_EQ(vpc::testing::Snapshot(vga), before);
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

TEST_F(PicturesTest, BinFileLargerThanTheFreeHeapIsRefused) {
  const std::string path = File("BIG.BIN", Solid(64, 64, 3));
  // Leaves about 1024 bytes in the largest block, while the file has 4 + 4 * 8 * 64 + 2 = 2054.
  const size_t hog_size = vpc::MaxAvail() - 1024;
  void* hog = vpc::GetMem(hog_size);
  ASSERT_NE(hog, nullptr);
  EXPECT_FALSE(ShowImageFile(0, 0, path.c_str()));
  EXPECT_EQ(Px(0, 0), 0);
  // The same file is drawn once the memory is back, so the refusal was due to the heap and not to
  // the file.
  vpc::FreeMem(hog, hog_size);
  EXPECT_TRUE(ShowImageFile(0, 0, path.c_str()));
  EXPECT_EQ(Px(63, 63), 3);
}

TEST_F(PicturesTest, PictureSizeReadsTheHeader) {
  int width = -1;
  int height = -1;
  ASSERT_TRUE(PictureSize(File("SIZE.BIN", Solid(37, 5, 2)).c_str(), width, height));
  EXPECT_EQ(width, 37);
  EXPECT_EQ(height, 5);
  width = height = -1;
  EXPECT_FALSE(PictureSize("C:\\PICS\\NONE.BIN", width, height));
  // The literal ends at its zero byte when it becomes a string, so this file holds a single byte,
  // less than a header.
  EXPECT_FALSE(PictureSize(File("TINY.BIN", "\x01\x00").c_str(), width, height));
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

TEST_F(PicturesTest, AniFileMustBeWholeFrames) {
  const std::string three = Animation(3, 32);
  // Three frames of 518 bytes. One byte more or less is no longer a multiple of the frame size,
  // and the load is refused.
  ASSERT_EQ(three.size(), 1554u);
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    int frames;
  };
  const Case cases[] = {
      {"THREE.ANI", three, true, 3},
      {"LONGER.ANI", three + std::string(1, '\0'), false, 0},
      {"SHORTER.ANI", three.substr(0, 1553), false, 0},
      {"HEADER.ANI", three.substr(0, 3), false, 0},
      {"EMPTY.ANI", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconInit(10, 10, 1, false, icon);
    EXPECT_EQ(IconLoad(File(c.name, c.bytes).c_str(), icon), c.loads);
    EXPECT_EQ(icon.loaded, c.loads);
    if (c.loads) {
      EXPECT_EQ(icon.frame_size, 518);
      EXPECT_EQ(icon.frame_count, c.frames);
    }
    IconFree(icon);
  }
  IconInit(0, 0, 1, false, icon);
  EXPECT_FALSE(IconLoad("C:\\PICS\\NONE.ANI", icon));
}

TEST_F(PicturesTest, CentredIconIsDrawnAroundItsPosition) {
  IconInit(100, 100, 1, true, icon);
  ASSERT_TRUE(IconLoad(File("C.ANI", Animation(3, 32)).c_str(), icon));
  // Half of the 32-pixel frame is taken off: 100 - 16 = 84. The frame then covers 84 to 115, and
  // the two small areas below straddle opposite corners of it.
  EXPECT_EQ(icon.x, 84);
  EXPECT_EQ(icon.y, 84);
  IconDrawFrame(2, icon);
  EXPECT_EQ(At(83, 83, 2, 2), (std::vector<std::string>{"..", ".2"}));
  EXPECT_EQ(At(115, 115, 2, 2), (std::vector<std::string>{"2.", ".."}));
}

TEST_F(PicturesTest, CentredIconLoadedAgainStaysCentredOnItsPosition) {
  IconInit(100, 100, 1, true, icon);
  ASSERT_TRUE(IconLoad(File("C.ANI", Animation(3, 32)).c_str(), icon));
  // If the second load centred from the corner already moved to 84, the icon would slide to 68.
  ASSERT_TRUE(IconLoad(File("C.ANI", Animation(3, 32)).c_str(), icon));
  EXPECT_EQ(icon.x, 84);
  EXPECT_EQ(icon.y, 84);
  ASSERT_TRUE(IconLoad(File("D.ANI", Animation(2, 16)).c_str(), icon));
  // The centre stays at 100 while the frame is now 16 wide, so the corner is 100 - 8 = 92.
  EXPECT_EQ(icon.x, 92);
  EXPECT_EQ(icon.y, 92);
}

TEST_F(PicturesTest, FramesChangeEveryTicksPerFrameCallsStartingAtOnce) {
  IconInit(0, 0, 2, false, icon);
  ASSERT_TRUE(IconLoad(File("T.ANI", Animation(3, 32)).c_str(), icon));
  // Call n: the frame on the screen afterwards, and whether a cycle just ended.
  struct Step {
    int colour;
    bool cycle;
  };
  // With two calls per frame, the first call draws at once and every second one after it moves on.
  // The cycle is reported on call 5, when the last frame first appears, and not on call 6, which
  // still shows it.
  const Step steps[] = {{1, false}, {1, false}, {2, false}, {2, false}, {3, true},
                        {3, false}, {1, false}, {1, false}, {2, false}};
  int call = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("call " + std::to_string(++call));
    EXPECT_EQ(IconAnimate(icon), step.cycle);
    EXPECT_EQ(Px(0, 0), step.colour);
  }
}

TEST_F(PicturesTest, IconThatIsNotLoadedDoesNotAnimate) {
  IconInit(0, 0, 0, false, icon);
  EXPECT_FALSE(IconAnimate(icon));
  IconDrawFrame(1, icon);
  EXPECT_EQ(Px(0, 0), 0);
}

TEST_F(PicturesTest, AnimationOfMoreThan24FramesKeepsTheFirst24) {
  const size_t free_before = vpc::MemAvail();
  IconInit(0, 0, 1, false, icon);
  ASSERT_TRUE(IconLoad(File("LONG.ANI", Animation(25, 8)).c_str(), icon));
  // The 25th frame is dropped without failing the load.
  EXPECT_EQ(icon.frame_count, 24);
  for (uint8_t* frame : icon.frames) EXPECT_NE(frame, nullptr);
  // Frames 1..24 are the file's first 24: frame 24 has colour 1 + 23 % 15 = 9.
  IconDrawFrame(24, icon);
  EXPECT_EQ(Px(0, 0), 9);
  // Counts from 1 because the call that ends the loop does not reach the increment. At one call
  // per frame the cycle ends on call 24, when the last kept frame is drawn.
  int calls = 1;
  while (!IconAnimate(icon)) ++calls;
  EXPECT_EQ(calls, 24);
  IconFree(icon);
  EXPECT_EQ(vpc::MemAvail(), free_before);
  EXPECT_EQ(heap.invalid_frees(), 0);
}

TEST_F(PicturesTest, RunningOutOfMemoryKeepsTheFramesReadUntilFreed) {
  const size_t free_before = vpc::MemAvail();
  const std::string path = File("MEM.ANI", Animation(3, 32));
  // Room for two 518-byte frames (each takes 528 bytes of 16-byte units), not three.
  const size_t room = 2 * 528 + 100;
  // The hog leaves 1156 bytes. Two frames use 1056 of them, and the remaining 100 cannot hold a
  // third.
  const size_t hog_size = vpc::MaxAvail() - room;
  void* hog = vpc::GetMem(hog_size);
  ASSERT_NE(hog, nullptr);
  IconInit(0, 0, 1, false, icon);
  EXPECT_FALSE(IconLoad(path.c_str(), icon));
  EXPECT_FALSE(icon.loaded);
  // A failed load does not release what it had read: the two frames stay with the icon until
  // IconFree.
  EXPECT_NE(icon.frames[0], nullptr);
  EXPECT_NE(icon.frames[1], nullptr);
  EXPECT_EQ(icon.frames[2], nullptr);
  IconFree(icon);
  EXPECT_EQ(icon.frames[0], nullptr);
  EXPECT_EQ(icon.frame_count, 0);
  vpc::FreeMem(hog, hog_size);
  EXPECT_EQ(vpc::MemAvail(), free_before);
  EXPECT_EQ(heap.invalid_frees(), 0);
}

TEST_F(PicturesTest, LoadingAgainReplacesTheFrames) {
  const size_t free_before = vpc::MemAvail();
  IconInit(0, 0, 1, false, icon);
  ASSERT_TRUE(IconLoad(File("A.ANI", Animation(3, 32)).c_str(), icon));
  ASSERT_TRUE(IconLoad(File("B.ANI", Animation(2, 16)).c_str(), icon));
  EXPECT_EQ(icon.frame_count, 2);
  // The second animation is shorter, so the third pointer of the first must be cleared, not left
  // behind. The free heap checked below shows that the old frames were released.
  EXPECT_EQ(icon.frames[2], nullptr);
  IconFree(icon);
  EXPECT_EQ(vpc::MemAvail(), free_before);
}

}  // namespace
