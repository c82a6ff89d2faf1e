// Menus from list files: the separator, captions and values, the short form, and files that
// cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/cp852.h"
#include "platform/dos/dos_fixture.h"
#include "platform/input/scan_codes.h"
#include "ui/dialog_fixture.h"
#include "ui/dialogs.h"

namespace {

using ui_testing::DialogTest;
using vpc::testing::WriteHostFile;
namespace scan = vpc::scan;

constexpr char kMenuPath[] = "C:\\WERTOLAN\\LISTA.MEN";

class MenuFileTest : public DialogTest {
 protected:
  void WriteMenu(const std::string& content) { WriteHostFile(HostPath("WERTOLAN/LISTA.MEN"), content); }
  // Chooses item `item` with the keys (Down item - 1 times, Enter).
  void ChooseWithKeys(int item) {
    // The menu call blocks until a choice is made, so the keys are queued before it and run while
    // the menu is open.
    std::vector<Step> steps;
    // The focus starts on item 1: item 3 takes two Downs, item 1 none.
    for (int i = 1; i < item; ++i) steps.push_back(Key(scan::kDown));
    steps.push_back(Enter());
    Steps(steps);
  }
};

TEST_F(MenuFileTest, ChosenItemGivesTheLineItStandsOnCountingTheSeparator) {
  WriteMenu("Pierwszy|a.hyp\r\nDrugi|b.hyp\r\n-\r\nTrzeci|c.hyp\r\nCzwarty|d.hyp\r\n");
  struct Case {
    int item;
    const char* text;
    const char* value;
  };
  for (const Case c : {Case{1, "Pierwszy", "a.hyp"}, Case{2, "Drugi", "b.hyp"},
                       Case{3, "Trzeci", "c.hyp"}, Case{4, "Czwarty", "d.hyp"}}) {
    ChooseWithKeys(c.item);
    // Filled beforehand, so a string the call left untouched would show up.
    std::string text = "old";
    std::string value = "old";
    EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, kMenuPath, &text, &value), c.item);
    EXPECT_EQ(text, c.text) << "item " << c.item;
    EXPECT_EQ(value, c.value) << "item " << c.item;
  }
}

TEST_F(MenuFileTest, WithoutAWishForValuesTheWholeLineIsTheText) {
  WriteMenu("Drukuj|druk\r\nUstaw\r\n");
  ChooseWithKeys(1);
  std::string text;
  // A null value pointer turns the splitting off, and the "|" stays in the text.
  EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, kMenuPath, &text, nullptr), 1);
  EXPECT_EQ(text, "Drukuj|druk");

  // A line without "|" has an empty value; only the first "|" splits.
  WriteMenu("Ustaw\r\nA|b|c\r\n");
  std::string value = "old";
  ChooseWithKeys(1);
  EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, kMenuPath, &text, &value), 1);
  EXPECT_EQ(value, "");
  ChooseWithKeys(2);
  EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, kMenuPath, &text, &value), 2);
  EXPECT_EQ(text, "A");
  EXPECT_EQ(value, "b|c");
}

TEST_F(MenuFileTest, CancelledMenuEmptiesTextAndValue) {
  WriteMenu("Jeden|1\r\nDwa|2\r\n");
  // Esc makes the call return 0, and both strings must then be emptied rather than keep "old".
  Steps({Esc()});
  std::string text = "old";
  std::string value = "old";
  EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, kMenuPath, &text, &value), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, "");
}

TEST_F(MenuFileTest, ShortFormOpensAnUntitledMenuAtThePointer) {
  WriteMenu("Zamknij\r\nPomoc\r\n");
  PointerAt(300, 200);
  ScreenPoint origin;
  // The origin is taken in a step, while the menu is open. It lies one pixel right of and below
  // the pointer: 300, 200 gives 301, 201.
  Steps({[&] { origin = Screen(0, 0); }, Key(scan::kDown), Enter()});
  EXPECT_EQ(MenuFromFile(kMenuPath), 2);
  EXPECT_EQ(origin.x, 301);
  EXPECT_EQ(origin.y, 201);
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(MenuFileTest, TitledFormOpensAWindow) {
  WriteMenu("Jeden\r\n");
  std::string title;
  // The title is copied while the window exists, since it is gone once the call returns. Both
  // result pointers may be null, as the call below shows.
  Steps({[&] { title = TopWindow != nullptr ? TopWindow->title : ""; }, Enter()});
  EXPECT_EQ(MenuFromFile(kMenuTitled | kMenuAtPoint, 50, 50, "Lista", kMenuPath, nullptr, nullptr), 1);
  EXPECT_EQ(title, "Lista");
}

TEST_F(MenuFileTest, UnreadableFileIsReportedWithItsName) {
  std::string title;
  // The first step sees the error box, and Esc closes it; the call then returns 0, as for a
  // cancelled menu, with the text emptied.
  Steps({[&] {
           if (TopWindow != nullptr) title = TopWindow->title;
         },
         Esc()});
  std::string text = "old";
  EXPECT_EQ(MenuFromFile(kMenuAtPoint, 50, 50, nullptr, "C:\\WERTOLAN\\BRAK.MEN", &text, nullptr), 0);
  EXPECT_EQ(title, codepage::Utf8ToCp852("Błąd"));
  EXPECT_EQ(text, "");
  EXPECT_EQ(TopWindow, nullptr);
}

}  // namespace
