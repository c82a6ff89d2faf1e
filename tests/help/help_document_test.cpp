// Opening documents: the kind by extension, picture pages, menu documents, the unknown
// extension, and the limits on nesting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help.h"
#include "help/help_fixture.h"
#include "ui/dialogs.h"

namespace help_testing {
namespace {

// Checks how document paths are classified and split, and what ShowDocument and OpenHelpDocument
// put on the screen. The document tests write their files to C:, then give Play a list of steps
// and a body that opens the document and blocks until it is closed. Polls during that body run the
// steps, which copy what they see into captured locals and close the windows. A window that no
// step closes stalls the script and fails the test. Play does not reset max_depth_ or
// error_beeps_, so they cover the whole test.
struct KindCase {
  const char* path;
  DocumentKind kind;
};

class DocumentKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(DocumentKindTest, ComesFromTheExtension) {
  EXPECT_EQ(DocumentKindOf(GetParam().path), GetParam().kind) << GetParam().path;
}

// A dot in a directory name (c:\dane.hyp\plik) gives no extension, and a drive prefix without a
// backslash does not get in the way. Upper-case .HYP is unknown, so the tests below pass
// lower-case extensions to Doc although the host files have upper-case names.
INSTANTIATE_TEST_SUITE_P(
    Paths, DocumentKindTest,
    ::testing::Values(KindCase{"c:\\wertolan\\kalk\\KalkKey.bin", DocumentKind::kPicture},
                      KindCase{"c:\\wertolan\\info.hyp", DocumentKind::kHypertext},
                      KindCase{"notatka.txt", DocumentKind::kText},
                      KindCase{"c:\\wertolan\\spis.men", DocumentKind::kMenu},
                      KindCase{"c:\\wertolan\\opis.doc", DocumentKind::kUnknown},
                      KindCase{"c:\\wertolan\\INFO.HYP", DocumentKind::kUnknown},  // exact
                      KindCase{"c:\\dane.hyp\\plik", DocumentKind::kUnknown},
                      KindCase{"c:plik.bin", DocumentKind::kPicture},
                      KindCase{"c:\\wertolan\\", DocumentKind::kUnknown}));

// The extension starts at the last dot, so help.graf.hyp splits into help.graf and .hyp. The
// directory keeps its final backslash or colon, so joining the three parts gives the path back.
TEST(SplitDocumentPathTest, KeepsTheDirectoryWithItsBackslash) {
  const DocumentPath parts = SplitDocumentPath("c:\\wertolan\\kresjun\\help.graf.hyp");
  EXPECT_EQ(parts.directory, "c:\\wertolan\\kresjun\\");
  EXPECT_EQ(parts.name, "help.graf");
  EXPECT_EQ(parts.extension, ".hyp");
  EXPECT_EQ(SplitDocumentPath("a:x.men").directory, "a:");
  EXPECT_EQ(SplitDocumentPath("x").extension, "");
}

class HelpDocumentTest : public HelpTest {};

// window_height is the client height: the picture's own height, plus 28 when there is a button row
// (30 + 28 = 58).
struct PictureCase {
  int width;
  int height;
  int window_height;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from HelpTest.
class PicturePageTest : public HelpDocumentTest,
                        public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PicturePageTest, HasButtonsOnlyWhenWideEnough) {
  const PictureCase& c = GetParam();
  WritePicture("WERTOLAN/RYS.BIN", c.width, c.height, 9);
  int w = 0;
  int h = 0;
  int below = -1;
  EXPECT_TRUE(
      Play({WhenDepth(1,
                      [&] {
                        w = TopWindow->w;
                        h = TopWindow->h;
                        // Skips three rows under the picture and counts what is not the face
                        // colour in the rest: for 118 x 30 in a window 58 high, rows 33 to 57.
                        if (h > c.height)
                          below = CountNot(kColourFace, 0, c.height + 3, w, h - c.height - 3);
                        Esc();
                      })},
           [&] { ShowDocument(kCentred, kCentred, 0, "Rysunek", Doc("rys.bin").c_str()); }));
  EXPECT_EQ(w, c.width);
  EXPECT_EQ(h, c.window_height);
  if (c.window_height > c.height) {
    EXPECT_GT(below, 100);  // the button row
  }
  EXPECT_EQ(Depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PicturePageTest,
                         ::testing::Values(PictureCase{100, 40, 40}, PictureCase{117, 30, 30},
                                           PictureCase{118, 30, 58}, PictureCase{200, 80, 108}));

TEST_F(HelpDocumentTest, NarrowPictureClosesFromTheRightButtonMenu) {
  WritePicture("WERTOLAN/MALY.BIN", 100, 40, 9);
  // Enter takes the menu's first item, and both standard menus written by the fixture begin with
  // Zamknij. The menu is not a window, so the second step cannot wait for a depth and uses Then.
  EXPECT_TRUE(Play({WhenDepth(1, [&] { ClickClient(50, 20, vpc::MouseDriver::kRightButton); }),
                    Then([&] { Press(vpc::scan::kEnter, 13); })},
                   [&] { ShowDocument(kCentred, kCentred, 0, "Maly", Doc("maly.bin").c_str()); }));
  EXPECT_EQ(Depth(), 0);
}

// Without a printer on line the print button shows the printer test first; printing the
// picture then sends nothing.
TEST_F(HelpDocumentTest, PrintMenuWithoutAPrinterShowsThePrinterTest) {
  WriteText("WERTOLAN/SYSDIR/PrnBin.men", {"Drukuj", "-", "Ustawienia"});
  WritePicture("WERTOLAN/RYS.BIN", 160, 60, 9);
  std::string box_title;
  // 60 is the picture's height, so the click lands 16 pixels below it, in the button row. Once
  // Enter closes the test box the depth is 1 again, and the next Enter goes to the print menu,
  // which Depth() does not count.
  EXPECT_TRUE(Play({WhenDepth(1, [&] { ClickClient(66, 60 + 6 + 10); }),
                    WhenDepth(2,
                              [&] {
                                box_title = TopTitle();
                                Press(vpc::scan::kEnter, 13);
                              }),
                    WhenDepth(1, [&] { Press(vpc::scan::kEnter, 13); }), WhenDepth(1, [&] { Esc(); })},
                   [&] { ShowDocument(kCentred, kCentred, 0, "Rysunek", Doc("rys.bin").c_str()); }));
  EXPECT_EQ(box_title, "Test drukarki");
  EXPECT_EQ(max_depth_, 2);
  EXPECT_EQ(Depth(), 0);
}

TEST_F(HelpDocumentTest, MissingPictureOpensNoWindow) {
  std::string title;
  // The error box is the one window expected. Had a page followed it, no step would be left to
  // close it and Play would return false.
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                title = TopTitle();
                                Esc();
                              })},
                   [&] { ShowDocument(kCentred, kCentred, 0, "Brak", Doc("brak.bin").c_str()); }));
  EXPECT_EQ(title, "Błąd");
  EXPECT_EQ(max_depth_, 1);
}

