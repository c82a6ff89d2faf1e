// The message box: its size from the title and the lines, the button row, the focus and the
// place from the flags, paths drawn as they stand, the picture form, the hooks it suspends and
// the state it puts back; the error box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/text.h"

namespace {

using ui_testing::DialogTest;

// Expected texts with Polish letters need this: the literals here are UTF-8, while the dialogs
// hold their texts in code page 852.
std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

// What a step saw of the box on the top of the window stack.
struct SeenBox {
  int x1 = -1;
  int y1 = -1;
  int w = -1;
  int h = -1;
  // Copies, because the tests read them after MessageBox has returned and the window is gone.
  std::string title;
  std::string hint;
};

// Drives a modal box from inside. Steps queues the actions first, then MessageBox is called and
// the steps run while it waits for input, so whatever has to be seen of the open box is stored by
// a step and checked after the call returns.
class MessageBoxTest : public DialogTest {
 protected:
  void TearDown() override {
    // FreeMem wants the size along with the pointer, so both vectors are walked with one index.
    // The blocks go back before the base class takes the fixture down.
    for (size_t i = 0; i < hogs_.size(); ++i) vpc::FreeMem(hogs_[i], hog_sizes_[i]);
    DialogTest::TearDown();
  }

  Step Capture() {
    // The returned step runs later, inside the box's wait. A failed ASSERT leaves only this lambda
    // and adds nothing to `seen`, which is why the tests also check the size of `seen`.
    return [this] {
      ASSERT_NE(TopWindow, nullptr);
      SeenBox box{TopWindow->x1, TopWindow->y1, TopWindow->w, TopWindow->h, TopWindow->title, ""};
      if (CurrentStatusHint() != nullptr) box.hint = CurrentStatusHint();
      seen.push_back(box);
    };
  }

  // The width of the box showing `lines` under `title`, closed with Esc.
  int WidthOf(const char* title, const std::vector<const char*>& lines) {
    // Earlier captures are dropped, so afterwards `seen` describes this box alone.
    seen.clear();
    Steps({Capture(), Esc()});
    // The last argument is the index of the last line, not the count: three lines pass 2, an empty
    // list passes -1.
    MessageBox(0, title, lines, static_cast<int>(lines.size()) - 1);
    // -1 means that no step saw a box, and it cannot be mistaken for a real width.
    return seen.empty() ? -1 : seen[0].w;
  }

  // A text of exactly `pixels` in style 0 (from "M" and "i"), so a box gets an exact width.
  static std::string TextOfWidth(int pixels) {
    // Starts from m wide letters and adds narrow ones until the width is reached or passed; only
    // an exact hit is taken, otherwise one more M is tried. With no hit up to 39 Ms the result is
    // empty, so callers check for that before relying on the width.
    for (int m = 0; m < 40; ++m) {
      std::string text(static_cast<size_t>(m), 'M');
      while (TextWidth(0, text) < pixels) text += 'i';
      if (TextWidth(0, text) == pixels) return text;
    }
    return {};
  }

  void HogHeap() {
    // Takes the largest single block there is, so a later request of that size or more fails until
    // TearDown.
    const size_t size = vpc::MaxAvail();
    void* block = vpc::GetMem(size);
    ASSERT_NE(block, nullptr);
    // Recorded only after the null check, so TearDown has no null block to free.
    hogs_.push_back(block);
    hog_sizes_.push_back(size);
  }

  std::vector<SeenBox> seen;

