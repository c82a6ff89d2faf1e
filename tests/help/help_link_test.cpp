// Link parsing of text-page lines.

#include "help/help_link.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LinkCase {
  const char* name;
  std::string line;
  std::string text;
  LinkKind kind;
  std::string target;
  int column;
};

class ParseHelpLineTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ParseHelpLineTest, FindsTheLinkAndLeavesRoomForItsIcon) {
  const LinkCase& c = GetParam();
  PageSlot slot;
  ParseHelpLine(c.line, slot);
  EXPECT_EQ(std::string(slot.text.data()), c.text);
  EXPECT_EQ(slot.link.kind, c.kind);
  EXPECT_EQ(std::string(slot.link.target.data()), c.target);
  EXPECT_EQ(slot.link.column, c.column);
}

const std::string k140(140, 'x');

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseHelpLineTest,
    ::testing::Values(
        LinkCase{"TextLinkAtColumn8", "Zobacz $hyp'inny.hyp' teraz", "Zobacz    teraz",
                 LinkKind::kPage, "inny.hyp", 8},
        LinkCase{"PictureLink", "$bin'rys.bin' Rysunek", "   Rysunek", LinkKind::kPicture,
                 "rys.bin", 1},
        LinkCase{"MenuLink", "Spis $men'spis.men'", "Spis   ", LinkKind::kMenu, "spis.men", 6},
        // $bin is looked for first, wherever it stands; the other marker stays as text.
        LinkCase{"FirstMarkerOfTheListWins", "$men'a.men' i $bin'b.bin'", "$men'a.men' i   ",
                 LinkKind::kPicture, "b.bin", 15},
        // Markup before the marker takes no column; the emphasis and colour stay in the text.
        LinkCase{"ColumnCountsVisibleText", "\\4~Uwaga: $hyp'u.hyp'",
                 "\\4~Uwaga:   ", LinkKind::kPage, "u.hyp", 8},
        LinkCase{"AnyOpeningCharacter", "Tu $hyp\"t.txt' koniec", "Tu    koniec", LinkKind::kPage,
                 "t.txt", 4},
        LinkCase{"NoClosingApostrophe", "Zobacz $hyp'inny.hyp", "Zobacz   ", LinkKind::kPage,
                 "inny.hyp", 8},
        // The whole target leaves the text; 31 characters of it are kept.
        LinkCase{"LongTargetIsCut", "A $hyp'" + std::string(40, 'n') + "' B", "A    B",
                 LinkKind::kPage, std::string(31, 'n'), 3},
        LinkCase{"TabBecomesBlank", "Kolumna\t2\x01", "Kolumna 2 ", LinkKind::kNone, "", 0},
        LinkCase{"LongLineIsCutTo105", std::string(150, 'a'), std::string(105, 'a'),
                 LinkKind::kNone, "", 0},
        // Only 140 characters of a line are read: a marker beyond them is not seen.
        LinkCase{"MarkerBeyondTheReadLength", k140 + "$hyp'a.hyp'", k140.substr(0, 105),
                 LinkKind::kNone, "", 0},
        LinkCase{"PlainLine", "Zwykły tekst", "Zwykły tekst", LinkKind::kNone, "", 0},
        LinkCase{"EmptyLine", "", "", LinkKind::kNone, "", 0}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
