// printview: turns a raw printer stream (what the program sent to LPT1, for example the
// "lpt1.raw" of --printer or a file given to --lpt1) into one PNG per printed sheet.
//
//   printview STREAM [FOLDER]
//
// The pages are named page-NNNN.png in FOLDER (default: the current folder), numbered on from
// the pages already there.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/printout/page_folder.h"

namespace {

constexpr int kUsageError = 2;
constexpr size_t kChunkBytes = 1 << 16;

int Usage() {
  std::fprintf(stderr, "usage: printview STREAM [FOLDER]\n");
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Usage();
  const std::string stream_path = argv[1];
  const std::string folder = argc == 3 ? argv[2] : ".";
  std::ifstream in(stream_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "printview: cannot read %s\n", stream_path.c_str());
    return 1;
  }
  std::string why;
  std::unique_ptr<printout::PageFolder> pages = printout::PageFolder::Open(folder, false, &why);
  if (pages == nullptr) {
    std::fprintf(stderr, "printview: %s\n", why.c_str());
    return 1;
  }
  std::vector<uint8_t> chunk(kChunkBytes);
  bool ok = true;
  while (ok && in) {
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    ok = pages->Take({chunk.data(), got});
  }
  if (ok) ok = pages->Finish();
  if (!ok) {
    std::fprintf(stderr, "printview: %s\n", pages->last_error().c_str());
    return 1;
  }
  std::printf("%d page%s\n", pages->pages_written(), pages->pages_written() == 1 ? "" : "s");
  return 0;
}
