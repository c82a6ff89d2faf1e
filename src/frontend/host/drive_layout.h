#pragma once
// The host folder behind drive C: and its first-use layout: C:\WERTOLAN\ is the program
// directory, filled from the installation tree, and C:\TEMP\ is the temporary directory.
// Files the user's runs have written (score lists, preferences) are never overwritten, and
// nothing is ever written into the installation tree or the source tree.

#include <filesystem>
#include <string>
#include <vector>

namespace vpc {

inline constexpr char kProgramDirName[] = "WERTOLAN";
inline constexpr char kTempDirName[] = "TEMP";

// $XDG_DATA_HOME/wertolan2/C, or ~/.local/share/wertolan2/C; empty when neither can be found.
std::filesystem::path DefaultDriveCFolder();

// The installation tree: a data/ folder beside the executable (the build tree), the tree
// installed with it (share/wertolan2 beside its bin/), a data/ folder one level up, else the tree
// the build made.
std::filesystem::path FindInstallTree();

struct LayoutResult {
  bool ok = false;
  std::string error;
  int files_copied = 0;
};

// Creates `drive`/WERTOLAN and `drive`/TEMP when missing and copies every file of
// `install_tree` that `drive`/WERTOLAN lacks. An empty or missing install tree copies nothing.
LayoutResult LayOutDriveC(const std::filesystem::path& drive, const std::filesystem::path& install_tree);

// True when `folder` is `root` or lies inside it (after resolving links and ".."),
// so that writes into `folder` would land in `root`.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root);

// Whether a drive folder would lie in a tree nothing may be written into: the installation tree,
// or the source tree (outside the build tree within it). Gives that tree in `tree`.
bool InProtectedTree(const std::filesystem::path& folder, const std::filesystem::path& install_tree,
                     std::filesystem::path* tree);

}  // namespace vpc
