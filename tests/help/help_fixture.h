#pragma once
// The machine for the help viewer tests: the user-interface machine with the program in
// C:\WERTOLAN (its "SYSDIR\" holding small standard menus and a dialog help picture), an empty
// window stack, and a script runner that plays the user while a modal page runs: each step
// waits for its condition (a window opened, a beep), then acts through the host side of the
// mouse and keyboard. A speaker watcher counts the error beeps (700 Hz); a watchdog presses Esc
// until everything is closed when a script stalls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "codepage/cp852.h"
#include "help/help.h"
#include "help/text_line.h"
#include "platform/dos/dos_fixture.h"
#include "platform/input/scan_codes.h"
#include "platform/video/bgi.h"
#include "ui/controls.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"

namespace help_testing {

class HelpTest : public ui_testing::UiMachineTest {
 protected:
  static constexpr uint64_t kPollUs = 10000;
  static constexpr uint64_t kStepGapUs = 100000;         // at least this between two steps
  static constexpr uint64_t kScriptLimitUs = 120000000;  // machine time before the watchdog

  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };

  void SetUp() override {
    UiMachineTest::SetUp();
    ResetWindowStack();
    QuitHandler = nullptr;
    LastHoveredControl = 0;
    SetProgramPath("C:\\WERTOLAN\\WERTOLAN.EXE");
    SetTempDir("C:\\TEMP");
    HelpDepth = 0;
    HelpNesting = 0;
    ForgetTextLine();
    WriteText("WERTOLAN/SYSDIR/Dial.men", {"Zamknij", "Pomoc", "Co to jest?"});
    WriteText("WERTOLAN/SYSDIR/DialBig.men",
              {"Zamknij", "-", "Dalej", "Wstecz", "Pomoc", "Co to jest?"});
    WritePicture("WERTOLAN/SYSDIR/DialHelp.bin", 200, 100, 14);
    vpc::SetFillStyle(vpc::kSolidFill, kColourFace);
    vpc::Bar(0, 0, 639, 479);
  }
  void TearDown() override {
    polling_ = false;
    CloseAllWindows();
  }

  // --- Fixture documents on C: (host names in upper case, as DOS writes them) ---
  std::filesystem::path Host(const std::string& relative) const {
    std::string upper = relative;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return HostPath(upper);
  }
  // Lines in UTF-8, written in code page 852 with CR LF.
  void WriteText(const std::string& relative, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += codepage::Utf8ToCp852(line) + "\r\n";
    vpc::testing::WriteHostFile(Host(relative), content);
  }
  // A picture file of one colour.
  void WritePicture(const std::string& relative, int w, int h, int colour) {
    const int row_bytes = (w + 7) / 8;
    std::string bytes;
    bytes += static_cast<char>((w - 1) & 0xFF);
    bytes += static_cast<char>((w - 1) >> 8);
    bytes += static_cast<char>((h - 1) & 0xFF);
    bytes += static_cast<char>((h - 1) >> 8);
    for (int r = 0; r < h; ++r) {
      for (int plane = 3; plane >= 0; --plane) {
        bytes.append(static_cast<size_t>(row_bytes), (colour >> plane) & 1 ? '\xFF' : '\0');
      }
    }
    bytes.append(2, '\0');
    vpc::testing::WriteHostFile(Host(relative), bytes);
  }
  // The DOS path of a document under C:\WERTOLAN\.
  static std::string Doc(const std::string& relative) { return "c:\\wertolan\\" + relative; }

