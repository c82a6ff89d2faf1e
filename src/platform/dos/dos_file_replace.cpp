/*
 * Builds the new contents of a file under a temporary name and then swaps them in with one rename.
 * OpenReplacement hands the caller a descriptor and the temporary name, and the caller finishes
 * with either CommitReplacement or DiscardReplacement.
 */
#include "platform/dos/dos_file_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vpc {
namespace {

// The folder part of a host path ("." for a bare name).
std::string FolderOf(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/X" the part before the slash is empty, so the root is returned explicitly.
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

// Makes the rename itself durable: the folder's entry is flushed too.
void FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int OpenReplacement(const std::string& host_path, mode_t mode, std::string& temp_path) {
  const size_t slash = host_path.rfind('/');
  const std::string base = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  const std::string folder_prefix = slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
  // For "/d/A.SAV" this gives "/d/.A.SAV.wt-XXXXXX". Sharing the folder keeps both names on one
  // file system, which rename requires.
  std::string pattern = folder_prefix + "." + base + ".wt-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp creates the file with owner-only access, so the wanted mode is set afterwards; the
  // mask drops any file-type bits.
  if (::fchmod(fd, mode & 07777) != 0) {
    // close and unlink may overwrite errno, so the cause is saved first.
    const int error = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = error;
    return -1;
  }
  temp_path = std::move(pattern);
  return fd;
}

bool CommitReplacement(int fd, const std::string& temp_path, const std::string& host_path) {
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete contents.
  if (::fdatasync(fd) != 0 || ::rename(temp_path.c_str(), host_path.c_str()) != 0) {
    DiscardReplacement(temp_path);
    return false;
  }
  FlushFolder(FolderOf(host_path));
  return true;
}

void DiscardReplacement(const std::string& temp_path) { ::unlink(temp_path.c_str()); }

}  // namespace vpc
