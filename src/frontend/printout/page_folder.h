#pragma once
// A folder that receives printed sheets: each sheet becomes "page-NNNN.png" (numbered on from
// the pages already there, so nothing earlier is overwritten) and, for a printer, the raw byte
// stream is appended to "lpt1.raw" beside them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "frontend/printout/printout_renderer.h"

namespace printout {

inline constexpr const char* kRawStreamName = "lpt1.raw";

class PageFolder {
 public:
  // Creates the folder when missing. Null (with `error`) when it cannot be used.
  static std::unique_ptr<PageFolder> Open(const std::string& folder, bool keep_raw, std::string* error);
  ~PageFolder();
  PageFolder(const PageFolder&) = delete;
  PageFolder& operator=(const PageFolder&) = delete;

  // Takes the next bytes of the stream; false when the raw stream or a page could not be written.
  bool Take(std::span<const uint8_t> bytes);
  // The end of the stream: a sheet in progress comes out.
  bool Finish();

  int pages_written() const { return pages_written_; }
  const std::string& last_error() const { return error_; }
  // The name of page n in the folder.
  std::string PagePath(int n) const;

 private:
  PageFolder(std::string folder, int first_page);
  void WritePage(PrintoutPage&& page);

  std::string folder_;
  int next_page_ = 1;
  int pages_written_ = 0;
  bool failed_ = false;
  std::string error_;
  int raw_fd_ = -1;
  PrintoutRenderer renderer_;
};

}  // namespace printout
