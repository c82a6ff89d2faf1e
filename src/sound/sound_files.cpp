/*
 * Checks the header of a VOC or WAV file, loads its samples whole into XMS or conventional memory
 * and starts the playback engine on them. The play functions read the header into VocInfo or
 * WavInfo, copy what matters into FileFacts and hand that to Play, which opens the engine,
 * allocates, loads and starts, undoing the earlier steps when a later one fails. The memory then
 * belongs to g_voc or g_wav until Stop has halted the engine and freed it. A sound that runs out
 * by itself therefore still counts as playing until its stop function is called.
 */
#include "sound/sound_files.h"

#include <cstring>

#include "platform/dos/dos_files.h"
#include "sound/effect_sounds.h"
#include "sound/sb_hardware.h"
#include "sound/sound_data_area.h"
#include "sound/xms_client.h"

VocInfoRecord VocInfo;
WavInfoRecord WavInfo;

namespace {

constexpr uint32_t kVocHeaderBytes = 26;
constexpr uint32_t kVocBlockBytes = 16;  // block header and the most extra bytes (12)
constexpr uint32_t kWavHeaderBytes = 44;
// Reaches just past the bits-per-sample word at 34; the other 8 of the 44 bytes take the id and
// length of the next chunk.
constexpr uint32_t kWavFirstRead = 36;
// Must stay below 65536, because a DOS read takes a 16-bit count.
constexpr uint32_t kLoadPiece = 32768;
constexpr uint32_t kBouncePiece = 8192;
constexpr uint16_t kVocCheckSeed = 0x1234;

// Owns the memory of one started sound: use_xms decides whether xms_handle or block is filled, and
// the other stays empty.
struct PlaybackRecord {
  bool playing = false;
  FarPtr block;
  uint16_t xms_handle = 0;
};
PlaybackRecord g_voc;
PlaybackRecord g_wav;

// Put together byte by byte, low byte first, so a field may lie at an odd offset.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Dword(const uint8_t* p) { return Word(p) | (static_cast<uint32_t>(Word(p + 2)) << 16); }
uint32_t Triple(const uint8_t* p) { return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16); }

// An open file and the DOS blocks of a header read, closed and freed on every path.
class HeaderReader {
 public:
  ~HeaderReader() {
    if (open_) vpc::DosClose(handle_);
    DosFree(first_);
    DosFree(second_);
  }
  bool Open(std::string_view name) {
    open_ = vpc::DosOpen(name, vpc::kDosOpenRead, handle_) == vpc::kDosOk;
    return open_;
  }
  // Each slot serves one request per reader: asking twice for the same slot would overwrite the
  // pointer that the destructor has to free.
  uint8_t* Buffer(int which, uint32_t size) {
    FarPtr& block = which == 0 ? first_ : second_;
    block = DosAlloc(size);
    return block.null() ? nullptr : block.data();
  }
  // A short read counts as a failure, so a truncated header is not parsed from leftover buffer
  // bytes.
  bool Read(uint8_t* into, uint16_t count) {
    uint16_t done = 0;
    return vpc::DosRead(handle_, into, count, done) == vpc::kDosOk && done == count;
  }
  bool Seek(uint32_t position) {
    uint32_t at = 0;
    return vpc::DosSeek(handle_, static_cast<int32_t>(position), vpc::DosSeekOrigin::kStart, at) == vpc::kDosOk;
  }

 private:
  uint16_t handle_ = 0;
  bool open_ = false;
  FarPtr first_;
  FarPtr second_;
};

uint32_t HighestPlaybackRate(int /*card_kind*/, int /*format*/) {
  // The engine converts whatever the card cannot play natively.
  return kMaxPlaybackRate;
}

// Empties the record after freeing, so that the same handle or block cannot be freed again through
// it.
void FreeBlock(PlaybackRecord& record) {
  if (record.xms_handle) XmsFree(record.xms_handle);
  DosFree(record.block);
  record.xms_handle = 0;
  record.block = FarPtr{};
}

struct FileFacts {
  int format;
  uint32_t rate;
  uint16_t data_offset;
  uint32_t length;
};

