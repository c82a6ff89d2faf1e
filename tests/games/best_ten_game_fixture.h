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
