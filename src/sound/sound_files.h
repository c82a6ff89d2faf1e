#pragma once
// VOC and WAV playback: one sound file at a time is checked, loaded whole into extended or
// conventional memory and handed to the playback engine, which plays it in the background.

#include <cstdint>
#include <string_view>

#include "sound/far_pointer.h"
#include "sound/playback_engine.h"

// SoundError: the results of this layer (0 = success).
inline constexpr int kSoundAlreadyPlaying = -1;
inline constexpr int kSoundNoMemory = -2;
inline constexpr int kSoundNoXms = -3;
inline constexpr int kSoundOpenFailed = -4;
inline constexpr int kSoundReadFailed = -5;
inline constexpr int kSoundFormatUnplayable = -31;
inline constexpr int kSoundRateTooHigh = -32;
inline constexpr int kSoundVocBadCheck = -51;
inline constexpr int kSoundVocBadBlock = -52;
inline constexpr int kSoundVocPacked = -53;
inline constexpr int kSoundWavNotRiff = -61;
inline constexpr int kSoundWavNotPcm = -62;

inline constexpr uint32_t kMaxPlaybackRate = 44100;

struct VocInfoRecord {
  bool valid = false;
  int channels = 1;
  int codec = 0;             // 0 8-bit unsigned, 4 16-bit signed
  uint16_t data_offset = 0;  // file position of the first sample
  uint32_t rate = 0;         // Hz
  uint16_t version = 0;
  uint32_t length = 0;       // bytes
  int Format() const { return (codec == 4 ? 2 : 0) + (channels == 2 ? 1 : 0); }
};

struct WavInfoRecord {
  bool valid = false;
  uint16_t channels = 0;
  int format = 0;
  uint16_t data_offset = 0;
  uint32_t rate = 0;  // as read; the low 16 bits are played
  uint32_t length = 0;
};

extern VocInfoRecord VocInfo;
extern WavInfoRecord WavInfo;

int PlayVocFile(std::string_view name, uint16_t rate_override, bool loop, bool use_xms, BlockCallback callback);
int PlayWavFile(std::string_view name, uint16_t rate_override, bool loop, bool use_xms, BlockCallback callback);
void StopVocFile();
void StopWavFile();
int ReadVocHeader(std::string_view name);
int ReadWavHeader(std::string_view name);
uint32_t VocRateFromTimeConstant(uint16_t time_constant, int channels);
// Bytes read, or a negative SoundError when the file cannot be opened.
int32_t LoadToMemory(std::string_view name, FarPtr destination, uint32_t file_offset, uint32_t count);
// Bytes read into the XMS block, or -2 (no bounce buffer) or -4 (cannot open).
int32_t LoadToXms(std::string_view name, uint16_t handle, uint32_t xms_offset, uint32_t file_offset,
                  uint32_t count);

// Whether a file type is playing (started and not yet stopped).
bool VocPlaying();
bool WavPlaying();

// Puts every process-wide variable of the sound layer back to its start-up value (a new run on
// fresh memory; the tests start each case with it).
void ResetSoundLayer();