int Play(PlaybackRecord& record, std::string_view name, const FileFacts& facts, uint16_t rate_override,
         bool loop, bool use_xms, BlockCallback callback) {
  if (HighestPlaybackRate(SbConfig.card_kind, facts.format) == 0) return kSoundFormatUnplayable;
  // Compared while still 32 bits wide: a WAV rate of 96000 would narrow to 30464 further down and
  // pass.
  if (facts.rate > kMaxPlaybackRate) return kSoundRateTooHigh;
  // From here on the engine is open, so every failing path below has to close it again.
  const int opened = OpenPlayback();
  if (opened != 0) return opened;
  if (use_xms) {
    record.xms_handle = XmsAlloc(facts.length);
    if (record.xms_handle == 0) {
      ClosePlayback();
      return kSoundNoXms;
    }
  } else {
    record.block = DosAlloc(facts.length);
    if (record.block.null()) {
      ClosePlayback();
      return kSoundNoMemory;
    }
  }
  const int32_t loaded = use_xms ? LoadToXms(name, record.xms_handle, 0, facts.data_offset, facts.length)
                                 : LoadToMemory(name, record.block, facts.data_offset, facts.length);
  // A short load is refused as well: if the header promises 50000 bytes and the file yields 40000,
  // the engine would otherwise play 10000 bytes that were never filled.
  if (loaded < 0 || static_cast<uint32_t>(loaded) != facts.length) {
    FreeBlock(record);
    ClosePlayback();
    return kSoundReadFailed;
  }
  // Loop flag and callback are set before StartPlayback, so they are in place when the first
  // samples play.
  PlaybackEngine.loop_flag = loop;
  PlaybackEngine.callback = callback;
  record.playing = true;
  const uint16_t rate = rate_override ? rate_override : static_cast<uint16_t>(facts.rate);
  // The engine is given a length in frames, not bytes; the division drops an incomplete last
  // frame.
  const int started = StartPlayback(facts.format, rate, use_xms ? SourceKind::kXms : SourceKind::kConventional,
                                    record.block, record.xms_handle,
                                    facts.length / static_cast<uint32_t>(BytesPerFrame(facts.format)));
  if (started != 0) {
    FreeBlock(record);
    ClosePlayback();
    record.playing = false;
    return started;
  }
  return 0;
}

// The order matters: the engine is ended, waited for and closed before the memory goes, since it
// reads its samples from that block. Without a started sound this does nothing.
void Stop(PlaybackRecord& record) {
  if (!record.playing) return;
  ForceEnd();
  WaitSoundEnd();
  ClosePlayback();
  FreeBlock(record);
  record.playing = false;
}

}  // namespace

uint32_t VocRateFromTimeConstant(uint16_t tc, int channels) {
  // The usual one-byte time constants of 11, 22 and 44 kHz files snap to the standard rates.
  if (tc >= 0xE951 && tc <= 0xE956) return channels == 1 ? 44100 : 22050;
  if (tc >= 0xD2A0 && tc <= 0xD2AD) return channels == 1 ? 22050 : 11025;
  if (tc == 0xD200 || tc == 0xD300) return 22050;
  if (tc == 0xA500 || tc == 0xA600) return 11025;
  if (tc == 0xE900) return 44100;
  // The divisor is at least 1, as tc cannot exceed 65535 and callers here pass 1 or 2 channels. A
  // type-1 byte of 131 arrives as 0x8300 and gives 256000000 / 32000 = 8000 Hz.
  return 256000000u / (static_cast<uint32_t>(channels) * (65536u - tc));
}

