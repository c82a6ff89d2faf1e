// The windows of the best-ten list: the name question of each game, the list with
// "Kasuj listę", and the offer of a place that only changes the list once the name is known.
#include "games/best_ten_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/program_heap.h"
#include "ui/dialog_fixture.h"

namespace {

using ui_testing::DialogTest;

// Places in the name question's client area.
constexpr int kEntryX = 15 + 60;
constexpr int kEntryY = 40 + 6;
constexpr int kCancelX = 153 + 30;
constexpr int kCancelY = 41 + 10;
// "Kasuj listę" and "Zamknij" in the list's client area.
constexpr int kClearX = 70 + 30;
constexpr int kCloseX = 5 + 30;
constexpr int kListButtonY = 161 + 10;

class BestTenDialogsTest : public DialogTest {
 protected:
  std::string Ask(const NameQuestion& question, std::vector<Step> steps) {
    Steps(std::move(steps));
    const std::string name = AskPlayerName(question);
    EXPECT_EQ(TopWindow, nullptr);
    return name;
  }
  static BestTenList ListOf(const std::vector<uint16_t>& scores) {
    BestTenList list;
    for (size_t i = 0; i < scores.size(); ++i) {
      list.slots[i].score = scores[i];
      SetEntryName(list.slots[i], "p" + std::to_string(i + 1));
    }
    return list;
  }
};

TEST_F(BestTenDialogsTest, TheNameIsWhatWasTypedAndAccepted) {
  struct Case {
    const char* what;
    const NameQuestion* question;
    std::vector<Step> steps;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"typed, OK by Enter", &kSaperNameQuestion, {Type("Kowalski"), Enter(), Enter()}, "Kowalski"},
      {"nothing typed", &kSaperNameQuestion, {Enter(), Enter()}, "Bezimienny"},
      {"Esc", &kPairsNameQuestion, {Type("Ala"), Enter(), Esc()}, "Bezimienny"},
      {"Anuluj", &kPairsNameQuestion, {Type("Ala"), Enter(), Press(kCancelX, kCancelY), Release(kCancelX, kCancelY)},
       "Bezimienny"},
      // Narrow letters, so that more than 16 fit in the field; typed in two steps, as the
      // keyboard buffer holds 15 keys.
      {"Saper keeps 15 characters", &kSaperNameQuestion,
       {Type(std::string(10, 'i')), Type(std::string(10, 'i')), Enter(), Enter()}, std::string(15, 'i')},
      {"Parkotek keeps 16", &kPairsNameQuestion,
       {Type(std::string(10, 'i')), Type(std::string(10, 'i')), Enter(), Enter()}, std::string(16, 'i')},
      // Parkotek's entry area is a control: a press on it asks again; Saper's is not.
      {"Parkotek asks again", &kPairsNameQuestion,
       {Type("Ala"), Enter(), Press(kEntryX, kEntryY), Release(kEntryX, kEntryY), Type("Ola"), Enter(), Enter()},
       "Ola"},
      {"Saper does not", &kSaperNameQuestion,
       {Type("Ala"), Enter(), Press(kEntryX, kEntryY), Release(kEntryX, kEntryY), Type("Ola"), Enter()}, "Ala"},
  };
  for (const Case& c : cases) {
    std::vector<Step> steps = c.steps;
    EXPECT_EQ(Ask(*c.question, steps), c.name) << c.what;
  }
}

TEST_F(BestTenDialogsTest, WithoutMemoryForTheWindowTheNameIsBezimienny) {
  std::vector<void*> taken;
  while (void* block = vpc::GetMem(16)) taken.push_back(block);
  EXPECT_EQ(AskPlayerName(kSaperNameQuestion), "Bezimienny");
  for (void* block : taken) vpc::FreeMem(block, 16);
}

TEST_F(BestTenDialogsTest, TheListIsShownSortedAndKasujListeEmptiesItAtOnce) {
  BestTenList list = ListOf({100, 300, 200});
  Steps({Press(kCloseX, kListButtonY), Release(kCloseX, kListButtonY)});
  BestTenShow(list);
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(list.slots[0].score, 300);
  EXPECT_EQ(list.slots[2].score, 100);

  Steps({Press(kClearX, kListButtonY), Release(kClearX, kListButtonY)});
  BestTenShow(list);
  EXPECT_EQ(TopWindow, nullptr);
  for (const ScoreEntry& entry : list.slots) EXPECT_EQ(entry.score, 0);
}

TEST_F(BestTenDialogsTest, AnOfferPutsTheNamedEntryInItsPlaceOnlyOnceTheNameIsKnown) {
  BestTenList list = ListOf({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  EXPECT_FALSE(BestTenOffer(list, 50, 1, 2, kSaperNameQuestion));  // equal to slot 10: no window
  EXPECT_EQ(TopWindow, nullptr);

  bool unchanged_while_asked = false;
  const BestTenList before = list;
  Steps({[&] {
           unchanged_while_asked = EncodeBestTen(list) == EncodeBestTen(before) && TopWindow != nullptr;
         },
         Type("Nowy"), Enter(), Enter(), Esc()});
  EXPECT_TRUE(BestTenOffer(list, 650, 3, 7, kSaperNameQuestion));
  EXPECT_TRUE(unchanged_while_asked) << "the list changed while the name was asked";
  EXPECT_EQ(TopWindow, nullptr);
  EXPECT_EQ(list.slots[3].score, 650);
  EXPECT_EQ(EntryName(list.slots[3]), "Nowy");
  EXPECT_EQ(EntryTime(list.slots[3]), "03:07");
  EXPECT_EQ(list.slots[9].score, 100);  // 50 left the list
}

}  // namespace
