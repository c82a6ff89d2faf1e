#pragma once
// A whole file held in one block of the program heap (Saper and the eyes keep their pictures
// this way). The file stays open from Open to Release.

#include <cstdint>

class WholeFile {
 public:
  WholeFile() = default;
  ~WholeFile() { Release(); }
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Opens `path` read-only and takes its size; false when it cannot be opened (a file already
  // open is released first).
  bool Open(const char* path);
  // Reads the whole file into a new block: nullptr when the file is not open or empty, memory
  // is short or reading fails; the block is then given back and the file closed.
  uint8_t* Load();
  // Gives back the block and closes the file.
  void Release();

  uint32_t size() const { return size_; }
  uint8_t* data() const { return data_; }
  bool is_open() const { return open_; }

 private:
  bool open_ = false;
  uint16_t handle_ = 0;
  uint32_t size_ = 0;
  uint8_t* data_ = nullptr;
};
