// Line n of a description file, with a memory of the last line asked for.

#include "help/text_line.h"

#include "ui/line_file.h"
#include "ui/timing.h"

namespace {

struct Remembered {
  bool valid = false;
  std::string path;
  int n = 0;
  std::string text;
};
Remembered g_last;

}  // namespace

std::string ReadTextLine(const char* path, int n) {
  const std::string asked = path != nullptr ? path : "";
  if (g_last.valid && g_last.path == asked && g_last.n == n) return g_last.text;
  LineFile file;
  if (!file.Open(asked.c_str())) {
    ErrorBeep();
    return {};
  }
  std::string text = file.Get(n);
  if (text.size() > static_cast<size_t>(kTextLineLength)) text.resize(kTextLineLength);
  file.Close();
  g_last = Remembered{true, asked, n, text};
  return text;
}

void ForgetTextLine() { g_last = Remembered{}; }
