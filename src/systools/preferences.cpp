/*
 * Moves the system's settings between the live variables of the screen and input modules, a
 * Preferences value and a fixed byte record on disk. Saving takes a snapshot, encodes it and
 * writes it in one call. Loading goes the other way through a scratch buffer, and the live
 * variables are touched only after the size and every range have been checked. Ranges are checked
 * only while decoding, so code that changes the live variables must keep them within the limits,
 * or the next load will refuse the saved record.
 */
#include "systools/preferences.h"

#include <algorithm>

#include "platform/dos/dos_files.h"
#include "ui/paths.h"

namespace {

// Byte offsets of the file format; changing one makes existing files unreadable or misread. The
// pattern and its colour take a byte each, so the words start at 2.
constexpr size_t kPatternOffset = 0;
constexpr size_t kColourOffset = 1;
constexpr size_t kSchemeOffset = 2;
constexpr size_t kBorderOffset = 98;
constexpr size_t kTitleOffset = 100;
constexpr size_t kCloseBoxOffset = 102;
constexpr size_t kButtonOffset = 104;
constexpr size_t kBevelOffset = 106;
constexpr size_t kRateOffset = 108;
constexpr size_t kDelayOffset = 110;
constexpr size_t kHorizontalOffset = 112;
constexpr size_t kVerticalOffset = 114;
constexpr size_t kThresholdOffset = 116;
// The last field is a single byte, which is why the record has the odd length of 119.
constexpr size_t kSwapOffset = 118;
// Red, green and blue, one word each.
constexpr size_t kSchemeEntryBytes = 6;

// Low byte first: 300 is 0x012C and is stored as 2C 01. The caller must leave room for offset + 1.
void PutWord(PreferencesBytes& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The shift binds tighter than the |, so 2C 01 gives 0x2C | 0x100 = 300. The span is not
// bounds-checked here; DecodePreferences checks the size beforehand.
uint16_t GetWord(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Both ends belong to the range. The int parameters keep a negative int16_t negative, so it fails
// a lower bound of 0.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

Preferences CurrentPreferences() {
  Preferences prefs;
  prefs.pattern = DesktopPattern;
  prefs.scheme = CurrentScheme;
  prefs.border = CurrentMetrics.border;
  prefs.title_height = CurrentMetrics.title_height;
  prefs.close_box = CurrentMetrics.close_box;
  prefs.button_height = CurrentMetrics.button_height;
  prefs.client_bevel = CurrentMetrics.client_bevel;
  prefs.input = InputPrefs;
  return prefs;
}

// Checks nothing, so the caller must pass a valid record. It mirrors CurrentPreferences field by
// field: a new setting has to be added to both, or it is lost between saving and loading.
void StorePreferences(const Preferences& prefs) {
  DesktopPattern = prefs.pattern;
  CurrentScheme = prefs.scheme;
  CurrentMetrics.border = prefs.border;
  CurrentMetrics.title_height = prefs.title_height;
  CurrentMetrics.close_box = prefs.close_box;
  CurrentMetrics.button_height = prefs.button_height;
  CurrentMetrics.client_bevel = prefs.client_bevel;
  InputPrefs = prefs.input;
}

bool PreferencesValid(const Preferences& prefs) {
  // The count is an exclusive limit, while the colour's maximum below is itself allowed.
  if (prefs.pattern.index >= kDesktopPatternCount) return false;
  if (prefs.pattern.colour > kMaxDesktopColour) return false;
  for (const SchemeColour& c : prefs.scheme) {
    if (c.red > kMaxSchemeValue || c.green > kMaxSchemeValue || c.blue > kMaxSchemeValue) return false;
  }
  if (!InRange(prefs.border, 0, kMaxBorder)) return false;
  if (!InRange(prefs.close_box, kMinCloseBox, kMaxCloseBox)) return false;
  // The lower bound depends on the close box, which was checked just above. With a close box of 20
  // the title bar may be 20..25; the largest close box, 23, still leaves 23..25.
  if (!InRange(prefs.title_height, std::max<int>(kMinTitleHeight, prefs.close_box), kMaxTitleHeight)) return false;
  if (!InRange(prefs.button_height, kMinButtonHeight, kMaxButtonHeight)) return false;
  if (!InRange(prefs.client_bevel, 0, 1)) return false;
  const InputPreferences& in = prefs.input;
  if (in.repeat_rate > kMaxRepeatRate || in.repeat_delay > kMaxRepeatDelay) return false;
  if (in.mouse_horizontal > kMaxSensitivity || in.mouse_vertical > kMaxSensitivity) return false;
  // The threshold is one of a set, not a range: 50 passes, 49 does not.
  if (std::find(kMouseThresholds.begin(), kMouseThresholds.end(), in.mouse_threshold) == kMouseThresholds.end()) {
    return false;
  }
  return in.buttons_swapped <= 1;
}

PreferencesBytes EncodePreferences(const Preferences& prefs) {
  PreferencesBytes bytes{};
  bytes[kPatternOffset] = prefs.pattern.index;
  bytes[kColourOffset] = prefs.pattern.colour;
  for (size_t i = 0; i < prefs.scheme.size(); ++i) {
    // Entry 15 starts at 2 + 15 * 6 = 92 and its blue word ends at 97, just before the border at
    // 98.
    const size_t at = kSchemeOffset + i * kSchemeEntryBytes;
    PutWord(bytes, at, prefs.scheme[i].red);
    PutWord(bytes, at + 2, prefs.scheme[i].green);
    PutWord(bytes, at + 4, prefs.scheme[i].blue);
  }
  // The cast keeps the bit pattern of a signed metric, and DecodePreferences casts it back.
  PutWord(bytes, kBorderOffset, static_cast<uint16_t>(prefs.border));
  PutWord(bytes, kTitleOffset, static_cast<uint16_t>(prefs.title_height));
  PutWord(bytes, kCloseBoxOffset, static_cast<uint16_t>(prefs.close_box));
  PutWord(bytes, kButtonOffset, static_cast<uint16_t>(prefs.button_height));
  PutWord(bytes, kBevelOffset, static_cast<uint16_t>(prefs.client_bevel));
  PutWord(bytes, kRateOffset, prefs.input.repeat_rate);
  PutWord(bytes, kDelayOffset, prefs.input.repeat_delay);
  PutWord(bytes, kHorizontalOffset, prefs.input.mouse_horizontal);
  PutWord(bytes, kVerticalOffset, prefs.input.mouse_vertical);
  PutWord(bytes, kThresholdOffset, prefs.input.mouse_threshold);
  bytes[kSwapOffset] = prefs.input.buttons_swapped;
  return bytes;
}

std::optional<Preferences> DecodePreferences(std::span<const uint8_t> bytes) {
  // Must come before any indexing, since the reads below trust the length.
  if (bytes.size() != kPreferencesSize) return std::nullopt;
  Preferences prefs;
  prefs.pattern.index = bytes[kPatternOffset];
  prefs.pattern.colour = bytes[kColourOffset];
  for (size_t i = 0; i < prefs.scheme.size(); ++i) {
    const size_t at = kSchemeOffset + i * kSchemeEntryBytes;
    prefs.scheme[i] = {GetWord(bytes, at), GetWord(bytes, at + 2), GetWord(bytes, at + 4)};
  }
  prefs.border = static_cast<int16_t>(GetWord(bytes, kBorderOffset));
  prefs.title_height = static_cast<int16_t>(GetWord(bytes, kTitleOffset));
  prefs.close_box = static_cast<int16_t>(GetWord(bytes, kCloseBoxOffset));
  prefs.button_height = static_cast<int16_t>(GetWord(bytes, kButtonOffset));
  prefs.client_bevel = static_cast<int16_t>(GetWord(bytes, kBevelOffset));
  prefs.input.repeat_rate = GetWord(bytes, kRateOffset);
  prefs.input.repeat_delay = GetWord(bytes, kDelayOffset);
  prefs.input.mouse_horizontal = GetWord(bytes, kHorizontalOffset);
  prefs.input.mouse_vertical = GetWord(bytes, kVerticalOffset);
  prefs.input.mouse_threshold = GetWord(bytes, kThresholdOffset);
  prefs.input.buttons_swapped = bytes[kSwapOffset];
  // Checked once all fields are in, because the title bar's limit depends on another field.
  if (!PreferencesValid(prefs)) return std::nullopt;
  return prefs;
}

bool PrefsLoad() {
  uint16_t handle = 0;
  if (vpc::DosOpen(TempPath(kPreferencesFile), vpc::kDosOpenRead, handle) != vpc::kDosOk) return false;
  // One byte more than the record is asked for, so a longer file shows itself.
  std::array<uint8_t, kPreferencesSize + 1> scratch{};
  uint16_t done = 0;
  const bool read = vpc::DosRead(handle, scratch.data(), static_cast<uint16_t>(scratch.size()), done) == vpc::kDosOk;
  // Closed before the result of the read is looked at, so a failed read does not leak the handle.
  vpc::DosClose(handle);
  if (!read) return false;
  // Only the bytes really read are passed on. A short file gives fewer than 119 and a longer one
  // gives 120, so the size check refuses both.
  const std::optional<Preferences> prefs = DecodePreferences(std::span<const uint8_t>(scratch.data(), done));
  if (!prefs) return false;
  StorePreferences(*prefs);
  return true;
}

bool PrefsSave() {
  const PreferencesBytes bytes = EncodePreferences(CurrentPreferences());
  uint16_t handle = 0;
  if (vpc::DosCreate(TempPath(kPreferencesFile), 0, handle) != vpc::kDosOk) return false;
  uint16_t done = 0;
  // DOS reports success even when a full disk took only part of the data, so the count has to be
  // compared as well.
  const bool written = vpc::DosWrite(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), done) == vpc::kDosOk &&
                       done == bytes.size();
  // The close runs whether or not the write succeeded, and its own failure also counts as a failed
  // save.
  const bool closed = vpc::DosClose(handle) == vpc::kDosOk;
  return written && closed;
}
