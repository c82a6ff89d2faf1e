// kernelgen: recomputes the expression engine's kernel tables.
//   kernelgen                 prints every table's definition
//   kernelgen --check DIR     compares them with the definitions in DIR's headers (src/formula)
//   kernelgen --write DIR     replaces those definitions with the recomputed ones
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "kernelgen/kernel_tables.h"

namespace {

// Binary mode keeps the line ends as stored. A file that cannot be opened leaves the stream failed
// and gives false, while an empty file gives true with empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

// Where the table's definition lies in `text`: its first line through the line "};".
bool FindDefinition(const std::string& text, const KernelTable& table, size_t& begin,
                    size_t& end) {
  // The line break right after the declaration is part of the search, so a first line with
  // anything behind it does not match.
  begin = text.find(table.declaration + "\n");
  if (begin == std::string::npos) return false;
  size_t close = text.find("\n};\n", begin);
  if (close == std::string::npos) return false;
  // The 4 characters are the whole closing match, so the range includes the line break after "};",
  // just as the computed text ends with one.
  end = close + 4;
  return true;
}

// The first line where the two texts differ, for the report.
void ReportDifference(const std::string& path, const std::string& found,
                      const std::string& computed) {
  std::istringstream a(found);
  std::istringstream b(computed);
  std::string line_a;
  std::string line_b;
  for (int line = 1;; ++line) {
    // Both texts advance before the end is tested, which keeps the line numbers in step.
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_b = static_cast<bool>(std::getline(b, line_b));
    if (!more_a && !more_b) return;
    // A text that has ended reads as an empty line, so comparing the flags too catches an extra
    // empty line in the other.
    if (line_a != line_b || more_a != more_b) {
      std::fprintf(stderr, "%s: line %d of the table differs\n  found:      %s\n  recomputed: %s\n",
                   path.c_str(), line, more_a ? line_a.c_str() : "(end)",
                   more_b ? line_b.c_str() : "(end)");
      return;
    }
  }
}

// Each table reads its header anew, because one header can hold several: the two arctangent tables
// share a file, and the second replacement must start from the text the first one wrote. A failure
// sets the status but the remaining tables are still handled, so a failed --write can leave some
// headers updated.
int Run(std::string_view mode, const std::string& directory) {
  int status = 0;
  for (const KernelTable& table : KernelTables()) {
    const std::string path = directory + "/" + table.header;
    std::string text;
    size_t begin = 0;
    size_t end = 0;
    if (!ReadFile(path, text) || !FindDefinition(text, table, begin, end)) {
      std::fprintf(stderr, "%s: no definition starting \"%s\"\n", path.c_str(),
                   table.declaration.c_str());
      status = 1;
      continue;
    }
    const std::string found = text.substr(begin, end - begin);
    // A definition that already matches is left alone in both modes, so --write does not touch its
    // header.
    if (found == table.text) continue;
    if (mode == "--check") {
      ReportDifference(path, found, table.text);
      status = 1;
      continue;
    }
    text.replace(begin, end - begin, table.text);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings a failed open or write to light while it can still be reported.
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write\n", path.c_str());
      status = 1;
    }
  }
  if (status == 0 && mode == "--check") std::printf("kernel tables match\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    for (const KernelTable& table : KernelTables()) std::printf("%s\n", table.text.c_str());
    return 0;
  }
  const std::string_view mode = argv[1];
  if (argc == 3 && (mode == "--check" || mode == "--write")) return Run(mode, argv[2]);
  std::fprintf(stderr, "usage: kernelgen [--check DIR | --write DIR]\n");
  return 2;
}
