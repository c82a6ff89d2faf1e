#pragma once
// Where the program finds its files: the program directory and the temporary directory, the
// path builders every tool uses, and the small file helpers of the start-up.
//
// The directories are kept whole (no fixed buffer can overflow, whatever the length of the
// program path or TEMP); a TEMP too long for a DOS path is refused at start-up instead.

#include <cstdint>
#include <string>
#include <string_view>

// Directory of the program file, lower case, ending with "\" (empty when DOS gave no directory).
extern std::string ExeDir;
// Base name of the program file (at most 8 characters), lower case with a capital first letter.
extern std::string ProgramName;
// Extension of the program file with its dot (kept, not used further).
extern std::string ProgramExtension;
// TEMP with "\" appended when missing ("c:\" without TEMP), lower case.
extern std::string TempDir;

// The longest directory name a DOS path buffer holds (80 characters with the terminating zero).
inline constexpr size_t kMaxDirLength = 79;

// The open mode of the file helpers when they open an existing file: 0 (read only) at rest;
// an operation that needs another mode sets it and puts the previous value back.
extern uint8_t FileMode;

// Splits a DOS program path into ExeDir, ProgramName and ProgramExtension.
void SetProgramPath(std::string_view dos_path);
// Builds TempDir from the value of TEMP (empty: not set).
void SetTempDir(std::string_view temp_value);

// ExeDir + name. The result stays valid until the next call of the same builder.
const char* ExePath(const char* name);
// ExeDir, the subdirectory (when not nil), "\" unless the text already ends with one, name.
const char* ExeSubPath(const char* subdirectory, const char* name);
// TempDir + name.
const char* TempPath(const char* name);

// The file can be opened for reading; false for a nil or empty path.
bool FileExists(const char* path);
// Opens the file for reading and writing, then erases it; false when either fails.
bool DeleteFile(const char* path);
// A new file "__TEST.$$$" can be created in the directory part of `path` (it is erased again);
// an existing file of that name is left as it is and only opened for writing.
bool DirWritable(const char* path);
