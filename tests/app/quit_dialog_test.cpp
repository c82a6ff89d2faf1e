// The "Koniec" question: its window, message and picture; the ways back (Anuluj, Esc, the close
// box) that put everything back; OK, a second request to leave and a window that cannot open,
// which end the program with exit code 0 and no window files left.

#include "app/quit_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shutdown.h"
#include "codepage/cp852.h"
#include "platform/dos/dos_fixture.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/machine.h"
#include "ui/dialog_fixture.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/windows.h"

namespace {

using ui_testing::DialogTest;

std::string Cp(const char* utf8) { return codepage::Utf8ToCp852(utf8); }

// The window: client area 240 x 70 centred, so its client area starts at screen (198, 213).
constexpr int kClientX = 198;
constexpr int kClientY = 213;
// OK at (20, 44), "Anuluj" at (130, 44), each 90 x 20.
constexpr int kOkX = kClientX + 60;
constexpr int kCancelX = kClientX + 170;
constexpr int kButtonY = kClientY + 54;

void ReportExitHook() {
  std::fprintf(stderr, "exit hook\n");
  std::fflush(stderr);
}
void OtherQuitHandler() {}

// A picture file of w x h in the GetImage layout: colour (x / 8 + y) mod 16.
std::string PictureFile(int w, int h) {
  const int row_bytes = (w + 7) / 8;
  std::string file = {static_cast<char>(w - 1), 0, static_cast<char>(h - 1), 0};
  for (int y = 0; y < h; ++y) {
    for (int plane = 3; plane >= 0; --plane) {
      for (int b = 0; b < row_bytes; ++b) file += static_cast<char>(((b + y) % 16 >> plane) & 1 ? 0xFF : 0);
    }
  }
  return file + std::string(2, '\0');
}

class QuitDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
    SetTempDir("C:\\TEMP");
    ProgramTitle = "Wertolan 2";
    ExitHook = &ReportExitHook;
    QuitHandler = &OtherQuitHandler;
  }
  void TearDown() override {
    ExitHook = nullptr;
    ProgramTitle = nullptr;
    DialogTest::TearDown();
  }

  Step ClickScreen(int x, int y) {
    return [this, x, y] {
      PressScreen(x, y)();
      Later(kStepUs / 2, ReleaseScreen(x, y));
    };
  }

  // The window files left in C:\TEMP.
  std::vector<std::string> WindowFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(HostPath("TEMP"))) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("$D", 0) == 0 || name.rfind("$G", 0) == 0) names.push_back(name);
    }
    return names;
  }
};

TEST_F(QuitDialogTest, QuestionIsACentredKoniecWindowWithMessagePictureAndButtons) {
  const std::string picture = PictureFile(32, 32);
  vpc::testing::WriteHostFile(HostPath("WERTOLAN/SYSDIR/_STOP.BIN"), picture);
  static const std::string hint = "~F1 Pomoc";
  SetStatusHint(hint.c_str());
  const std::string message = Cp("Naciśnięcie OK zakończy Wertolan 2.");

  WindowRecord seen;
  std::string seen_title;
  std::string seen_hint;
  QuitRoutine handler_inside = nullptr;
  bool picture_shown = false;
  std::vector<std::string> message_pixels;
  Steps({[&] {
           seen = *TopWindow;
           seen_title = TopWindow->title;
           seen_hint = CurrentStatusHint() != nullptr ? CurrentStatusHint() : "";
           handler_inside = QuitHandler;
           picture_shown = ShowsPicture(kClientX + 3, kClientY + 6,
                                        {reinterpret_cast<const uint8_t*>(picture.data()), picture.size()});
           message_pixels = At(kClientX + 39, kClientY + 9, TextWidth(0, message) + 1, 14);
         },
         ClickScreen(kCancelX, kButtonY)});
  QuitDialog();

  EXPECT_EQ(seen.w, 240);
  EXPECT_EQ(seen.h, 70);
  EXPECT_EQ(seen.x1 + CurrentMetrics.border + 2, kClientX);
  EXPECT_EQ(seen.y1 + CurrentMetrics.title_height + 2 * CurrentMetrics.border + 2, kClientY);
  EXPECT_EQ(seen_title, "Koniec");
  EXPECT_EQ(seen_hint, message);
  EXPECT_EQ(handler_inside, &ShutDown) << "a second request to leave must end the program";
  EXPECT_TRUE(picture_shown);
  // The message as plain text in style 0.
  vpc::SetViewPort(0, 0, MaxX, MaxY, true);
  vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
  vpc::Bar(0, 0, 300, 30);
  DrawText(0, 0, 0, message);
  EXPECT_EQ(At(0, 0, TextWidth(0, message) + 1, 14), message_pixels);

  EXPECT_EQ(QuitHandler, &OtherQuitHandler);
  EXPECT_STREQ(CurrentStatusHint(), hint.c_str());
  EXPECT_EQ(TopWindow, nullptr);
}