  // --- Windows ---
  static int Depth() {
    int n = 0;
    for (const WindowRecord* w = TopWindow; w != nullptr; w = w->next) ++n;
    return n;
  }
  static std::string TopTitle() {
    return TopWindow != nullptr && TopWindow->title != nullptr
               ? codepage::Cp852ToUtf8(TopWindow->title)
               : std::string();
  }
  // Screen position of a point of the top window's client area.
  static int ClientX(int x) { return TopWindow->x1 + CurrentMetrics.border + 2 + x; }
  static int ClientY(int y) {
    return TopWindow->y1 + CurrentMetrics.title_height + 2 * CurrentMetrics.border + 2 + y;
  }
  // A region of the top window's client area.
  std::vector<std::string> Client(int x, int y, int w, int h) const {
    return At(ClientX(x), ClientY(y), w, h);
  }
  int CountNot(int colour, int x, int y, int w, int h) const {
    int n = 0;
    for (const std::string& row : Client(x, y, w, h)) {
      for (char c : row) n += c != (colour == 0 ? '.' : "0123456789ABCDEF"[colour]) ? 1 : 0;
    }
    return n;
  }
  // Whether the client area shows `picture` (GetImage layout) at (x, y).
  ::testing::AssertionResult ShowsPicture(int x, int y, std::span<const uint8_t> picture) const {
    const int w = (picture[0] | picture[1] << 8) + 1;
    const int h = (picture[2] | picture[3] << 8) + 1;
    const int row_bytes = (w + 7) / 8;
    std::vector<std::string> expected;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) {
        int colour = 0;
        for (int plane = 3; plane >= 0; --plane) {
          const uint8_t byte =
              picture[4 + static_cast<size_t>((r * 4 + (3 - plane)) * row_bytes + c / 8)];
          colour |= ((byte >> (7 - c % 8)) & 1) << plane;
        }
        row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
      }
      expected.push_back(row);
    }
    const auto actual = Client(x, y, w, h);
    if (actual == expected) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure()
                   << "expected / shown at (" << x << ", " << y << ")\n";
    for (size_t r = 0; r < expected.size(); ++r)
      failure << expected[r] << "   " << actual[r] << "\n";
    return failure;
  }

  // --- Input, as the host gives it ---
  // A primary (or secondary) click at a point of the top window's client area.
  void ClickClient(int x, int y, uint8_t button = vpc::MouseDriver::kLeftButton) {
    ClickScreen(ClientX(x), ClientY(y), button);
  }
  void ClickScreen(int x, int y, uint8_t button = vpc::MouseDriver::kLeftButton) {
    mouse.HostMoveTo(x, y);
    Later(3 * kPollUs, [this, button] { mouse.HostButtons(button); });
    Later(6 * kPollUs, [this] { mouse.HostButtons(0); });
  }
  void Press(uint8_t scan, uint8_t character = 0) { keyboard.HostKeyPress(scan, character); }
  void Esc() { Press(vpc::scan::kEsc, 27); }

  // --- Steps ---
  static Step WhenDepth(int depth, std::function<void()> act) {
    return {[depth] { return Depth() == depth; }, std::move(act)};
  }
  Step WhenBeeps(int count, std::function<void()> act) {
    return {[this, count] { return error_beeps_ >= count && !beeping_; }, std::move(act)};
  }
  static Step Then(std::function<void()> act) {
    return {[] { return true; }, std::move(act)};
  }

  // Runs `body` (a modal page) while the steps play; true when every step ran.
  bool Play(std::vector<Step> steps, const std::function<void()>& body) {
    steps_ = std::move(steps);
    next_ = 0;
    last_step_us_ = machine.now_us();
    deadline_us_ = machine.now_us() + kScriptLimitUs;
    timed_out_ = false;
    beeping_ = ErrorTone();
    polling_ = true;
    ++generation_;
    SchedulePoll();
    body();
    polling_ = false;
    EXPECT_FALSE(timed_out_) << "the script stalled at step " << next_ + 1;
    return next_ == steps_.size() && !timed_out_;
  }

  // Counts the error beeps sounded while `body` runs.
  int BeepsDuring(const std::function<void()>& body) {
    const int before = error_beeps_;
    Play({}, body);
    return error_beeps_ - before;
  }

  int error_beeps_ = 0;
  int max_depth_ = 0;

 private:
  void SchedulePoll() {
    machine.scheduler().Schedule(machine.now_us() + kPollUs, [this, generation = generation_] {
      if (!polling_ || generation != generation_) return;
      Poll();
      SchedulePoll();
    });
  }
  bool ErrorTone() const {
    const double hz = pit.SpeakerFrequencyHz();
    return hz > 650 && hz < 750;
  }
  void Poll() {
    const bool error_tone = ErrorTone();
    if (error_tone && !beeping_) ++error_beeps_;
    beeping_ = error_tone;
    max_depth_ = std::max(max_depth_, Depth());
    const uint64_t now = machine.now_us();
    if (now > deadline_us_) {
      timed_out_ = true;
      Esc();
      return;
    }
    if (next_ < steps_.size() && now - last_step_us_ >= kStepGapUs && steps_[next_].ready()) {
      last_step_us_ = now;
      steps_[next_++].act();
    }
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t last_step_us_ = 0;
  uint64_t deadline_us_ = 0;
  bool timed_out_ = false;
  bool polling_ = false;
  bool beeping_ = false;
  int generation_ = 0;  // a poll scheduled by an earlier Play stops
};

}  // namespace help_testing
