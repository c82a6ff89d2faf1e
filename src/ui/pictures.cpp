// Picture files (".bin") and animated icons (".ani"): read through DOS, kept on the program heap,
// drawn with PutImage.

#include "ui/pictures.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/dos/dos_files.h"
#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"

namespace {

constexpr size_t kHeaderBytes = 4;

uint16_t HeaderWord(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Reads exactly `count` bytes (in pieces DOS can take); false on an error or a short read.
bool ReadExactly(uint16_t handle, uint8_t* buffer, size_t count) {
  while (count > 0) {
    const auto piece = static_cast<uint16_t>(std::min<size_t>(count, 0xFFF0));
    uint16_t done = 0;
    if (vpc::DosRead(handle, buffer, piece, done) != vpc::kDosOk || done != piece) return false;
    buffer += piece;
    count -= piece;
  }
  return true;
}

// Size of an open file; the position goes back to the start.
bool FileSize(uint16_t handle, uint32_t& size) {
  uint32_t start = 0;
  return vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kEnd, size) == vpc::kDosOk &&
         vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kStart, start) == vpc::kDosOk;
}

// Whether `size` bytes hold the header and every row the header promises.
bool HoldsItsPicture(const uint8_t* bytes, uint32_t size) {
  if (size < kHeaderBytes) return false;
  const int width = HeaderWord(bytes) + 1;
  const int height = HeaderWord(bytes + 2) + 1;
  const uint32_t needed = vpc::ImageSize(0, 0, width - 1, height - 1);
  return needed != 0 && needed <= size;
}

}  // namespace

bool ShowImageFile(int x, int y, const char* path) {
  if (path == nullptr) return false;
  uint16_t handle = 0;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  uint32_t size = 0;
  if (!FileSize(handle, size) || size == 0) {
    vpc::DosClose(handle);
    return false;
  }
  auto* buffer = static_cast<uint8_t*>(vpc::GetMem(size));
  if (buffer == nullptr) {
    vpc::DosClose(handle);
    return false;
  }
  if (!ReadExactly(handle, buffer, size)) {
    vpc::DosClose(handle);
    vpc::FreeMem(buffer, size);
    return false;
  }
  // A picture whose header promises more than the file holds (a truncated file) would be
  // refused by PutImage and draw nothing: that is a failure, not a picture shown.
  if (!HoldsItsPicture(buffer, size)) {
    vpc::DosClose(handle);
    vpc::FreeMem(buffer, size);
    return false;
  }
  MouseHide();
  vpc::PutImage(x, y, buffer, size, vpc::kCopyPut);
  MouseShow();
  vpc::DosClose(handle);
  vpc::FreeMem(buffer, size);
  return true;
}

bool PictureSize(const char* path, int& width, int& height) {
  if (path == nullptr) return false;
  uint16_t handle = 0;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  uint8_t header[kHeaderBytes];
  const bool read = ReadExactly(handle, header, kHeaderBytes);
  vpc::DosClose(handle);
  if (!read) return false;
  width = HeaderWord(header) + 1;
  height = HeaderWord(header + 2) + 1;
  return true;
}

void IconInit(int x, int y, int ticks_per_frame, bool centred, AnimIcon& icon) {
  icon.centred = centred;
  icon.x = static_cast<int16_t>(x);
  icon.y = static_cast<int16_t>(y);
  icon.centre_x = icon.x;
  icon.centre_y = icon.y;
  icon.ticks_per_frame = static_cast<uint8_t>(ticks_per_frame);
  icon.frames.fill(nullptr);
  icon.frame_size = 0;
  icon.frame_count = 0;
  icon.loaded = false;
  icon.current_frame = 0;
  // So that the first IconAnimate changes the frame at once.
  icon.tick_counter = icon.ticks_per_frame;
}

bool IconLoad(const char* path, AnimIcon& icon) {
  IconFree(icon);  // a second load replaces the frames instead of losing them
  if (path == nullptr) return false;
  uint16_t handle = 0;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  auto fail = [&] {
    vpc::DosClose(handle);
    icon.loaded = false;
    return false;
  };

  uint8_t header[kHeaderBytes];
  if (!ReadExactly(handle, header, kHeaderBytes)) return fail();
  const int width = HeaderWord(header) + 1;
  const int height = HeaderWord(header + 2) + 1;
  // 0 when one frame would exceed 64 KB: no such file can be a valid animation.
  const uint32_t frame_size = vpc::ImageSize(0, 0, width - 1, height - 1);
  icon.frame_size = static_cast<uint16_t>(frame_size);
  // Measured from the centre kept at IconInit, so that loading again does not move the icon.
  if (icon.centred) {
    icon.x = static_cast<int16_t>(icon.centre_x - width / 2);
    icon.y = static_cast<int16_t>(icon.centre_y - height / 2);
  }

  uint32_t size = 0;
  if (frame_size == 0 || !FileSize(handle, size) || size % frame_size != 0) return fail();
  // The record holds 24 frame pointers: a longer animation shows its first 24 frames and the
  // rest of the file is ignored.
  const uint32_t count = std::min<uint32_t>(size / frame_size, kIconMaxFrames);
  icon.frame_count = static_cast<uint8_t>(count);

  for (uint32_t i = 0; i < count; ++i) {
    // Frames already read stay allocated until IconFree.
    if (vpc::MaxAvail() < frame_size) return fail();
    auto* frame = static_cast<uint8_t*>(vpc::GetMem(frame_size));
    if (frame == nullptr) return fail();
    icon.frames[i] = frame;
    if (!ReadExactly(handle, frame, frame_size)) return fail();
  }
  vpc::DosClose(handle);
  icon.loaded = true;
  return true;
}

void IconFree(AnimIcon& icon) {
  for (uint8_t*& frame : icon.frames) {
    if (frame != nullptr) vpc::FreeMem(frame, icon.frame_size);
    frame = nullptr;
  }
  icon.frame_count = 0;
  icon.loaded = false;
}

void IconDrawFrame(int n, const AnimIcon& icon) {
  if (n < 1 || n > kIconMaxFrames) return;
  const uint8_t* frame = icon.frames[static_cast<size_t>(n - 1)];
  if (frame == nullptr) return;
  vpc::PutImage(icon.x, icon.y, frame, icon.frame_size, vpc::kCopyPut);
}

bool IconAnimate(AnimIcon& icon) {
  if (!icon.loaded) return false;
  if (icon.tick_counter < UINT8_MAX) ++icon.tick_counter;  // 255 ticks per frame still work
  if (icon.tick_counter < icon.ticks_per_frame) return false;
  icon.tick_counter = 0;
  ++icon.current_frame;
  IconDrawFrame(icon.current_frame, icon);
  if (icon.current_frame < icon.frame_count) return false;
  icon.current_frame = 0;
  return true;
}
