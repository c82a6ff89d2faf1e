#pragma once
// Plays a parsed script into a machine at the program's idle points. Each command takes effect
// at an idle point of its own once its moment has come, so the program sees every key, move
// and button change separately; `wait` moves the moment on in virtual time, and `click` and
// `drag` hold their button for one timer tick between their steps.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/headless/script.h"
#include "platform/machine/machine.h"
#include "platform/machine/scheduler.h"

namespace vpc {

class ScriptRunner {
 public:
  // Called for `shot NAME [pointer]`.
  using ShotHandler = std::function<void(Machine&, const std::string& name, bool pointer, int line)>;

  ScriptRunner(std::vector<ScriptCommand> commands, ShotHandler shot_handler);

  // At an idle point: runs the next step when its moment has come (true when one ran). At the
  // end of the script it asks the program to terminate (once).
  bool OnIdle(Machine& machine);

  // When the next step may run (machine time): now or earlier means "at the next idle point";
  // Scheduler::kNever once the script has ended.
  uint64_t next_moment_us() const { return finished_ ? Scheduler::kNever : due_us_; }
  bool finished() const { return finished_; }
  // The script line of the next step that has not run (0 when none).
  int pending_line() const;
  uint64_t finished_at_us() const { return finished_at_us_; }

 private:
  struct Step {
    enum class Kind { kMove, kPressMove, kButtonUp, kButtonDown, kKey, kText, kWait, kShot, kQuit };
    Kind kind;
    int line = 0;
    int x = 0, y = 0;
    uint8_t button = 0;
    uint8_t scan = 0, character = 0;
    uint64_t wait_us = 0;
    std::string name;
    bool pointer = false;
  };

  static std::vector<Step> Expand(const std::vector<ScriptCommand>& commands);
  void Run(Machine& machine, const Step& step);

  std::vector<Step> steps_;
  ShotHandler shot_handler_;
  size_t next_ = 0;
  uint64_t due_us_ = 0;
  uint8_t buttons_ = 0;
  bool finished_ = false;
  uint64_t finished_at_us_ = 0;
};

}  // namespace vpc