TEST_F(QuitDialogTest, MessageIsCutTo46Characters) {
  ProgramTitle = "Kreslik Junior i jego bardzo dlugi tytul programu";
  std::string seen_hint;
  Steps({[&] { seen_hint = CurrentStatusHint(); }, Esc()});
  QuitDialog();
  const std::string full = Cp("Naciśnięcie OK zakończy ") + ProgramTitle + ".";
  EXPECT_EQ(seen_hint, full.substr(0, 46));
}

TEST_F(QuitDialogTest, AnulujEscAndTheCloseBoxGoBack) {
  // The close box of the window: its corner + border + 2, 17 x 17.
  const int box_x = kClientX + 8;
  const int box_y = kClientY - CurrentMetrics.title_height - CurrentMetrics.border + 8;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"Anuluj", {ClickScreen(kCancelX, kButtonY)}},
      {"Esc", {Esc()}},
      {"close box", {ClickScreen(box_x, box_y)}},
      {"Tab to Anuluj and Enter", {Key(vpc::scan::kTab, 9), Enter()}},
  };
  for (const Case& c : cases) {
    Steps(c.steps);
    QuitDialog();
    EXPECT_EQ(TopWindow, nullptr) << c.name;
    EXPECT_EQ(QuitHandler, &OtherQuitHandler) << c.name;
    EXPECT_TRUE(WindowFiles().empty()) << c.name;
  }
}

// The program's end is a process exit: each of these runs in a child process.
using QuitDialogDeathTest = QuitDialogTest;

TEST_F(QuitDialogDeathTest, OkEndsTheProgramWithExitCode0AndNoWindowFiles) {
  EXPECT_EXIT(
      {
        // The desktop's window, whose file is the single-instance marker.
        if (!OpenWindow(0, 0, 600, 400, "Pulpit")) std::exit(2);
        Steps({ClickScreen(kOkX, kButtonY)});
        QuitDialog();
        std::exit(3);  // not reached when OK ends the program
      },
      ::testing::ExitedWithCode(0), "exit hook");
  EXPECT_TRUE(WindowFiles().empty());
}

TEST_F(QuitDialogDeathTest, EnterOnTheFocusedOkEndsTheProgram) {
  EXPECT_EXIT(
      {
        Steps({Enter()});
        QuitDialog();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "exit hook");
}

TEST_F(QuitDialogDeathTest, SecondRequestToLeaveWhileTheQuestionIsOpenEndsAtOnce) {
  const int exit_x = CurrentMetrics.exit_button_x + 8;
  const int exit_y = CurrentMetrics.exit_button_y + 8;
  struct Case {
    const char* name;
    Step request;
  };
  const Case cases[] = {
      {"the exit button", ClickScreen(exit_x, exit_y)},
      {"closing the host window", [this] {
         InstallQuitRequestHandler();
         machine.RequestQuit(vpc::QuitRequest::kClose);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          if (!OpenWindow(0, 0, 600, 400, "Pulpit")) std::exit(2);
          // Were the request not to end the program, "Anuluj" would bring it back here.
          Steps({c.request, ClickScreen(kCancelX, kButtonY)});
          QuitDialog();
          std::exit(3);
        },
        ::testing::ExitedWithCode(0), "exit hook")
        << c.name;
    EXPECT_TRUE(WindowFiles().empty()) << c.name;
  }
}

TEST_F(QuitDialogDeathTest, QuestionThatCannotOpenEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        void* hog = vpc::GetMem(vpc::MaxAvail());
        if (hog == nullptr) std::exit(2);
        QuitDialog();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "exit hook");
}

}  // namespace