int ReadVocHeader(std::string_view name) {
  // Cleared first and set again only at the end, so after a failure the old fields may remain but
  // are marked invalid.
  VocInfo.valid = false;
  HeaderReader file;
  if (!file.Open(name)) return kSoundOpenFailed;
  uint8_t* header = file.Buffer(0, kVocHeaderBytes);
  if (!header) return kSoundNoMemory;
  if (!file.Read(header, kVocHeaderBytes)) return kSoundReadFailed;
  const uint16_t first_block = Word(header + 20);
  const uint16_t version = Word(header + 22);
  const uint16_t check = Word(header + 24);
  // The check word is the complement of the version plus the seed. Version 010Ah goes with 1129h:
  // its complement EED6h plus 1234h is 1010Ah, and the cast cuts that to 010Ah.
  if (static_cast<uint16_t>(~check + kVocCheckSeed) != version) return kSoundVocBadCheck;
  uint8_t* block = file.Buffer(1, kVocBlockBytes);
  if (!block) return kSoundNoMemory;
  if (!file.Seek(first_block) || !file.Read(block, 4)) return kSoundReadFailed;
  const uint8_t type = block[0];
  const uint32_t block_length = Triple(block + 1);
  uint16_t extra_count = 0;
  switch (type) {
    case 1:
      extra_count = 2;
      break;
    case 8:
      // Covers the four bytes of the extended block, the 4-byte header of the block after it and
      // that block's own two bytes.
      extra_count = 10;
      break;
    case 9:
      extra_count = 12;
      break;
    default:
      return kSoundVocBadBlock;
  }
  uint8_t* extra = block + 4;
  if (!file.Read(extra, extra_count)) return kSoundReadFailed;
  VocInfoRecord info;
  info.version = version;
  info.channels = 1;
  info.codec = 0;
  info.length = block_length;
  info.data_offset = static_cast<uint16_t>(first_block + 4);
  if (type == 1) {
    if (extra[1] != 0) return kSoundVocPacked;
    // The block length counts the rate and codec bytes, which are not samples. With the first
    // block at 26 the samples start at 26 + 4 + 2 = 32.
    info.length -= 2;
    info.data_offset = static_cast<uint16_t>(info.data_offset + 2);
    // Type 1 stores just the high byte of the time constant, so it is shifted up to the 16-bit
    // form.
    info.rate = VocRateFromTimeConstant(static_cast<uint16_t>(extra[0] << 8), 1);
  } else if (type == 8) {
    // An extended block, followed by the type-1 block that holds the samples.
    if (extra[2] != 0) return kSoundVocPacked;
    info.data_offset = static_cast<uint16_t>(info.data_offset + 10);
    // Bytes 5 to 7 hold the length of the following block, which again includes two bytes ahead of
    // the samples.
    info.length = Triple(extra + 5) - 2;
    if (extra[3] != 0) info.channels = 2;
    info.rate = VocRateFromTimeConstant(Word(extra), info.channels);
  } else {
    info.codec = Word(extra + 6);
    if (info.codec != 0 && info.codec != 4) return kSoundVocPacked;
    info.length -= 12;
    info.data_offset = static_cast<uint16_t>(info.data_offset + 12);
    info.channels = extra[5];
    info.rate = Dword(extra) & 0xFFFF;
  }
  info.valid = true;
  // Published in one assignment once every check has passed.
  VocInfo = info;
  return 0;
}

int ReadWavHeader(std::string_view name) {
  WavInfo.valid = false;
  HeaderReader file;
  if (!file.Open(name)) return kSoundOpenFailed;
  uint8_t* header = file.Buffer(0, kWavHeaderBytes);
  if (!header) return kSoundNoMemory;
  if (!file.Read(header, kWavFirstRead)) return kSoundReadFailed;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0 ||
      std::memcmp(header + 12, "fmt ", 4) != 0) {
    return kSoundWavNotRiff;
  }
  const uint16_t tag = Word(header + 20);
  const uint16_t bits = Word(header + 34);
  // Tag 1 is uncompressed PCM.
  if (tag != 1 || (bits != 8 && bits != 16)) return kSoundWavNotPcm;
  WavInfoRecord info;
  info.rate = Dword(header + 24);
  info.channels = Word(header + 22);
  // Yields 0 for 8-bit mono, 1 for 8-bit stereo, 2 for 16-bit mono and 3 for 16-bit stereo, the
  // same numbering as VocInfoRecord::Format.
  info.format = (bits == 16 ? 2 : 0) + (info.channels == 1 ? 0 : 1);
  // The "fmt " chunk may be longer than 16 bytes, so its size decides where the next chunk is
  // sought: 16 leads to 36, 18 to 38.
  info.data_offset = static_cast<uint16_t>(Word(header + 16) + 20);
  // Only a "data" chunk right after the "fmt " chunk is accepted.
  if (!file.Seek(info.data_offset) || !file.Read(header + kWavFirstRead, 8)) return kSoundReadFailed;
  if (std::memcmp(header + kWavFirstRead, "data", 4) != 0) return kSoundWavNotRiff;
  info.length = Dword(header + kWavFirstRead + 4);
  // Steps over the id and length of the "data" chunk; with a 16-byte "fmt " chunk the samples
  // start at 44.
  info.data_offset = static_cast<uint16_t>(info.data_offset + 8);
  info.valid = true;
  WavInfo = info;
  return 0;
}