 private:
  // Entry i of this vector and entry i of hog_sizes_ describe the same block; push to both
  // together.
  std::vector<void*> hogs_;
  std::vector<size_t> hog_sizes_;
};

// The room a line of `pixels` needs in a box: centred in T + 15, it reaches 7 beyond its width.
int BoxWidthForLine(int pixels) { return pixels + 7 + 15; }

TEST_F(MessageBoxTest, ShortLinesLeaveTheWidthOfTheBoldTitleAndTheCloseBox) {
  const char* title = "Informacja";
  // The title bar decides the width here: the bold title, both borders and the close box, less 7,
  // then the 15 that BoxWidthForLine adds too. The one-letter line is far too narrow to matter.
  const int expected = TextWidth(kStyleBold, title) + 2 * CurrentMetrics.border +
                       CurrentMetrics.close_box - 7 + 15;
  EXPECT_EQ(WidthOf(title, {"a", "", nullptr}), expected);
  ASSERT_EQ(seen.size(), 1u);
  // Three line heights: the empty line and the null one take up a row each, just as the line with
  // text does.
  EXPECT_EQ(seen[0].h, 3 * kBoxLineHeight + CurrentMetrics.button_height + 16);
}

TEST_F(MessageBoxTest, LinesWidenTheBoxByTheirMeasure) {
  const std::string line = "To jest dosyć długi wiersz komunikatu";
  const int plain = BoxWidthForLine(TextWidth(0, line));
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int width;
  };
  // The right-aligned case opens a box of its own while this table is being built, to learn the
  // width that "a" alone gives. Its second line is twice as long as the plain one, so it would
  // show at once if it were measured.
  const Case cases[] = {
      {"plain line", {line}, plain},
      {"bold line measured in the bold font", {"\\b" + line}, BoxWidthForLine(TextWidth(kStyleBold, line))},
      {"right-aligned line does not widen", {"a", "\\r" + line + line}, WidthOf("T", {"a"})},
      {"widest line wins", {"a", line, "b"}, plain},
  };
  for (const Case& c : cases) {
    std::vector<const char*> lines;
    // The pointers refer to the strings inside the case, which live through the WidthOf call.
    for (const std::string& l : c.lines) lines.push_back(l.c_str());
    EXPECT_EQ(WidthOf("T", lines), c.width) << c.name;
  }
}

TEST_F(MessageBoxTest, TwoButtonsInA200PixelBoxAre74WideWithEqualGaps) {
  // A line adds 7 + 15 = 22 pixels to its own width, so a text of 178 pixels makes a box of
  // exactly 200.
  const std::string line = TextOfWidth(200 - 22);
  ASSERT_FALSE(line.empty());
  const char* lines[] = {line.c_str()};
  ASSERT_EQ(WidthOf("T", {line.c_str()}), 200);
  // gap (200 - 2 * 74) / 3 = 17: button 1 covers x 17..90, button 2 x 108..181; y 29..48.
  struct Case {
    int x;
    uint8_t result;
  };
  // Both edges of each button are tried with the pixel just outside: 17 and 90 hit the first
  // button, 16 and 91 miss it. The second starts at 17 + 74 + 17 = 108, so 107 still lies in the
  // gap.
  for (const Case c : {Case{17, 1}, Case{90, 1}, Case{16, 0}, Case{91, 0}, Case{107, 0},
                       Case{108, 2}, Case{181, 2}, Case{182, 0}}) {
    std::vector<Step> steps;
    AddClick(steps, c.x, 38);
    // Closes the box when the click hit no button; the call then answers 0 and does not wait for
    // more input.
    steps.push_back(Esc());
    Steps(steps);
    EXPECT_EQ(MessageBoxEx(0, "T", lines, 0, YesNoButtons(), 1, nullptr), c.result) << "x " << c.x;
  }
}

TEST_F(MessageBoxTest, BoxIsAsWideAsItsButtonRowAndLeavesNothingBehind) {
  const char* lines[] = {"a"};
  const char* buttons[] = {"Zapisz wszystko", "Anuluj zmiany", "Pomoc"};
  // The buttons share one width: at least 50, and 10 more than the widest caption.
  int button_width = 50;
  for (const char* caption : buttons) button_width = std::max(button_width, TextWidth(0, caption) + 10);
  // Above the bottom bar, whose hint line the box changes.
  const auto before = At(0, 0, MaxX + 1, WorkMaxY);
  seen.clear();
  Steps({Capture(), Esc()});
  EXPECT_EQ(MessageBoxEx(0, "T", lines, 0, buttons, 2, nullptr), 0);
  ASSERT_EQ(seen.size(), 1u);
  // Three buttons stand between four gaps of at least 6 pixels. The line "a" and the title "T" are
  // too short to set the width.
  EXPECT_GE(seen[0].w, 3 * button_width + 4 * 6);
  EXPECT_TRUE(At(0, 0, MaxX + 1, WorkMaxY) == before) << "the closed box left pixels behind";
}

