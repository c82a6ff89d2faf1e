/*
 * Turns script commands into small steps once, at construction, then plays them into the machine
 * one per idle point. OnIdle checks the due time, takes the step at the cursor and hands it to
 * Run, which calls the mouse, the keyboard, the shot handler or the machine. Only a wait step
 * moves the due time on, so other steps follow at successive idle points. When the steps run out,
 * one further idle point asks the program to terminate.
 */
#include "frontend/headless/script_runner.h"

#include "platform/input/keyboard_device.h"
#include "platform/input/keyboard_names.h"
#include "platform/input/mouse_device.h"

namespace vpc {
namespace {

uint8_t ButtonBit(ScriptButton button) {
  return button == ScriptButton::kLeft ? MouseDriver::kLeftButton : MouseDriver::kRightButton;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ShotHandler shot_handler)
    : steps_(Expand(commands)), shot_handler_(std::move(shot_handler)) {}

std::vector<ScriptRunner::Step> ScriptRunner::Expand(const std::vector<ScriptCommand>& commands) {
  using Kind = Step::Kind;
  const uint64_t tick_us = TicksToUs(1);
  std::vector<Step> steps;
  // The returned reference is good only until the next add, because push_back may move the vector;
  // a step's fields are therefore filled before another is added.
  auto add = [&](Kind kind, const ScriptCommand& c) -> Step& {
    steps.push_back(Step{kind});
    steps.back().line = c.line;
    return steps.back();
  };
  for (const ScriptCommand& c : commands) {
    switch (c.op) {
      case ScriptOp::kMove: {
        Step& s = add(Kind::kMove, c);
        s.x = c.x;
        s.y = c.y;
        break;
      }
      case ScriptOp::kPress:
        add(Kind::kButtonDown, c).button = ButtonBit(c.button);
        break;
      case ScriptOp::kRelease:
        add(Kind::kButtonUp, c).button = ButtonBit(c.button);
        break;
      case ScriptOp::kClick:
      case ScriptOp::kDrag: {
        const uint8_t bit = c.op == ScriptOp::kClick ? ButtonBit(c.button) : MouseDriver::kLeftButton;
        Step& press = add(Kind::kPressMove, c);
        press.x = c.x;
        press.y = c.y;
        press.button = bit;
        // The release cannot run until this wait has passed. The wait itself takes an idle point:
        // if that comes at 1,000.0 ms, the release of a click is due from about 1,054.9 ms on.
        add(Kind::kWait, c).wait_us = tick_us;
        if (c.op == ScriptOp::kDrag) {
          Step& move = add(Kind::kMove, c);
          move.x = c.x2;
          move.y = c.y2;
          add(Kind::kWait, c).wait_us = tick_us;
        }
        add(Kind::kButtonUp, c).button = bit;
        break;
      }
      case ScriptOp::kKey: {
        // The parser checked the name.
        const auto key = KeyByName(c.text);
        Step& s = add(Kind::kKey, c);
        s.scan = key ? key->scan : 0;
        s.character = key ? key->character : 0;
        break;
      }
      case ScriptOp::kType:
        for (char ch : c.text) add(Kind::kText, c).character = static_cast<uint8_t>(ch);
        break;
      case ScriptOp::kWait:
        add(Kind::kWait, c).wait_us = c.wait_us;
        break;
      case ScriptOp::kShot: {
        Step& s = add(Kind::kShot, c);
        s.name = c.text;
        s.pointer = c.pointer;
        break;
      }
      case ScriptOp::kQuit:
        add(Kind::kQuit, c);
        break;
    }
  }
  return steps;
}

// The steps of one command share its line, so a run that ends between the press and the release of
// a click still names that click.
int ScriptRunner::pending_line() const { return next_ < steps_.size() ? steps_[next_].line : 0; }

bool ScriptRunner::OnIdle(Machine& machine) {
  if (finished_ || machine.now_us() < due_us_) return false;
  if (next_ >= steps_.size()) {
    // The end of the script ends the program through its orderly shutdown.
    finished_ = true;
    finished_at_us_ = machine.now_us();
    machine.RequestQuit(QuitRequest::kTerminate);
    return true;
  }
  const Step& step = steps_[next_++];
  Run(machine, step);
  return true;
}

void ScriptRunner::Run(Machine& machine, const Step& step) {
  using Kind = Step::Kind;
  MouseDriver* mouse = machine.Find<MouseDriver>();
  Keyboard* keyboard = machine.Find<Keyboard>();
  switch (step.kind) {
    case Kind::kMove:
      if (mouse) mouse->HostMoveTo(step.x, step.y);
      break;
    case Kind::kPressMove:
      if (mouse) mouse->HostMoveTo(step.x, step.y);
      [[fallthrough]];
    case Kind::kButtonDown:
      // The mouse is told the full set of held buttons, not the change, so pressing right while
      // left is down reports both.
      buttons_ |= step.button;
      if (mouse) mouse->HostButtons(buttons_);
      break;
    case Kind::kButtonUp:
      buttons_ &= static_cast<uint8_t>(~step.button);
      if (mouse) mouse->HostButtons(buttons_);
      break;
    case Kind::kKey:
      if (keyboard) keyboard->HostKeyPress(step.scan, step.character);
      break;
    case Kind::kText:
      if (keyboard) keyboard->HostText(step.character);
      break;
    case Kind::kWait:
      // Counted from the moment this step runs, not from the previous due time, so a late idle
      // point shifts everything after it.
      due_us_ = machine.now_us() + step.wait_us;
      break;
    case Kind::kShot:
      if (shot_handler_) shot_handler_(machine, step.name, step.pointer, step.line);
      break;
    case Kind::kQuit:
      machine.RequestQuit(QuitRequest::kClose);
      break;
  }
}

}  // namespace vpc
