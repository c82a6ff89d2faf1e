/*
 * Copies a screen rectangle to a file as four stacked images and puts it back. Saving grabs each
 * band into a temporary heap buffer and appends it to the file. Restoring learns each band's size
 * from the first bytes of its image, so the file needs no index. Both directions rely on ImageSize
 * giving the same result for the same width and height, because the restore steps through the file
 * by it.
 */
#include "ui/area_files.h"

#include <cstdint>

#include "platform/dos/dos_files.h"
#include "platform/dos/program_heap.h"
#include "platform/video/bgi.h"
#include "ui/mouse.h"

namespace {

constexpr int kBands = 4;
constexpr uint16_t kImageHeaderBytes = 4;  // width - 1, height - 1

// One band's image on the program heap, freed on every way out.
class ImageBuffer {
 public:
  explicit ImageBuffer(uint32_t size_bytes)
      : size_(size_bytes), data_(size_bytes ? vpc::GetMem(size_bytes) : nullptr) {}
  ~ImageBuffer() {
    if (data_) vpc::FreeMem(data_, size_);
  }
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  void* data() const { return data_; }
  uint32_t size() const { return size_; }

 private:
  uint32_t size_;
  void* data_;
};

bool SaveBands(int x1, int y1, int x2, int y2, uint16_t handle) {
  // Band k covers rows limit[k - 1] + 1 .. limit[k]; the first three have q rows each after the
  // first's extra row, the last what remains.
  const int q = (y2 - y1) / kBands;
  // With y1 = 0 and y2 = 9, q is 2 and the limits are -1, 2, 4, 6, 9: bands of 3, 2, 2 and 3 rows.
  const int limits[kBands + 1] = {y1 - 1, y1 + q, y1 + 2 * q, y1 + 3 * q, y2};
  for (int k = 1; k <= kBands; ++k) {
    const int top = limits[k - 1] + 1;
    const int bottom = limits[k];
    ImageBuffer image(vpc::ImageSize(x1, top, x2, bottom));
    if (!image.data() || image.size() > UINT16_MAX) return false;
    // The pointer must be off the screen while pixels are read, or it would be saved with them.
    MouseHide();
    vpc::GetImage(x1, top, x2, bottom, image.data());
    MouseShow();
    uint16_t written = 0;
    const uint16_t count = static_cast<uint16_t>(image.size());
    // A full disk can give a short count with a success code, so both are tested.
    if (vpc::DosWrite(handle, image.data(), count, written) != vpc::kDosOk || written != count) return false;
  }
  return true;
}

}  // namespace

bool SaveAreaToFile(int x1, int y1, int x2, int y2, const char* path) {
  if (!path || !*path) return false;
  // Each band needs at least one row (five rows in all), or the bands would overlap when drawn
  // back and paint rows outside the rectangle.
  if (x2 < x1 || y2 - y1 < kBands) return false;
  uint16_t handle = 0;
  if (vpc::DosCreate(path, 0, handle) != vpc::kDosOk) return false;
  if (!SaveBands(x1, y1, x2, y2, handle)) {
    vpc::DosClose(handle);
    vpc::DosDelete(path);
    return false;
  }
  if (vpc::DosClose(handle) != vpc::kDosOk) {
    vpc::DosDelete(path);
    return false;
  }
  return true;
}

bool RestoreAreaFromFile(int x, int y, const char* path) {
  if (!path || !*path) return false;
  uint16_t handle = 0;
  if (vpc::DosOpen(path, vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  bool ok = true;
  uint32_t size = 0;
  uint32_t position = 0;
  // The size serves only to reject an empty file.
  if (vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kEnd, size) != vpc::kDosOk || size == 0 ||
      vpc::DosSeek(handle, 0, vpc::DosSeekOrigin::kStart, position) != vpc::kDosOk) {
    ok = false;
  }
  int current_y = y;
  for (int band = 0; ok && band < kBands; ++band) {
    uint8_t header[kImageHeaderBytes];
    uint16_t done = 0;
    if (vpc::DosRead(handle, header, kImageHeaderBytes, done) != vpc::kDosOk || done != kImageHeaderBytes) {
      ok = false;
      break;
    }
    // Low byte first, size less one: bytes 63 and 1 give 319, so a width of 320.
    const int width = (header[0] | header[1] << 8) + 1;
    const int height = (header[2] | header[3] << 8) + 1;
    ImageBuffer image(vpc::ImageSize(0, 0, width - 1, height - 1));
    // The header is part of the image, so the file goes back to the band's start and the image is
    // read whole.
    uint32_t ignored = 0;
    if (!image.data() || image.size() > UINT16_MAX ||
        vpc::DosSeek(handle, static_cast<int32_t>(position), vpc::DosSeekOrigin::kStart, ignored) != vpc::kDosOk) {
      ok = false;
      break;
    }
    const uint16_t count = static_cast<uint16_t>(image.size());
    if (vpc::DosRead(handle, image.data(), count, done) != vpc::kDosOk || done != count) {
      ok = false;
      break;
    }
    MouseHide();
    // Bands already drawn stay on the screen if a later one fails.
    vpc::PutImage(x, current_y, image.data(), image.size(), vpc::kCopyPut);
    MouseShow();
    current_y += height;
    position += count;
  }
  vpc::DosClose(handle);
  return ok;
}