TEST_F(MessageBoxTest, HighByteOfTheFlagsGivesTheFirstFocus) {
  const char* lines[] = {"Czy zapisać?"};
  struct Case {
    uint16_t flags;
    uint8_t result;
  };
  // Enter answers with the focused button, so the result shows where the focus began. High bytes 0
  // and 1 both give the first button, 2 and 3 the next ones, and 9, beyond the three buttons, ends
  // on the last.
  for (const Case c : {Case{0x0000, 1}, Case{0x0100, 1}, Case{0x0200, 2}, Case{0x0300, 3},
                       Case{0x0900, 3}}) {
    const char* buttons[] = {"Tak", "Nie", "Anuluj"};
    Steps({Enter()});
    EXPECT_EQ(MessageBoxEx(c.flags, "Pytanie", lines, 0, buttons, 2, nullptr), c.result)
        << "flags " << std::hex << c.flags;
  }
}

TEST_F(MessageBoxTest, PressOnOneButtonAndReleaseOnAnotherChoosesNothing) {
  // The 200-pixel box: button 1 at x 17..90, button 2 at 108..181.
  const std::string line = TextOfWidth(178);
  const char* wide[] = {line.c_str()};
  // The capture runs only if the box is still open after the mismatched release. The second pair
  // presses and releases on the same button, which closes the box with 2, so no Esc is needed.
  Steps({Press(30, 38), Release(150, 38), Capture(), Press(150, 38), Release(150, 38)});
  EXPECT_EQ(MessageBoxEx(0, "T", wide, 0, YesNoButtons(), 1, nullptr), 2);
  ASSERT_EQ(seen.size(), 1u) << "the box stayed open after the release on the other button";
}

TEST_F(MessageBoxTest, EscAndTheCloseBoxAnswerZero) {
  const char* lines[] = {"Komunikat"};
  Steps({Esc()});
  EXPECT_EQ(MessageBox(0, "Uwaga", lines, 0), 0);
  // The close box lies at the window's corner + border + 2, 17 x 17.
  Steps({[this] {
           // The corner is known only once the box is open, so the click is worked out inside the
           // step. Adding 8 reaches the middle of the 17-pixel square.
           const int x = TopWindow->x1 + CurrentMetrics.border + 2 + 8;
           const int y = TopWindow->y1 + CurrentMetrics.border + 2 + 8;
           PressScreen(x, y)();
           // The release is scheduled one step later, so that the box meets the press and the
           // release as separate events.
           Later(kStepUs, ReleaseScreen(x, y));
         }});
  EXPECT_EQ(MessageBox(0, "Uwaga", lines, 0), 0);
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(MessageBoxTest, FlagBitZeroPlacesTheBoxAtThePointer) {
  const char* lines[] = {"Tutaj"};
  PointerAt(300, 200);
  Steps({Capture(), Esc()});
  MessageBox(kBoxAtPointer, "T", lines, 0);
  // The second box opens without the flag while the pointer stays where it was, so the centred
  // place can come only from the flags.
  Steps({Capture(), Esc()});
  MessageBox(0, "T", lines, 0);
  ASSERT_EQ(seen.size(), 2u);
  // The corner lies 17 pixels left of and above the pointer: 300 - 17 = 283 and 200 - 17 = 183.
  EXPECT_EQ(seen[0].x1, 283);
  EXPECT_EQ(seen[0].y1, 183);
  const int border = CurrentMetrics.border;
  EXPECT_EQ(seen[1].x1, (MaxX - seen[1].w - 2 * border - 4) / 2 - 1);
  EXPECT_EQ(seen[1].y1, (MaxY - seen[1].h - 2 * border - CurrentMetrics.title_height - 4) / 2 - 2);
}

TEST_F(MessageBoxTest, ErrorBoxShowsTheFileNameInLowerCaseWithItsBackslashes) {
  // "\r" and "\b" in a path are not markup: the name keeps them, and the box is wide enough.
  const std::string name = "C:\\RAPORTY\\BILANS\\ZESTAWIENIE_ROCZNE_2000.TXT";
  const std::string shown = "c:\\raporty\\bilans\\zestawienie_roczne_2000.txt";
  std::vector<std::string> region;
  Steps({Capture(),
         [&] {
           // The name is the second line of the box, hence one line height down. Screen turns the
           // client position into screen coordinates, which At expects.
           const ScreenPoint at = Screen(6, kBoxLineHeight + 6);
           region = At(at.x, at.y, TextWidth(0, shown) + 2, 15);
         },
         Esc()});
  ErrorBox(DialogText(StandardText::kFileOpenError), name.c_str());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, Cp("Błąd"));
  EXPECT_GE(seen[0].w, 6 + TextWidth(0, shown));
  EXPECT_EQ(name, "C:\\RAPORTY\\BILANS\\ZESTAWIENIE_ROCZNE_2000.TXT") << "the caller's name changed";

  // The same text drawn plainly on the face colour looks the same.
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  // The box has closed by now, so its pixels come from `region`. Laying the face colour under the
  // reference text leaves the glyphs as the only possible difference.
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(0, 0, 400, 40);
  DrawText(0, 10, 10, shown);
  EXPECT_EQ(At(10, 10, TextWidth(0, shown) + 2, 15), region);
}

