#pragma once
// A text file read by line number: the reader of menu files and help pages. Lines end with
// CR LF (a lone LF is taken too); a Ctrl-Z (1Ah) ends the text as DOS editors left it. The
// lines are counted once at opening; reading the next line is direct, going back rewinds the
// file and reads forward again. The file is read through DOS, opened read-only.

#include <cstdint>
#include <string>

class LineFile {
 public:
  // Longest line kept (characters); the rest of a longer line is skipped.
  static constexpr int kMaxLineLength = 255;

  LineFile() = default;
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Opens `path` (a DOS path) and counts its lines; false when it cannot be opened or read.
  // A file already open is closed first.
  bool Open(const char* path);
  // Line n (1..LineCount); empty for 0, beyond the end or a read error.
  std::string Get(int n);
  int LineCount() const { return line_count_; }
  bool IsOpen() const { return open_; }
  void Close();

 private:
  bool Rewind();
  // Reads the next line from the file position into `line`; false at the end of the text.
  bool ReadNext(std::string& line);
  // The next byte of the file; false at its end or on a read error.
  bool NextByte(uint8_t& byte);

  bool open_ = false;
  uint16_t handle_ = 0;
  int line_count_ = 0;
  int next_line_ = 1;     // number of the line the file position stands at
  bool at_end_ = false;   // the end of the text has been reached (Ctrl-Z or end of file)
  int last_number_ = 0;   // the line read last, kept for a second Get of the same line
  std::string last_line_;
  uint8_t buffer_[512] = {};
  uint16_t buffer_length_ = 0;
  uint16_t buffer_pos_ = 0;
};
