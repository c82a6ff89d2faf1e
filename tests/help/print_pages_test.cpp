// Printing from the help viewer: a picture page from its print menu, and a text page's
// "print all pages", each page a job of its own, which ends at the first page that fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/printout/printout_renderer.h"
#include "help/help.h"
#include "help/help_fixture.h"
#include "help/print_settings.h"
#include "help/printer_output.h"
#include "help/printing.h"
#include "help/printing_fixture.h"

namespace help_testing {
namespace {

using Bytes = std::vector<uint8_t>;

class PrintPagesTest : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    ResetPrinting(printer);
    WriteText("WERTOLAN/SYSDIR/PrnBin.men", {"Drukuj rysunek", "Ustawienia drukarki"});
    WriteText("WERTOLAN/SYSDIR/PrnHyp.men",
              {"Drukuj wszystkie strony", "Drukuj widoczną stronę", "Ustawienia drukarki"});
  }

  // A text document of three pages (19 lines a page) with the print button at the page's foot.
  std::string WriteThreePages() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 50; ++i) lines.push_back("Wiersz " + std::to_string(i) + " tekstu do druku");
    WriteText("WERTOLAN/DLUGI.HYP", lines);
    return Doc("dlugi.hyp");
  }
  void ClickPrintOnTextPage() { ClickClient(66, TopWindow->h - 31 + 19); }

  // The steps: the print button, the printer test box closed, item 1 of the print menu, and
  // the page closed.
  std::vector<Step> PrintFirstItem(std::function<void()> click) {
    return {WhenDepth(1, std::move(click)), WhenDepth(2, [&] { Press(vpc::scan::kEnter, 13); }),
            WhenDepth(1, [&] { Press(vpc::scan::kEnter, 13); }), WhenDepth(1, [&] { Esc(); })};
  }

  static int Count(const Bytes& bytes, const Bytes& what) {
    int n = 0;
    for (size_t i = 0; i + what.size() <= bytes.size(); ++i) {
      n += std::equal(what.begin(), what.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i)) ? 1 : 0;
    }
    return n;
  }

  vpc::Printer& printer = machine.Add(std::make_unique<vpc::Printer>(machine));
};

const Bytes kGenericJobStart = {0x1B, 0x40, 0x1B, 0x33, 0x18, 0x1B, 0x6C, 0x0A};

TEST_F(PrintPagesTest, APicturePrintsWholeFromItsPrintMenu) {
  WritePicture("WERTOLAN/RYS.BIN", 160, 60, 9);
  SetPrintedColourSet(1 << 9);
  EXPECT_TRUE(Play(PrintFirstItem([&] { ClickClient(66, 60 + 6 + 10); }),
                   [&] { ShowDocument(kCentred, kCentred, 0, "Rysunek", Doc("rys.bin").c_str()); }));
  const std::vector<printout::PrintoutPage> pages = printout::RenderPrintout(printer.captured());
  ASSERT_EQ(pages.size(), 1u);
  // Epson FX, half the printable width: 426 dot columns; 60 / 160 of it in rows: 192.
  EXPECT_EQ(pages[0].dot_count, 426 * 192);
}

TEST_F(PrintPagesTest, AllPagesGoOutAsOneJobEachWithTheFormFeedAfterTheLast) {
  const std::string path = WriteThreePages();
  CurrentPrintSettings.kind = kPrinterGeneric;
  EXPECT_TRUE(Play(PrintFirstItem([&] { ClickPrintOnTextPage(); }),
                   [&] { TextPage(kCentred, kCentred, 0, "Strona", path.c_str()); }));
  const Bytes& out = printer.captured();
  EXPECT_EQ(Count(out, kGenericJobStart), 3);
  EXPECT_EQ(Count(out, {0x1B, 0x40, 0x0C}), 1);
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(Bytes(out.end() - 3, out.end()), (Bytes{0x1B, 0x40, 0x0C}));
  EXPECT_EQ(printout::RenderPrintout(out).size(), 1u);  // one sheet: the pages run on
}

TEST_F(PrintPagesTest, AllPagesEndAtTheFirstPageThatFails) {
  const std::string path = WriteThreePages();
  CurrentPrintSettings.kind = kPrinterGeneric;
  // Page 1 is about 12 000 bytes; the printer fails once inside page 2 and is ready again
  // right after, so only the failed job's result can stop page 3.
  Bytes taken;
  printer.Attach(std::make_unique<FailingSink>(15000, taken, true, [&] {
    machine.scheduler().Schedule(machine.now_us(), [&] { printer.Initialize(); });
  }));
  EXPECT_TRUE(Play(PrintFirstItem([&] { ClickPrintOnTextPage(); }),
                   [&] { TextPage(kCentred, kCentred, 0, "Strona", path.c_str()); }));
  EXPECT_EQ(Count(taken, kGenericJobStart), 2);
  EXPECT_LE(taken.size(), 15000u);
  EXPECT_EQ(Depth(), 0);
}

}  // namespace
}  // namespace help_testing