TEST_F(MessageBoxTest, TheBoxSuspendsTheHooksAndPutsBackTheHintAndTextDefaults) {
  // Static, because the hooks are lambdas without captures and can reach only such variables. They
  // are set to 0 again below in case the test runs more than once in a process.
  static int ticks = 0;
  static int idles = 0;
  ticks = 0;
  idles = 0;
  HookRoutine tick_hook = [] { ++ticks; };
  HookRoutine idle_hook = [] { ++idles; };
  TickHook = tick_hook;
  IdleHook = idle_hook;
  DefaultStyle = 4;
  DefaultAlign = kAlignLeft;
  static const std::string hint = "~F1 Pomoc";
  SetStatusHint(hint.c_str());

  int ticks_inside = -1;
  int idles_inside = -1;
  const char* lines[] = {"Czekam"};
  // The counts are read in a step inside the box, not before the call, so hook runs before the box
  // took over do not matter. The empty steps that follow keep the box waiting long enough for a
  // hook still in place to show itself.
  Steps({Capture(), [&] {
           ticks_inside = ticks;
           idles_inside = idles;
         },
         [] {}, [] {}, [] {}, [] {}, [] {}, Esc()});
  MessageBox(0, "T", lines, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hint, Cp("~Esc Wyjście"));
  EXPECT_EQ(ticks, ticks_inside) << "the tick hook ran while the box waited";
  EXPECT_EQ(idles, idles_inside) << "the idle hook ran while the box waited";
  // The hooks must be the same routines again, not merely set to something.
  EXPECT_EQ(TickHook, tick_hook);
  EXPECT_EQ(IdleHook, idle_hook);
  EXPECT_EQ(DefaultStyle, 4);
  EXPECT_EQ(DefaultAlign, kAlignLeft);
  EXPECT_STREQ(CurrentStatusHint(), hint.c_str());
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(MessageBoxTest, BoxThatCannotOpenAnswersZeroAndLeavesTheStateAsItWas) {
  static const std::string hint = "~F1 Pomoc";
  SetStatusHint(hint.c_str());
  // With the largest heap block taken the box cannot get its memory. No steps are queued, since
  // the call has to return without waiting for input.
  HogHeap();
  const char* lines[] = {"Brak miejsca"};
  EXPECT_EQ(MessageBox(0, "T", lines, 0), 0);
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(DefaultStyle, 4);
  EXPECT_EQ(DefaultAlign, kAlignLeft);
  EXPECT_STREQ(CurrentStatusHint(), hint.c_str());
}

// A picture file of w x h in the GetImage layout: colour (x / 8 + y) mod 16.
std::string PictureFile(int w, int h) {
  // Each plane of a row fills whole bytes, so the width is rounded up to a multiple of 8.
  const int row_bytes = (w + 7) / 8;
  std::string file;
  // The header holds width - 1 and then height - 1, each as 16 bits with the low byte first: 64 x
  // 32 gives 63, 0, 31, 0.
  file += static_cast<char>((w - 1) & 0xFF);
  file += static_cast<char>((w - 1) >> 8);
  file += static_cast<char>((h - 1) & 0xFF);
  file += static_cast<char>((h - 1) >> 8);
  for (int y = 0; y < h; ++y) {
    // A row is stored as four planes, the highest colour bit first.
    for (int plane = 3; plane >= 0; --plane) {
      for (int b = 0; b < row_bytes; ++b) {
        // One byte covers eight pixels of one colour, so b stands for x / 8. For b = 2 and y = 3
        // the colour is 5, binary 0101, and the planes get 00, FF, 00, FF.
        const int colour = (b + y) % 16;
        file += static_cast<char>((colour >> plane) & 1 ? 0xFF : 0x00);
      }
    }
  }
  // Two closing bytes belong to the layout, so a 64 x 32 picture takes 4 + 4 * 8 * 32 + 2 = 1030
  // bytes.
  file += std::string(2, '\0');
  return file;
}

TEST_F(MessageBoxTest, PictureFormIsAsLargeAsThePictureAndShowsIt) {
  const std::string picture = PictureFile(64, 32);
  vpc::testing::WriteHostFile(HostPath("WERTOLAN/OBRAZ.BIN"), picture);
  bool shows = false;
  Steps({Capture(),
         [&] {
           const ScreenPoint at = Screen(0, 0);
           shows = ShowsPicture(at.x, at.y,
                                {reinterpret_cast<const uint8_t*>(picture.data()), picture.size()});
         },
         // The button: 50 wide, (64 - 50) / 2 = 7 from the left, y = 60 - 20 - 4 = 36.
         Press(8, 37), Release(8, 37)});
  // No lines are passed, hence the last index -1; the picture alone gives the width. The press at
  // (8, 37) lies one pixel inside the button's corner at (7, 36).
  EXPECT_EQ(MessageBoxEx(0, "Obraz", {}, -1, OkButtons(), 0, "C:\\WERTOLAN\\OBRAZ.BIN"), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].w, 64);
  EXPECT_EQ(seen[0].h, 32 + CurrentMetrics.button_height + 8);
  EXPECT_TRUE(shows);
}

