#include "ui/paths.h"

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_files.h"
#include "ui/text_convert.h"

std::string ExeDir;
std::string ProgramName;
std::string ProgramExtension;
std::string TempDir = "c:\\";
uint8_t FileMode = vpc::kDosOpenRead;

namespace {

constexpr size_t kMaxNameLength = 8;
constexpr char kDefaultTempDir[] = "c:\\";
constexpr char kProbeName[] = "__TEST.$$$";

// One result buffer per builder: each call overwrites only its own.
std::string g_exe_path;
std::string g_exe_sub_path;
std::string g_temp_path;

// Lower case, Polish letters included, kept whole whatever its length.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(LowerChar(static_cast<uint8_t>(c)));
  return lower;
}

bool EndsWithBackslash(const std::string& text) { return !text.empty() && text.back() == '\\'; }

// The directory part of a path: everything up to the last "\" or ":".
std::string_view DirectoryPart(std::string_view path) {
  const size_t end = path.find_last_of("\\:");
  // The separator stays in the result: "C:\TOOLS\A.EXE" gives "C:\TOOLS\", "C:A.EXE" gives "C:",
  // and a bare "A.EXE" gives an empty view.
  return end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1);
}

// Opens and closes `path` in `mode`, with FileMode set to it for the duration.
bool CanOpen(const char* path, uint8_t mode) {
  const uint8_t saved = FileMode;
  FileMode = mode;
  uint16_t handle = 0;
  const bool opened = vpc::DosOpen(path, FileMode, handle) == vpc::kDosOk;
  if (opened) vpc::DosClose(handle);
  FileMode = saved;
  return opened;
}

}  // namespace

// "C:\TOOLS\RAPORT.EXE" becomes ExeDir "c:\tools\", ProgramName "Raport" and ProgramExtension
// ".EXE", whose case is kept. The dot is sought in the file part only, so one in a directory name
// does not count.
void SetProgramPath(std::string_view dos_path) {
  const std::string_view dir = DirectoryPart(dos_path);
  std::string_view file = dos_path.substr(dir.size());
  const size_t dot = file.rfind('.');
  const std::string_view name = dot == std::string_view::npos ? file : file.substr(0, dot);
  ProgramExtension = dot == std::string_view::npos ? std::string() : std::string(file.substr(dot));
  ExeDir = Lower(dir);
  ProgramName = Lower(name.substr(0, kMaxNameLength));
  if (!ProgramName.empty()) ProgramName[0] = static_cast<char>(UpperChar(static_cast<uint8_t>(ProgramName[0])));
}

void SetTempDir(std::string_view temp_value) {
  std::string dir = temp_value.empty() ? std::string(kDefaultTempDir) : std::string(temp_value);
  if (!EndsWithBackslash(dir)) dir += '\\';
  TempDir = Lower(dir);
}

const char* ExePath(const char* name) {
  // The buffer is overwritten before name is appended, so name must not be an earlier result of
  // this same builder.
  g_exe_path = ExeDir;
  if (name) g_exe_path += name;
  return g_exe_path.c_str();
}

const char* ExeSubPath(const char* subdirectory, const char* name) {
  g_exe_sub_path = ExeDir;
  if (subdirectory) g_exe_sub_path += subdirectory;
  // With ExeDir "c:\tools\", "pic" and "a.bin" give "c:\tools\pic\a.bin"; a null subdirectory adds
  // no second backslash there.
  if (!EndsWithBackslash(g_exe_sub_path)) g_exe_sub_path += '\\';
  if (name) g_exe_sub_path += name;
  return g_exe_sub_path.c_str();
}

const char* TempPath(const char* name) {
  g_temp_path = TempDir;
  if (name) g_temp_path += name;
  return g_temp_path.c_str();
}

bool FileExists(const char* path) {
  if (!path || !*path) return false;
  return CanOpen(path, vpc::kDosOpenRead);
}

bool DeleteFile(const char* path) {
  if (!path || !*path) return false;
  // CanOpen has closed the file again by the time it is erased; a file that cannot be opened for
  // writing is left alone.
  if (!CanOpen(path, vpc::kDosOpenReadWrite)) return false;
  return vpc::DosDelete(path) == vpc::kDosOk;
}

bool DirWritable(const char* path) {
  const std::string probe = std::string(DirectoryPart(path ? path : "")) + kProbeName;
  uint16_t handle = 0;
  // Created only when it is not there: a user's file of that name is never emptied or erased.
  // If one is there, opening it for writing (and writing nothing) tells the same.
  const vpc::DosError created = vpc::DosCreateNew(probe, 0, handle);
  if (created == vpc::kDosFileExists) return CanOpen(probe.c_str(), vpc::kDosOpenReadWrite);
  if (created != vpc::kDosOk) return false;
  vpc::DosClose(handle);
  vpc::DosDelete(probe);
  return true;
}
