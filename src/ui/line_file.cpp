// A text file read by line number, through DOS.

#include "ui/line_file.h"

#include "platform/dos/dos_files.h"

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kEndOfText = 0x1A;  // Ctrl-Z

}  // namespace

LineFile::~LineFile() { Close(); }

// Reads the whole file once to count its lines, then rewinds, so Get can refuse a number out of
// range without reading.
bool LineFile::Open(const char* path) {
  Close();
  if (path == nullptr || *path == '\0') return false;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle_) != vpc::kDosOk) return false;
  open_ = true;
  if (!Rewind()) {
    Close();
    return false;
  }
  std::string line;
  int count = 0;
  while (ReadNext(line)) ++count;
  line_count_ = count;
  if (!Rewind()) {
    Close();
    return false;
  }
  return true;
}

void LineFile::Close() {
  if (open_) vpc::DosClose(handle_);
  open_ = false;
  line_count_ = 0;
  next_line_ = 1;
  at_end_ = false;
  last_number_ = 0;
  last_line_.clear();
  buffer_length_ = 0;
  buffer_pos_ = 0;
}

// Lines count from 1, and a failure gives the same empty string as an empty line. Reading goes on
// from next_line_: after Get(5) it is 6, so Get(7) skips one line, while Get(3) rewinds first.
std::string LineFile::Get(int n) {
  if (!open_ || n < 1 || n > line_count_) return {};
  if (n == last_number_) return last_line_;
  // Going back means reading forward again from the start.
  if (n < next_line_ && !Rewind()) return {};
  std::string line;
  while (next_line_ < n) {
    if (!ReadNext(line)) return {};
  }
  if (!ReadNext(line)) return {};
  last_number_ = n;
  last_line_ = line;
  return line;
}

bool LineFile::Rewind() {
  uint32_t position = 0;
  if (vpc::DosSeek(handle_, 0, vpc::DosSeekOrigin::kStart, position) != vpc::kDosOk) return false;
  next_line_ = 1;
  at_end_ = false;
  // The buffered bytes belong to the old file position and must go.
  buffer_length_ = 0;
  buffer_pos_ = 0;
  return true;
}

bool LineFile::NextByte(uint8_t& byte) {
  if (buffer_pos_ == buffer_length_) {
    uint16_t done = 0;
    if (vpc::DosRead(handle_, buffer_, sizeof(buffer_), done) != vpc::kDosOk || done == 0) {
      return false;
    }
    buffer_length_ = done;
    buffer_pos_ = 0;
  }
  byte = buffer_[buffer_pos_++];
  return true;
}

bool LineFile::ReadNext(std::string& line) {
  line.clear();
  if (at_end_) return false;
  bool any = false;  // something of this line was read (its text or its end)
  uint8_t byte = 0;
  for (;;) {
    // A failed read ends the text just as Ctrl-Z does; at_end_ then holds until Rewind or Close.
    if (!NextByte(byte) || byte == kEndOfText) {
      at_end_ = true;
      break;
    }
    any = true;
    if (byte == kLineFeed) break;
    // The excess of a long line is dropped but still read up to its line feed, so the numbering
    // holds.
    if (line.size() < static_cast<size_t>(kMaxLineLength)) line.push_back(static_cast<char>(byte));
  }
  // CR LF ends a line; the CR is not part of it.
  if (!line.empty() && static_cast<uint8_t>(line.back()) == kCarriageReturn) line.pop_back();
  // Nothing after the last line feed is no further line: "a\n" counts as one line, "a\nb" as two.
  if (!any) return false;
  ++next_line_;
  return true;
}