// A header that claims a picture larger than the screen (FF FF FF FF: 65536 x 65536) opens no
// window: its width would wrap to 0 in the window's 16-bit size.
TEST_F(HelpDocumentTest, APictureLargerThanTheScreenIsReportedAsDamaged) {
  // The second header is 0x027F + 1 = 640 wide and 15 + 1 = 16 high, but the file ends after six
  // bytes, far short of the 80 * 4 * 16 = 5120 bytes of pixels. The explicit length 6 keeps the
  // zero bytes in the string.
  for (const std::string& header : {std::string(6, '\xff'), std::string("\x7f\x02\x0f\x00\x00\x00", 6)}) {
    vpc::testing::WriteHostFile(HostPath("WERTOLAN/ZLY.BIN"), header);
    const std::vector<std::string> before = At(0, 0, 640, 454);
    std::string title;
    EXPECT_TRUE(Play({WhenDepth(1,
                                [&] {
                                  title = TopTitle();
                                  Esc();
                                })},
                     [&] { ShowDocument(kCentred, kCentred, 0, "Zły", Doc("zly.bin").c_str()); }));
    EXPECT_EQ(title, "Błąd");
    EXPECT_EQ(max_depth_, 1);
    EXPECT_EQ(Depth(), 0);
    EXPECT_EQ(At(0, 0, 640, 454), before) << "nothing is left on the screen";
  }
}

TEST_F(HelpDocumentTest, MenuItemOpensItsDocumentTitledWithTheItem) {
  // The items' files are found beside the menu, in POMOC. One Down from Pierwszy passes over the
  // separator to Drugi; the width of 150 tells p2.bin from p1.bin with its 120.
  WriteText("WERTOLAN/POMOC/SPIS.MEN", {"Pierwszy|p1.bin", "-", "Drugi|p2.bin", "Trzeci|p3.bin"});
  WritePicture("WERTOLAN/POMOC/P1.BIN", 120, 40, 9);
  WritePicture("WERTOLAN/POMOC/P2.BIN", 150, 50, 10);
  std::string title;
  int width = 0;
  EXPECT_TRUE(Play({Then([&] { Press(vpc::scan::kDown); }),  // the popup is not a window
                    Then([&] { Press(vpc::scan::kEnter, 13); }),
                    WhenDepth(1,
                              [&] {
                                title = TopTitle();
                                width = TopWindow->w;
                                Esc();
                              })},
                   [&] { OpenHelpDocument(100, 100, 0, "Spis", Doc("POMOC\\spis.men").c_str()); }));
  EXPECT_EQ(title, "Drugi");
  EXPECT_EQ(width, 150);
  EXPECT_EQ(HelpNesting, 0);
}

