/*
 * Checks the BGI graphics library on an emulated VGA: starting and closing it, its error codes,
 * its settings and palette, and what it leaves in the VGA registers. The start tests build their
 * own machine, some with a host that can refuse a display, while the settings tests begin with
 * graphics already initialised by the shared fixture. The drawing calls take no machine argument,
 * and errors are collected through GraphResult. Reading that result clears it, so a test must read
 * it after the call it wants to judge and before the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/bios.h"
#include "platform/machine/current.h"
#include "platform/machine/machine.h"
#include "platform/video/bgi_device.h"
#include "platform/video/vga.h"
#include "platform/video/video_fixture.h"

namespace vpc {
namespace {

using testing::GraphicsTest;

// Counts display requests, so a test can see whether InitGraph and CloseGraph reached the host,
// and refuses them when built with false. It does not run in real time: idling moves machine time
// straight to the deadline.
class DisplayHost : public Host {
 public:
  explicit DisplayHost(bool can_open) : can_open_(can_open) {}
  bool RealTime() const override { return false; }
  uint64_t HostNowUs() override { return 0; }
  void Service(Machine&) override {}
  void Idle(Machine& machine, uint64_t deadline_us) override { machine.AdvanceTo(deadline_us); }
  bool OpenDisplay(Machine&) override {
    ++opened;
    return can_open_;
  }
  void CloseDisplay(Machine&) override { ++closed; }
  void Finish(Machine&, int) override {}

  int opened = 0;
  int closed = 0;

 private:
  bool can_open_;
};

TEST(BgiStartTest, InitGraphDetectsVgaAndEntersMode12h) {
  DisplayHost host(true);
  Machine machine(&host);
  Bios& bios = machine.Add(std::make_unique<Bios>(machine, DateTime{}));
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  machine.Add(std::make_unique<Bgi>(machine, vga));
  // The argument is just some address, not driver code; the VGA driver number is still expected
  // back.
  EXPECT_EQ(RegisterBGIdriver(&host), kVgaDriver);
  int driver = kDetect, mode = 0;
  DetectGraph(driver, mode);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(mode, kVgaHi);
  // DetectGraph has replaced kDetect with the VGA driver. Setting it again makes InitGraph do its
  // own detection.
  driver = kDetect;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGrOk);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(host.opened, 1);
  EXPECT_TRUE(vga.graphics_mode());
  EXPECT_EQ(bios.video_mode(), Bios::kVideoModeVga640x480);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);

  CloseGraph();
  EXPECT_EQ(host.closed, 1);
  EXPECT_FALSE(vga.graphics_mode());
  EXPECT_EQ(bios.video_mode(), Bios::kVideoModeText);
  CloseGraph();  // a second close does nothing
  EXPECT_EQ(host.closed, 1);
}

TEST(BgiStartTest, InitGraphFailsWhenTheHostCannotOpenADisplay) {
  DisplayHost host(false);
  Machine machine(&host);
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  machine.Add(std::make_unique<Bgi>(machine, vga));
  int driver = kDetect, mode = 0;
  InitGraph(driver, mode, "");
  // The failure shows in two places: the error code replaces the driver number, and GraphResult
  // returns it once. The display never opened, so CloseGraph must not ask the host to close one.
  EXPECT_EQ(driver, kGrNotDetected);
  EXPECT_EQ(GraphResult(), kGrNotDetected);
  EXPECT_EQ(GraphResult(), kGrOk);  // reading the result clears it
  EXPECT_FALSE(vga.graphics_mode());
  CloseGraph();  // harmless after a failed start
  EXPECT_EQ(host.closed, 0);
}

TEST(BgiStartTest, InitGraphWithoutVgaReportsHardwareNotDetected) {
  Machine machine;
  machine.Add(std::make_unique<Bgi>(machine));
  int driver = kDetect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(driver, kGrNotDetected);
  EXPECT_EQ(GraphResult(), kGrNotDetected);
  Bar(0, 0, 10, 10);  // no graphics: nothing happens, nothing breaks
  EXPECT_EQ(GraphResult(), kGrNoInitGraph);
}

TEST(BgiStartTest, InitGraphRefusesOtherDriversAndModes) {
  Machine machine;
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  machine.Add(std::make_unique<Bgi>(machine, vga));
  int driver = kVgaDriver, mode = kVgaMed;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGrInvalidMode);
  driver = 3;  // EGA
  mode = 1;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGrInvalidDriver);
  // A valid request after two refused ones must succeed, so a failed start may leave nothing
  // behind that blocks the next.
  driver = kVgaDriver;
  mode = kVgaHi;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), kGrOk);
}

TEST(BgiStartTest, DrawingBeforeInitGraphIsAnErrorAndDrawsNothing) {
  Machine machine;
  Vga& vga = machine.Add(std::make_unique<Vga>(machine));
  machine.Add(std::make_unique<Bgi>(machine, vga));
  // Setting the mode directly at the VGA makes drawing possible in principle, so only the missing
  // InitGraph can keep Bar from changing pixels.
  vga.SetMode(Vga::kModeVga640x480);
  Bar(0, 0, 100, 100);
  EXPECT_EQ(GraphResult(), kGrNoInitGraph);
  EXPECT_EQ(testing::PlanePixel(vga, 5, 5), 0);
}

// The codes 0 to -15 have fixed texts. -99 tests the fallback, which puts the unknown number into
// the message, unlike the plain "Graphics error" of -11.
TEST(BgiErrorTextTest, GraphErrorMsgGivesTheLibrarysTexts) {
  struct Case {
    int code;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "No error"}, Case{-1, "(BGI) graphics not installed (use InitGraph)"},
        Case{-2, "Graphics hardware not detected"}, Case{-3, "Device driver file not found"},
        Case{-4, "Invalid device driver file"}, Case{-5, "Not enough memory to load driver"},
        Case{-6, "Out of memory in scan fill"}, Case{-7, "Out of memory in flood fill"},
        Case{-8, "Font file not found"}, Case{-9, "Not enough memory to load font"},
        Case{-10, "Invalid graphics mode for selected driver"}, Case{-11, "Graphics error"},
        Case{-12, "Graphics I/O error"}, Case{-13, "Invalid font file"},
        Case{-14, "Invalid font number"}, Case{-15, "Invalid device number"},
        Case{-99, "Graphics error #-99"}}) {
    EXPECT_EQ(GraphErrorMsg(c.code), c.text) << c.code;
  }
}

using BgiSettingsTest = GraphicsTest;

TEST_F(BgiSettingsTest, DefaultsAfterInitGraph) {
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 0);
  EXPECT_EQ(view.y1, 0);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(view.y2, 479);
  EXPECT_TRUE(view.clip);
  EXPECT_EQ(GetColor(), 15);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, kSolidFill);
  EXPECT_EQ(fill.color, 15);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.line_style, kSolidLn);
  EXPECT_EQ(line.thickness, kNormWidth);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.font, kDefaultFont);
  EXPECT_EQ(text.direction, kHorizDir);
  EXPECT_EQ(text.char_size, 1);
  EXPECT_EQ(text.horiz, kLeftText);
  EXPECT_EQ(text.vert, kTopText);
}

TEST_F(BgiSettingsTest, SettingsReadBackAsSet) {
  SetViewPort(10, 20, 300, 200, false);
  SetColor(7);
  const FillPatternType pattern = {0x77, 0xAB, 0xDD, 0xBA, 0x77, 0xEA, 0xDD, 0xAE};
  SetFillPattern(pattern, 5);
  SetLineStyle(kUserBitLn, 0xAAAA, kThickWidth);
  SetTextStyle(kSmallFont, kHorizDir, 4);
  SetTextJustify(kCenterText, kBottomText);
  EXPECT_EQ(GraphResult(), kGrOk);

  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 10);
  EXPECT_EQ(view.y1, 20);
  EXPECT_EQ(view.x2, 300);
  EXPECT_EQ(view.y2, 200);
  EXPECT_FALSE(view.clip);
  EXPECT_EQ(GetColor(), 7);
  FillSettingsType fill;
  GetFillSettings(fill);
  // Setting a pattern also selects kUserFill as the fill style. SetFillStyle itself refuses that
  // value.
  EXPECT_EQ(fill.pattern, kUserFill);
  EXPECT_EQ(fill.color, 5);
  FillPatternType back;
  GetFillPattern(back);
  EXPECT_EQ(back, pattern);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.line_style, kUserBitLn);
  EXPECT_EQ(line.pattern, 0xAAAA);
  EXPECT_EQ(line.thickness, kThickWidth);
  TextSettingsType text;
  GetTextSettings(text);
  EXPECT_EQ(text.font, kSmallFont);
  EXPECT_EQ(text.char_size, 4);
  EXPECT_EQ(text.horiz, kCenterText);
  EXPECT_EQ(text.vert, kBottomText);

  GraphDefaults();
  GetViewSettings(view);
  EXPECT_EQ(view.x2, 639);
  EXPECT_EQ(GetColor(), 15);
}

// The first two calls set a viewport and fill that differ from the defaults. A refused call that
// applied its values, or fell back to the defaults, would therefore show in the checks at the end.
TEST_F(BgiSettingsTest, InvalidSettingsAreErrorsAndChangeNothing) {
  SetViewPort(5, 5, 50, 50, true);
  SetFillStyle(kHatchFill, 3);
  struct Case {
    const char* call;
    // A plain function pointer is enough because the lambdas capture nothing: the graphics calls
    // find their state without being handed an object.
    void (*run)();
    int result;
  };
  const Case cases[] = {
      {"viewport reversed", [] { SetViewPort(10, 10, 5, 5, true); }, kGrError},
      {"viewport off screen", [] { SetViewPort(0, 0, 640, 100, true); }, kGrError},
      {"user fill through SetFillStyle", [] { SetFillStyle(kUserFill, 4); }, kGrError},
      {"fill pattern 13", [] { SetFillStyle(13, 4); }, kGrError},
      {"fill colour 16", [] { SetFillStyle(kSolidFill, 16); }, kGrError},
      {"line style 5", [] { SetLineStyle(5, 0, kNormWidth); }, kGrError},
      {"thickness 2", [] { SetLineStyle(kSolidLn, 0, 2); }, kGrError},
      {"write mode 2", [] { SetWriteMode(2); }, kGrError},
      {"font 11", [] { SetTextStyle(11, kHorizDir, 1); }, kGrInvalidFontNum},
      {"justify 3", [] { SetTextJustify(3, kTopText); }, kGrError},
      {"palette value 64", [] { SetPalette(1, 64); }, kGrError},
      {"DAC register 256", [] { SetRGBPalette(256, 1, 2, 3); }, kGrError},
  };
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(GraphResult(), c.result) << c.call;
  }
  ViewPortType view;
  GetViewSettings(view);
  EXPECT_EQ(view.x1, 5);
  EXPECT_EQ(view.x2, 50);
  FillSettingsType fill;
  GetFillSettings(fill);
  EXPECT_EQ(fill.pattern, kHatchFill);
  EXPECT_EQ(fill.color, 3);
  LineSettingsType line;
  GetLineSettings(line);
  EXPECT_EQ(line.line_style, kSolidLn);
  EXPECT_EQ(line.thickness, kNormWidth);
  // Palette values have six bits, so 64 is the first one refused, and colour 1 keeps its register
  // value 1.
  EXPECT_EQ(vga.attribute_register(1), 0x01);
}

TEST_F(BgiSettingsTest, PaletteMapsColoursToTheStandardRegisters) {
  PaletteType palette;
  GetPalette(palette);
  // A colour number is not always its DAC register: colour 6 uses register 20, and colours 8 to 15
  // use 56 to 63. Code that changes a colour's RGB must look the register up here first.
  const int8_t expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  ASSERT_EQ(palette.size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(palette.colors[i], expected[i]) << i;

  SetPalette(3, 0x2A);
  GetPalette(palette);
  EXPECT_EQ(palette.colors[3], 0x2A);
  PaletteType partial;
  // An entry of -1 leaves that colour as it is, so colour 3 keeps the 2Ah set above while colour 4
  // changes.
  partial.colors.fill(-1);
  partial.colors[4] = 0x10;
  SetAllPalette(partial);
  GetPalette(palette);
  EXPECT_EQ(palette.colors[3], 0x2A);
  EXPECT_EQ(palette.colors[4], 0x10);
}

TEST_F(BgiSettingsTest, SetRGBPaletteOnAColoursRegisterChangesWhatItShows) {
  // As the screen services load a colour scheme: the register entry i names gets the RGB.
  PaletteType palette;
  GetPalette(palette);
  SetRGBPalette(palette.colors[6], 60, 60, 0);
  SetRGBPalette(palette.colors[12], 0, 0, 43 + 64);  // components keep six bits
  // Six-bit components widen to eight by repeating their top bits: 60 gives 240 + 3 = F3h. 43 + 64
  // = 107 keeps only 43, which gives 172 + 2 = AEh.
  EXPECT_EQ(vga.ColourRgb(6), 0xF3F300u);
  EXPECT_EQ(vga.ColourRgb(12), 0x0000AEu);
  int r, g, b;
  GetRGBPalette(palette.colors[12], r, g, b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 43);
  // Taking the flag clears it, so the check below can only see the change made by the next
  // SetRGBPalette.
  vga.TakeFrameChanged();
  SetRGBPalette(1, 1, 1, 1);
  EXPECT_TRUE(vga.TakeFrameChanged());
}

TEST_F(BgiSettingsTest, LibraryLeavesTheGraphicsControllerAsTheProgramSetIt) {
  // The low byte is the register index and the high byte its value: 0x0205 puts 2 into register 5.
  // With these settings left active, ordinary drawing would come out wrong, so the library has to
  // use its own and put the program's back after its calls.
  machine.Out16(Vga::kGraphicsIndex, 0x0205);  // write mode 2
  machine.Out16(Vga::kGraphicsIndex, 0x4008);  // bit mask 40h
  machine.Out16(Vga::kGraphicsIndex, 0x1803);  // XOR
  std::vector<uint8_t> before;
  for (int i = 0; i < Vga::kGcRegisters; ++i) before.push_back(vga.graphics_register(i));

  SetFillStyle(kSolidFill, 9);
  Bar(0, 0, 100, 10);
  Line(0, 20, 100, 30);
  Rectangle(5, 5, 50, 50);
  PutPixel(0, 0, GetPixel(0, 0));
  std::vector<uint8_t> image(ImageSize(0, 0, 15, 15));
  GetImage(0, 0, 15, 15, image.data());
  PutImage(20, 20, image.data(), kCopyPut);
  OutTextXY(0, 60, "Ab");
  PieSlice(200, 200, 0, 360, 10);

  for (int i = 0; i < Vga::kGcRegisters; ++i) EXPECT_EQ(vga.graphics_register(i), before[i]) << i;
  // The program's painter still works in its mode: write mode 2, bit mask 40h, XOR.
  const int colour_before = testing::PlanePixel(vga, 401, 300);
  // The read fills the VGA latches, which supply the old pixels for the XOR and for the bits
  // outside the mask, so it must come before the write. Byte 50 of row 300 holds pixels 400 to
  // 407; mask 40h selects the second, 401, and pixel 400 stays 0. The drawing above does not reach
  // this spot.
  VideoRead(300 * 80 + 50);
  VideoWrite(300 * 80 + 50, 0x05);
  EXPECT_EQ(testing::PlanePixel(vga, 401, 300), colour_before ^ 0x05);
  EXPECT_EQ(testing::PlanePixel(vga, 400, 300), 0);
}

TEST_F(BgiSettingsTest, EachCallTakesAFewMicrosecondsOfMachineTime) {
  const uint64_t t0 = machine.now_us();
  // A full-screen fill and a mere query must both cost 1 to 5 us: time passes on a call, but does
  // not grow with the area drawn.
  Bar(0, 0, 639, 479);
  const uint64_t t1 = machine.now_us();
  GetColor();
  const uint64_t t2 = machine.now_us();
  EXPECT_GE(t1 - t0, 1u);
  EXPECT_LE(t1 - t0, 5u);
  EXPECT_GE(t2 - t1, 1u);
  EXPECT_LE(t2 - t1, 5u);
}

}  // namespace
}  // namespace vpc
