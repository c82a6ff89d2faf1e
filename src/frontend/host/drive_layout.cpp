/*
 * Finds where the host folder for drive C and the installed data live, and fills the drive from
 * that data. FindInstallTree looks near the executable before falling back to a path fixed at
 * build time. InProtectedTree tells whether a folder lies in the installed data or, where the
 * build defines both paths, in the source tree. LayOutDriveC creates the folders and copies what
 * is missing, so it can be repeated without replacing existing files.
 */
#include "frontend/host/drive_layout.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace vpc {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

// Links are resolved as far as the path exists and the rest is kept by name, so a folder that is
// yet to be created can be compared too.
fs::path Normalised(const fs::path& p) {
  std::error_code ec;
  fs::path result = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) return fs::absolute(p).lexically_normal();
  return result;
}

}  // namespace

fs::path DefaultDriveCFolder() {
  fs::path base;
  // A relative XDG_DATA_HOME is passed over in favour of HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    base = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return base / "wertolan2" / "C";
}

fs::path FindInstallTree() {
  const fs::path exe_dir = ExecutableFolder();
  std::error_code ec;
  if (!exe_dir.empty()) {
    std::vector<fs::path> candidates = {exe_dir / "data"};  // the build tree
#ifdef WT_INSTALLED_DATA_FROM_BIN
    candidates.push_back((exe_dir / WT_INSTALLED_DATA_FROM_BIN).lexically_normal());
#endif
    candidates.push_back(exe_dir.parent_path() / "data");
    candidates.push_back(exe_dir.parent_path() / "share" / "wertolan2");
    for (const fs::path& candidate : candidates) {
      if (fs::is_directory(candidate, ec)) return candidate;
    }
  }
#ifdef WT_DATA_DIR_DEFAULT
  // Returned without checking that it exists; LayOutDriveC copies nothing when it is not a folder.
  return fs::path(WT_DATA_DIR_DEFAULT);
#else
  return {};
#endif
}

bool IsInside(const fs::path& folder, const fs::path& root) {
  if (root.empty()) return false;
  const fs::path f = Normalised(folder);
  const fs::path r = Normalised(root);
  auto fi = f.begin();
  // Compares whole path components, so /opt/data2 is not inside /opt/data though the text begins
  // alike, while a folder counts as inside itself.
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
    if (ri->empty()) continue;  // a trailing separator
    if (fi == f.end() || *fi != *ri) return false;
  }
  return true;
}

bool InProtectedTree(const fs::path& folder, const fs::path& install_tree, fs::path* tree) {
  if (IsInside(folder, install_tree)) {
    if (tree) *tree = install_tree;
    return true;
  }
#if defined(WT_SOURCE_DIR_DEFAULT) && defined(WT_BINARY_DIR_DEFAULT)
  // A build tree may sit inside the source tree; what it holds outside data/ is scratch space.
  const fs::path source(WT_SOURCE_DIR_DEFAULT);
  if (IsInside(folder, source) && !IsInside(folder, fs::path(WT_BINARY_DIR_DEFAULT))) {
    if (tree) *tree = source;
    return true;
  }
#endif
  return false;
}

LayoutResult LayOutDriveC(const fs::path& drive, const fs::path& install_tree) {
  LayoutResult result;
  std::error_code ec;
  const fs::path program_dir = drive / kProgramDirName;
  for (const fs::path& dir : {drive, program_dir, drive / kTempDirName}) {
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      result.error = "cannot create the folder " + dir.string() + ": " + ec.message();
      return result;
    }
  }
  // Having no tree to copy from is not an error: the call then only makes sure of the folders.
  if (install_tree.empty() || !fs::is_directory(install_tree, ec)) {
    result.ok = true;
    return result;
  }
  for (auto it = fs::recursive_directory_iterator(install_tree, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(install_tree);
    const fs::path target = program_dir / relative;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
      if (ec) {
        result.error = "cannot create the folder " + target.string() + ": " + ec.message();
        return result;
      }
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    // Present means kept: the user's runs may have changed it (a score list, say).
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // The presence check looks at the name itself and not at where a link leads, so a dangling
    // link also counts as present and is left alone.
    fs::create_directories(target.parent_path(), ec);
    if (!fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec) || ec) {
      result.error = "cannot copy " + it->path().string() + " to " + target.string() + ": " + ec.message();
      return result;
    }
    // An installed tree may be read-only; the program directory holds files the program writes.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    ++result.files_copied;
  }
  // Each increment sets ec afresh, so an error left here comes from walking the tree; a failed
  // permission change does not survive to this point.
  if (ec) {
    result.error = "cannot read the installation tree " + install_tree.string() + ": " + ec.message();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace vpc