TEST_F(HelpDocumentTest, UnknownExtensionReportsThenShowsTheTextPage) {
  WriteText("WERTOLAN/NOTATKA.DOC", {"Zwykly tekst", "w pliku .doc"});
  const std::string path = Doc("notatka.doc");
  std::vector<std::string> box;
  std::string box_title, page_title;
  int page_width = 0;
  // The box and the page are both seen at depth 1, so the second step also waits for the page's
  // title; by depth alone it could act on the box while that is still closing.
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                box_title = TopTitle();
                                box = Client(0, 0, TopWindow->w, TopWindow->h);
                                Esc();
                              }),
                    {[] { return Depth() == 1 && TopTitle() == "Notatka"; },
                     [&] {
                       page_title = TopTitle();
                       page_width = TopWindow->w;
                       Esc();
                     }}},
                   [&] { ShowDocument(kCentred, kCentred, 0, "Notatka", path.c_str()); }));
  EXPECT_EQ(box_title, "Błąd");
  EXPECT_EQ(page_title, "Notatka");
  EXPECT_EQ(page_width, 380);

  // The box was the file error box with the path.
  std::vector<std::string> expected;
  // Opens the same box directly and compares pixels, since other errors share the title Błąd. The
  // open-error box with the same path must differ, which shows that the comparison can tell the
  // texts apart.
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                expected = Client(0, 0, TopWindow->w, TopWindow->h);
                                Esc();
                              })},
                   [&] { ErrorBox(DialogText(StandardText::kFileError), path.c_str()); }));
  EXPECT_EQ(box, expected);
  std::vector<std::string> open_error;
  EXPECT_TRUE(Play({WhenDepth(1,
                              [&] {
                                open_error = Client(0, 0, TopWindow->w, TopWindow->h);
                                Esc();
                              })},
                   [&] { ErrorBox(DialogText(StandardText::kFileOpenError), path.c_str()); }));
  EXPECT_NE(box, open_error);
}

class NestingTest : public HelpDocumentTest {
 protected:
  void SetUp() override {
    HelpDocumentTest::SetUp();
    for (char n : {'0', '1', '2'}) {
      // These pages are 160 x 60 like TEMAT.BIN, wide enough for buttons, so WhatIsThisButton
      // finds its button on either page.
      WritePicture(std::string("WERTOLAN/WERTOLAN/EWT") + n + ".BIN", 160, 60, 11);
    }
    WritePicture("WERTOLAN/TEMAT.BIN", 160, 60, 9);
  }
  // The "Co to jest?" button of a 60-pixel-high picture page.
  void WhatIsThisButton() { ClickClient(108, 60 + 6 + 10); }
};

TEST_F(NestingTest, TheNinthNestedHelpCallOnlyBeeps) {
  // Temat is the seventh call, its button makes the eighth, and the button there is refused, so
  // two windows are the most that open. HelpDepth must come back to 6, not 0.
  HelpDepth = 6;  // six help calls already in progress
  std::string second_title;
  int beeps_at_eighth = -1;
  EXPECT_TRUE(
      Play({WhenDepth(1, [&] { WhatIsThisButton(); }),  // the eighth call opens
            WhenDepth(2,
                      [&] {
                        second_title = TopTitle();
                        beeps_at_eighth = error_beeps_;
                        WhatIsThisButton();  // the ninth only beeps
                      }),
            WhenBeeps(1, [&] { Esc(); }), WhenDepth(1, [&] { Esc(); })},
           [&] { OpenHelpDocument(kCentred, kCentred, 0, "Temat", Doc("temat.bin").c_str()); }));
  EXPECT_EQ(second_title, "Informacja");
  EXPECT_EQ(beeps_at_eighth, 0);
  EXPECT_EQ(error_beeps_, 1);
  EXPECT_EQ(max_depth_, 2);
  EXPECT_EQ(HelpDepth, 6);
}

TEST_F(NestingTest, ACycleOfLinksStopsAtTheNestingLimit) {
  WriteText("WERTOLAN/PETLA.HYP", {"Zobacz $hyp'petla.hyp' teraz"});
  auto click_link = [this] { ClickClient(54, 11); };
  std::vector<Step> steps;
  for (int depth = 1; depth <= kHelpMaxNesting; ++depth)
    steps.push_back(WhenDepth(depth, click_link));
  // Does nothing but wait until the beep has sounded and ended, so that the first Esc cannot
  // overtake the last click.
  steps.push_back(WhenBeeps(1, [] {}));
  for (int depth = kHelpMaxNesting; depth >= 1; --depth) {
    steps.push_back(WhenDepth(depth, [this] { Esc(); }));
  }
  EXPECT_TRUE(Play(std::move(steps), [&] {
    OpenHelpDocument(kCentred, kCentred, 0, "Petla", Doc("petla.hyp").c_str());
  }));
  EXPECT_EQ(max_depth_, kHelpMaxNesting);
  EXPECT_EQ(error_beeps_, 1);
  EXPECT_EQ(HelpNesting, 0);
  EXPECT_EQ(HelpDepth, 0);
}

}  // namespace
}  // namespace help_testing