TEST_F(MessageBoxTest, UnreadablePictureIsReportedThenTheBoxOpensWithABeep) {
  // One call opens two boxes in turn, first the error and then the box itself, so the steps hold a
  // capture and an Esc for each.
  Steps({Capture(), Esc(), Capture(), Esc()});
  std::vector<int> tones;
  tones = TonesDuring([] { MessageBoxEx(0, "Obraz", {}, -1, OkButtons(), 0, "C:\\WERTOLAN\\BRAK.BIN"); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, Cp("Błąd"));
  EXPECT_EQ(seen[1].title, "Obraz");
  // The beep is recognised by a tone of 700 among those recorded during the call; other tones may
  // occur as well.
  EXPECT_NE(std::find(tones.begin(), tones.end(), 700), tones.end());
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(MessageBoxTest, StandardTextsAreInCodePage852) {
  EXPECT_EQ(std::string(DialogText(StandardText::kErrorTitle)), Cp("Błąd"));
  EXPECT_EQ(std::string(DialogText(StandardText::kFileOpenError)), Cp("Błąd otwarcia pliku:"));
  EXPECT_EQ(std::string(DialogText(StandardText::kNoMemory)), Cp("Brak pamięci"));
  EXPECT_EQ(std::string(DialogText(StandardText::kWarning)), "Uwaga");
  ASSERT_EQ(YesNoButtons().size(), 2u);
  EXPECT_STREQ(YesNoButtons()[1], "Nie");
  ASSERT_EQ(OkButtons().size(), 1u);
  EXPECT_STREQ(OkButtons()[0], "OK");
}

}  // namespace