int PlayVocFile(std::string_view name, uint16_t rate_override, bool loop, bool use_xms, BlockCallback callback) {
  if (g_voc.playing) return kSoundAlreadyPlaying;
  g_voc.playing = false;
  g_voc.xms_handle = 0;
  const int header = ReadVocHeader(name);
  if (header != 0) return header;
  const FileFacts facts{VocInfo.Format(), VocInfo.rate, VocInfo.data_offset, VocInfo.length};
  return Play(g_voc, name, facts, rate_override, loop, use_xms, callback);
}

int PlayWavFile(std::string_view name, uint16_t rate_override, bool loop, bool use_xms, BlockCallback callback) {
  if (g_wav.playing) return kSoundAlreadyPlaying;
  g_wav.playing = false;
  g_wav.xms_handle = 0;
  const int header = ReadWavHeader(name);
  if (header != 0) return header;
  const FileFacts facts{WavInfo.format, WavInfo.rate, WavInfo.data_offset, WavInfo.length};
  return Play(g_wav, name, facts, rate_override, loop, use_xms, callback);
}

void StopVocFile() { Stop(g_voc); }
void StopWavFile() { Stop(g_wav); }
bool VocPlaying() { return g_voc.playing; }
bool WavPlaying() { return g_wav.playing; }

// Returns the bytes read so far when a seek or read fails, so a caller must compare the result
// with count; only a failed open gives a negative value.
int32_t LoadToMemory(std::string_view name, FarPtr destination, uint32_t file_offset, uint32_t count) {
  uint16_t handle = 0;
  if (vpc::DosOpen(name, vpc::kDosOpenRead, handle) != vpc::kDosOk) return kSoundOpenFailed;
  uint32_t position = 0;
  uint32_t total = 0;
  if (vpc::DosSeek(handle, static_cast<int32_t>(file_offset), vpc::DosSeekOrigin::kStart, position) ==
      vpc::kDosOk) {
    FarPtr at = destination.Normalised();
    while (total < count) {
      const uint32_t piece = count - total < kLoadPiece ? count - total : kLoadPiece;
      uint16_t done = 0;
      if (vpc::DosRead(handle, at.data(), static_cast<uint16_t>(piece), done) != vpc::kDosOk) break;
      total += done;
      at = at.Plus(done);
      // Fewer bytes than asked for means the end of the file. A count of 70000 is read as 32768,
      // 32768 and 4464.
      if (done < piece) break;
    }
  }
  vpc::DosClose(handle);
  return static_cast<int32_t>(total);
}

int32_t LoadToXms(std::string_view name, uint16_t xms_handle, uint32_t xms_offset, uint32_t file_offset,
                  uint32_t count) {
  // DOS reads into conventional memory, so each piece lands here first and XmsMove then carries it
  // to the extended block.
  const FarPtr bounce = DosAlloc(kBouncePiece);
  if (bounce.null()) return kSoundNoMemory;
  uint16_t handle = 0;
  if (vpc::DosOpen(name, vpc::kDosOpenRead, handle) != vpc::kDosOk) {
    DosFree(bounce);
    return kSoundOpenFailed;
  }
  uint32_t position = 0;
  uint32_t total = 0;
  if (vpc::DosSeek(handle, static_cast<int32_t>(file_offset), vpc::DosSeekOrigin::kStart, position) ==
      vpc::kDosOk) {
    while (total < count) {
      const uint32_t piece = count - total < kBouncePiece ? count - total : kBouncePiece;
      uint16_t done = 0;
      if (vpc::DosRead(handle, bounce.data(), static_cast<uint16_t>(piece), done) != vpc::kDosOk) break;
      // Bytes the driver refuses to take are not counted as loaded.
      if (!XmsMove(0, XmsConventional(bounce), xms_handle, xms_offset + total, done)) break;
      total += done;
      if (done < piece) break;
    }
  }
  vpc::DosClose(handle);
  DosFree(bounce);
  return static_cast<int32_t>(total);
}

// Overwrites the records without stopping a sound or freeing a block, so it suits a start on fresh
// memory, not the end of a running sound.
void ResetSoundLayer() {
  SbConfig = SbConfiguration{};
  CurrentDmaChannel = -1;
  PlaybackEngine = PlaybackEngineRecord{};
  VocInfo = VocInfoRecord{};
  WavInfo = WavInfoRecord{};
  g_voc = PlaybackRecord{};
  g_wav = PlaybackRecord{};
  XmsForget();
  ForgetSoundDataArea();
  ForgetSbHardwareState();
  LastSoundType = kSoundTypeNone;
}
