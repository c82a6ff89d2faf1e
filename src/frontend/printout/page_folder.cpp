/*
 * Turns a printer's byte stream into numbered PNG files in one folder, optionally keeping the raw
 * bytes too. Open prepares the folder and picks the first free number; Take then appends bytes to
 * the raw stream and feeds the renderer, which hands finished sheets back to WritePage. That
 * callback reports failure through failed_, which Take and Finish clear on entry and turn into
 * their result.
 */
#include "frontend/printout/page_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace printout {
namespace {

constexpr const char* kPagePrefix = "page-";
constexpr const char* kPageSuffix = ".png";

// The highest page number already in the folder.
int LastPageNumber(const std::filesystem::path& folder) {
  int last = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t prefix = std::strlen(kPagePrefix);
    const size_t suffix = std::strlen(kPageSuffix);
    // The length test drops "page-.png" and keeps the substr length below from wrapping around.
    if (name.size() <= prefix + suffix || name.rfind(kPagePrefix, 0) != 0 ||
        name.compare(name.size() - suffix, suffix, kPageSuffix) != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
    // Six digits at most keep std::stoi within int range.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    last = std::max(last, std::stoi(digits));
  }
  return last;
}

}  // namespace

std::unique_ptr<PageFolder> PageFolder::Open(const std::string& folder, bool keep_raw, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This check decides, not the result of create_directories, so a folder that already exists is
  // accepted.
  if (!std::filesystem::is_directory(folder, ec)) {
    if (error != nullptr) *error = "cannot create the folder " + folder;
    return nullptr;
  }
  std::unique_ptr<PageFolder> pages(new PageFolder(folder, LastPageNumber(folder) + 1));
  if (keep_raw) {
    const std::string raw = (std::filesystem::path(folder) / kRawStreamName).string();
    pages->raw_fd_ = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (pages->raw_fd_ < 0) {
      if (error != nullptr) *error = "cannot write " + raw;
      return nullptr;
    }
  }
  return pages;
}

PageFolder::PageFolder(std::string folder, int first_page)
    : folder_(std::move(folder)),
      next_page_(first_page),
      renderer_([this](PrintoutPage&& page) { WritePage(std::move(page)); }) {}

PageFolder::~PageFolder() {
  if (raw_fd_ >= 0) ::close(raw_fd_);
}

std::string PageFolder::PagePath(int n) const {
  char name[32];
  // Four digits is a minimum width: 12 gives page-0012.png, 12345 gives page-12345.png.
  std::snprintf(name, sizeof name, "%s%04d%s", kPagePrefix, n, kPageSuffix);
  return (std::filesystem::path(folder_) / name).string();
}

void PageFolder::WritePage(PrintoutPage&& page) {
  const std::string path = PagePath(next_page_);
  std::string why;
  if (!WritePagePng(path, page, &why)) {
    failed_ = true;
    error_ = why.empty() ? "cannot write " + path : why;
    // The number is not advanced, so the next sheet tries the same name.
    return;
  }
  ++next_page_;
  ++pages_written_;
}

bool PageFolder::Take(std::span<const uint8_t> bytes) {
  failed_ = false;
  size_t done = 0;
  // A write may accept only part of the bytes, so the loop resumes at done; without a raw file it
  // is skipped.
  while (raw_fd_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(raw_fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write " + std::string(kRawStreamName);
      // The renderer has not seen these bytes when this returns.
      return false;
    }
    done += static_cast<size_t>(n);
  }
  renderer_.Feed(bytes);
  return !failed_;
}

bool PageFolder::Finish() {
  failed_ = false;
  renderer_.Finish();
  return !failed_;
}

}  // namespace printout
