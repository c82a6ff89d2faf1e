#pragma once
// Where a DOS file name lies on the host: the host path of the existing entry, or the one a
// new file of that name is created at. For work that must later happen without the DOS layer
// (removing files after a crash), never for opening files behind its back.

#include <optional>
#include <string>
#include <string_view>

namespace vpc {

// Nothing when the path cannot be resolved, names a device or a directory, or leads outside
// its drive.
std::optional<std::string> DosHostPath(std::string_view dos_path);

}  // namespace vpc
