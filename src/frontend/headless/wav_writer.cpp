/*
 * Streams 16-bit stereo samples to a WAV file whose sizes are known only at the end. Open writes a
 * header with zero sizes, Write appends samples and counts frames, and Finish returns to the start
 * to put in the real sizes. Between Open and Finish a crash callback is registered, which works
 * from the file's length instead of the frame count. A failed write sets a flag that stops further
 * samples and makes Finish return false.
 */
#include "frontend/headless/wav_writer.h"

#include <algorithm>
#include <array>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/machine/fatal_error.h"

namespace vpc {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kFmtChunkBytes = 16;
constexpr uint32_t kBlockAlign = WavWriter::kChannels * WavWriter::kBitsPerSample / 8;

void Put16(uint8_t*& p, uint16_t v) {
  *p++ = static_cast<uint8_t>(v);
  *p++ = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t*& p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v));
  Put16(p, static_cast<uint16_t>(v >> 16));
}
void PutTag(uint8_t*& p, const char* tag) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(tag[i]);
}

std::array<uint8_t, WavWriter::kHeaderBytes> HeaderBytes(uint32_t data_bytes) {
  std::array<uint8_t, WavWriter::kHeaderBytes> header{};
  uint8_t* p = header.data();
  PutTag(p, "RIFF");
  // The RIFF size leaves out the file's first 8 bytes: 1,000 frames are 4,000 data bytes, giving
  // 36 + 4,000 = 4,036.
  Put32(p, WavWriter::kHeaderBytes - 8 + data_bytes);
  PutTag(p, "WAVE");
  PutTag(p, "fmt ");
  Put32(p, kFmtChunkBytes);
  Put16(p, kFormatPcm);
  Put16(p, WavWriter::kChannels);
  Put32(p, WavWriter::kRateHz);
  Put32(p, WavWriter::kRateHz * kBlockAlign);
  Put16(p, static_cast<uint16_t>(kBlockAlign));
  Put16(p, WavWriter::kBitsPerSample);
  PutTag(p, "data");
  Put32(p, data_bytes);
  return header;
}

// A RIFF size field is 32 bits; a longer capture keeps its samples but caps the sizes.
uint32_t CappedDataBytes(uint64_t bytes) {
  // Holding back the header's length keeps the RIFF size, which is 36 more than the data size,
  // from wrapping past 32 bits.
  const uint64_t limit = std::numeric_limits<uint32_t>::max() - WavWriter::kHeaderBytes;
  return static_cast<uint32_t>(std::min(bytes, limit));
}

}  // namespace

WavWriter::~WavWriter() { Finish(); }

bool WavWriter::Open(const std::string& path) {
  Finish();
  file_ = std::fopen(path.c_str(), "wb");
  frames_ = 0;
  failed_ = false;
  if (!file_) return false;
  // The descriptor is stored before the callback is registered, so a crash right after
  // registration finds it.
  crash_fd_.store(fileno(file_));
  AddFatalFinisher(&WavWriter::FinishAfterCrash, this);
  return WriteHeader(0);
}

void WavWriter::FinishAfterCrash(void* context) {
  // Only calls that are safe in a signal handler: the header is made to describe the whole
  // samples that reached the file (the stdio buffer's last part is lost with the process).
  const int fd = static_cast<WavWriter*>(context)->crash_fd_.load();
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) != 0) return;
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  // Rounds down to whole 4-byte frames: a file of 1,050 bytes has 1,006 after the header, of which
  // 1,004 count. A file no longer than the header counts as empty.
  const uint64_t data = size > kHeaderBytes ? (size - kHeaderBytes) / kBlockAlign * kBlockAlign : 0;
  const auto header = HeaderBytes(CappedDataBytes(data));
  const ssize_t ignored = pwrite(fd, header.data(), header.size(), 0);
  (void)ignored;
}

bool WavWriter::WriteHeader(uint32_t data_bytes) {
  const auto header = HeaderBytes(data_bytes);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
    failed_ = true;
    return false;
  }
  return true;
}

void WavWriter::Write(const int16_t* stereo_frames, size_t frames) {
  if (!file_ || failed_ || frames == 0) return;
  // Little-endian samples, whatever the host's byte order.
  std::array<uint8_t, 4096> buffer;
  size_t samples = frames * kChannels;
  while (samples > 0) {
    const size_t n = std::min(samples, buffer.size() / 2);
    for (size_t i = 0; i < n; ++i) {
      const uint16_t v = static_cast<uint16_t>(stereo_frames[i]);
      buffer[2 * i] = static_cast<uint8_t>(v);
      buffer[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    if (std::fwrite(buffer.data(), 1, 2 * n, file_) != 2 * n) {
      failed_ = true;
      return;
    }
    stereo_frames += n;
    samples -= n;
  }
  frames_ += frames;
}

bool WavWriter::Finish() {
  if (!file_) return !failed_;
  // The crash path is disconnected before fclose, since the descriptor's number may be reused by
  // another file afterwards.
  RemoveFatalFinisher(this);
  crash_fd_.store(-1);
  const uint32_t data_bytes = CappedDataBytes(frames_ * kBlockAlign);
  if (std::fflush(file_) != 0) failed_ = true;
  if (!failed_) WriteHeader(data_bytes);
  // The rewritten header may still sit in the stdio buffer, so a failure to close counts as a
  // failed write.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace vpc
