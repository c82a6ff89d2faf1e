#pragma once
// The machine for the game window tests: the dialog machine with the game's window open and a
// running flag, and the steps that take a won game through its result box, the name question
// and the list.

#include <string>
#include <vector>

#include "ui/dialog_fixture.h"

class GameWindowTest : public ui_testing::DialogTest {
 protected:
  // After a won game: the result box closed, the name typed and accepted, the list closed,
  // each once the window before has closed and the next one has grown open.
  std::vector<Step> WinSteps(const std::string& name) {
    std::vector<Step> steps = {Enter()};
    const auto settle = [&] {
      for (int i = 0; i < 15; ++i) steps.push_back([] {});
    };
    settle();
    steps.push_back(Type(name));
    steps.push_back(Enter());
    steps.push_back(Enter());
    settle();
    steps.push_back(Esc());
    return steps;
  }
  bool running = false;
};

// The exit routine a game's window finds installed: counts its calls.
inline int previous_exit_calls = 0;
inline void CountingExitRoutine() { ++previous_exit_calls; }

// The game window opened from scratch: its message about the missing start picture closed,
// then `action` while the window waits, then Esc.
class GameRunTest : public ui_testing::DialogTest {
 protected:
  std::vector<Step> AfterStartMessage(Step action) {
    std::vector<Step> steps = {Enter()};
    for (int i = 0; i < 15; ++i) steps.push_back([] {});
    steps.push_back(std::move(action));
    steps.push_back(Esc());
    return steps;
  }
};
