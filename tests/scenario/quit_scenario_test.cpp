// Leaving the program as a user does: the exit button, Esc on the desktop and closing the host
// window ask the "Koniec" question; OK ends the program with exit code 0 and no window files,
// "Anuluj" goes back to the desktop, and a second request while the question is open ends the
// program at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/program_run.h"

namespace {

using scenario::ProgramRun;
using scenario::fs::exists;

// The question's window is centred: client area 240 x 70 from screen (198, 213); OK at client
// (20, 44) and "Anuluj" at (130, 44), 90 x 20 each; the bottom bar's exit button at (6, 459).
constexpr char kExitButton[] = "14 467";
constexpr char kOk[] = "263 267";
constexpr char kCancel[] = "373 267";

class QuitScenarioTest : public ProgramRun {
 protected:
  // Whether the shot shows the question: an active title bar over the centre of the screen and
  // the two raised buttons.
  ::testing::AssertionResult ShowsQuestion(const std::string& shot) {
    if (!exists(shots() / (shot + ".png"))) return ::testing::AssertionFailure() << "no shot " << shot;
    const vpc::IndexedImage image = Shot(shot);
    auto at = [&](int x, int y) { return static_cast<int>(image.pixels[y * 640 + x]); };
    const int title = at(400, 200);
    if (title != 12 && title != 13) return ::testing::AssertionFailure() << "title bar colour " << title;
    for (int x : {228, 338}) {
      if (at(x, 257) != 15 || at(x, 276) != 0) {
        return ::testing::AssertionFailure() << "no raised button at x " << x;
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<std::string> WindowFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : TempFiles()) {
      if (name.rfind("$D", 0) == 0 || name.rfind("$G", 0) == 0) names.push_back(name);
    }
    return names;
  }

  static std::string Click(const char* where) { return std::string("click ") + where + "\n"; }
};

TEST_F(QuitScenarioTest, ExitButtonAsksAndOkEndsTheProgramWithNoWindowFilesLeft) {
  const std::string script = "wait 10 ticks\n" + Click(kExitButton) + "wait 10 ticks\nshot asked\n" +
                             Click(kOk) + "wait 10 ticks\nshot never\n";
  EXPECT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_TRUE(ShowsQuestion("asked"));
  EXPECT_FALSE(exists(shots() / "never.png")) << "the program went on after OK";
  EXPECT_TRUE(WindowFiles().empty());
}

TEST_F(QuitScenarioTest, SecondExitRequestWhileTheQuestionIsOpenEndsAtOnce) {
  const std::string script = "wait 10 ticks\n" + Click(kExitButton) + "wait 10 ticks\nshot asked\n" +
                             Click(kExitButton) + "wait 10 ticks\nshot never\n";
  EXPECT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_TRUE(ShowsQuestion("asked"));
  EXPECT_FALSE(exists(shots() / "never.png")) << "the second request asked again";
  EXPECT_TRUE(WindowFiles().empty());
}

TEST_F(QuitScenarioTest, ClosingTheWindowAsksAndAnulujGoesBackToTheDesktop) {
  const std::string script = "wait 10 ticks\nquit\nwait 10 ticks\nshot asked\n" + Click(kCancel) +
                             "wait 10 ticks\nshot back\n" + Click(kExitButton) + "wait 10 ticks\n" +
                             Click(kOk) + "wait 10 ticks\nshot never\n";
  EXPECT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_TRUE(ShowsQuestion("asked"));
  EXPECT_TRUE(exists(shots() / "back.png")) << "Anuluj ended the program";
  EXPECT_FALSE(ShowsQuestion("back"));
  EXPECT_FALSE(exists(shots() / "never.png"));
  EXPECT_TRUE(WindowFiles().empty());
}

TEST_F(QuitScenarioTest, EscOnTheDesktopAsksAndEnterConfirms) {
  const std::string script = "wait 10 ticks\nkey Esc\nwait 10 ticks\nshot asked\nkey Enter\nwait 10 ticks\n"
                             "shot never\n";
  EXPECT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_TRUE(ShowsQuestion("asked"));
  EXPECT_FALSE(exists(shots() / "never.png"));
  EXPECT_TRUE(WindowFiles().empty());
}

}  // namespace
