/*
 * Runs the windows around a ten-slot score list: showing it, asking for a name and offering a
 * place. BestTenOffer ties them together: it sorts the list, tests the score, builds an entry with
 * the name from the question, inserts it and finally shows the list. Both windows drive their
 * buttons through RunControls, which loops until a button or a close event ends it. The converted
 * texts sit in one table that outlives the windows.
 */
#include "games/best_ten_dialogs.h"

#include "codepage/cp852.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/text_convert.h"
#include "ui/windows.h"

namespace {

// The texts of these windows in code page 852, converted once; controls point at them.
struct Texts {
  std::string list_title = codepage::Utf8ToCp852("Najlepsi z najlepszych");
  std::string close = codepage::Utf8ToCp852("Zamknij");
  std::string clear = codepage::Utf8ToCp852("Kasuj listę");
  std::string heading = codepage::Utf8ToCp852("Godność           Punkty     Czas");
  std::string prompt = codepage::Utf8ToCp852("Podaj swoją godność:");
  // Plain ASCII, which has the same bytes in code page 852, so no conversion is needed.
  std::string nameless = "Bezimienny";
};
const Texts& T() {
  // Built on the first call and kept until the program ends, so the c_str() pointers handed to
  // controls stay valid.
  static const Texts texts;
  return texts;
}

constexpr int16_t kListWidth = 210;
constexpr int16_t kListHeight = 186;
// A control's code is its 1-based place in the ControlItem table, so reordering a table means
// renumbering its constants; 0 stays free for "no button".
constexpr int kListClose = 1;
constexpr int kListClear = 2;
constexpr int kNameX = 5;
constexpr int kScoreX = 125;
constexpr int kTimeX = 174;

constexpr int16_t kQuestionWidth = 225;
constexpr int16_t kQuestionHeight = 72;
constexpr int kEntryX = 15;
constexpr int kEntryY = 40;
constexpr int kEntryWidth = 120;
constexpr int kQuestionArea = 1;
constexpr int kQuestionOk = 2;
constexpr int kQuestionCancel = 3;

// Runs a window's control loop; `chosen` gets the button that ended it (0: Esc or close box).
template <class Act>
int RunControls(ControlSet& set, Act act) {
  uint16_t code = 0;
  EventPoint point;
  uint8_t event = kEventNone;
  int chosen = 0;
  do {
    event = GetControlEvent(code, point, set);
    if (event == kEventControl && act(code)) {
      chosen = code;
      // The button press is rewritten as a close by Esc before EndControlEvent sees it, so a
      // button leaves by the same route as Esc; `chosen` keeps which button it was.
      event = kEventClose;
      code = kCloseByEsc;
    }
  } while (!EndControlEvent(event, code, point, set));
  return chosen;
}

}  // namespace

void BestTenShow(BestTenList& list) {
  if (!OpenWindow(kCentred, kCentred, kListWidth, kListHeight, T().list_title.c_str())) {
    return;
  }
  BestTenSort(list);
  const ControlItem buttons[] = {
      {5, 161, 60, 0, T().close.c_str(), kControlTextButton},
      {70, 161, 60, 0, T().clear.c_str(), kControlTextButton},
  };
  ControlSet set;
  InitControls(buttons, 2, kListClose, set);
  MouseHide();
  DrawText(1, 5, 3, T().heading);
  for (int i = 1; i <= kBestTenSlots; ++i) {
    const ScoreEntry& entry = list.slots[static_cast<size_t>(i - 1)];
    // A score of 0 marks a free slot, whose line stays blank. Slot 1 lands at y 16 and slot 10 at
    // y 142, above the buttons at 161.
    if (entry.score == 0) continue;
    const int y = 14 * i + 2;
    DrawText(0, kNameX, y, EntryName(entry));
    DrawText(0, kScoreX, y, IntToTextSeparated(entry.score));
    DrawText(0, kTimeX, y, EntryTime(entry));
  }
  MouseShow();
  DrawControls(set);
  const int chosen = RunControls(set, [](uint16_t code) { return code == kListClose || code == kListClear; });
  if (chosen == kListClear) BestTenClear(list);
  CloseWindow();
}

std::string AskPlayerName(const NameQuestion& question) {
  const int16_t x = static_cast<int16_t>((MaxX - kQuestionWidth) / 2);
  const int16_t y = static_cast<int16_t>((MaxY - kQuestionHeight) / 2);
  if (!OpenWindow(x, y, kQuestionWidth, kQuestionHeight, "Zapytanie")) return T().nameless;
  const ControlItem controls[] = {
      {kEntryX, kEntryY, kEntryWidth, question.area_height, nullptr, question.area_kind},
      {153, 11, 60, 0, DialogText(StandardText::kOk), kControlTextButton},
      {153, 41, 60, 0, DialogText(StandardText::kCancel), kControlTextButton},
  };
  ControlSet set;
  InitControls(controls, 3, kQuestionOk, set);
  MouseHide();
  DrawText(0, kEntryX, 10, T().prompt);
  MouseShow();
  DrawControls(set);

  std::string typed;
  const auto edit = [&] {
    EditLine(typed, kEntryX, kEntryY, kEntryWidth, "", 0);
    // The cut counts bytes, which in code page 852 are characters: with a limit of 15, a name of
    // 17 loses its last two.
    if (typed.size() > question.max_length) typed.resize(question.max_length);
  };
  // The first edit runs before the control loop, so the player can type without clicking the entry
  // area.
  edit();
  const int chosen = RunControls(set, [&](uint16_t code) {
    if (code == kQuestionArea) {
      edit();
      // False keeps the window open after a further edit of the same text; only the two buttons
      // end the loop.
      return false;
    }
    return code == kQuestionOk || code == kQuestionCancel;
  });
  std::string name = chosen == kQuestionOk ? typed : std::string();
  if (name.empty()) name = T().nameless;
  CloseWindow();
  return name;
}

bool BestTenOffer(BestTenList& list, uint16_t score, uint32_t minutes, uint32_t seconds,
                  const NameQuestion& question) {
  // The sort comes before the test, so even a refused score can leave the caller's list reordered.
  BestTenSort(list);
  if (!BestTenQualifies(list, score)) return false;
  // Slot 10's bytes are the base, so the texts' unused tails stay as the file always had them.
  ScoreEntry entry = list.slots[kBestTenSlots - 1];
  entry.score = score;
  SetEntryName(entry, AskPlayerName(question));
  SetEntryTime(entry, PlayTimeText(minutes, seconds));
  BestTenInsert(list, entry);
  BestTenShow(list);
  // True says that the score qualified, not that the entry is still there: the player may have
  // emptied the list in the window just shown.
  return true;
}
