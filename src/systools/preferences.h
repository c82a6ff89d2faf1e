#pragma once
// The preferences of the whole system, kept in one 119-byte record in "prefs.prf" in the
// temporary directory: the desktop pattern and colour, the 16-colour scheme, the five window
// metrics and the mouse and keyboard settings. In memory the fields live where the screen and
// input modules use them (DesktopPattern, CurrentScheme, CurrentMetrics, InputPrefs); this
// module gathers them into the record, encodes it field by field (little-endian) and back.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "ui/input_preferences.h"
#include "ui/screen.h"

inline constexpr size_t kPreferencesSize = 119;
using PreferencesBytes = std::array<uint8_t, kPreferencesSize>;

// The file's name in the temporary directory.
inline constexpr char kPreferencesFile[] = "prefs.prf";

struct Preferences {
  DesktopPatternChoice pattern{};       // offsets 0..1
  ColourScheme scheme = DefaultScheme;  // offsets 2..97
  int16_t border = 2;                   // 98
  int16_t title_height = 18;            // 100
  int16_t close_box = 17;               // 102
  int16_t button_height = 20;           // 104
  int16_t client_bevel = 0;             // 106
  InputPreferences input{};             // 108..118
};

// Field ranges of the record.
inline constexpr int kMinTitleHeight = 15;
inline constexpr int kMaxTitleHeight = 25;
inline constexpr int kMinCloseBox = 15;
inline constexpr int kMaxCloseBox = 23;
inline constexpr int kMaxBorder = 10;
inline constexpr int kMinButtonHeight = 14;
inline constexpr int kMaxButtonHeight = 27;
inline constexpr int kMaxRepeatRate = 31;
inline constexpr int kMaxRepeatDelay = 3;
inline constexpr int kMaxSensitivity = 100;
inline constexpr int kMaxSchemeValue = 63;
inline constexpr int kMaxDesktopColour = 15;
// The three double-speed thresholds the mouse page offers.
inline constexpr std::array<uint16_t, 3> kMouseThresholds = {1, 50, 99};

// The record as the screen and input modules hold it now.
Preferences CurrentPreferences();
// Stores the record into the screen and input modules (nothing is drawn or sent to a device;
// DrawDesktopBackground applies it).
void StorePreferences(const Preferences& prefs);

// Every field lies in its range (the title bar no lower than the close box).
bool PreferencesValid(const Preferences& prefs);

PreferencesBytes EncodePreferences(const Preferences& prefs);
// The record of exactly 119 bytes with every field in its range; nothing otherwise.
std::optional<Preferences> DecodePreferences(std::span<const uint8_t> bytes);

// Reads "prefs.prf" into a scratch record and, only when it is exactly one valid record,
// makes it the preferences in force. False (the preferences unchanged, nothing reported) when
// the file is missing, unreadable, of another size or holds a field out of range.
bool PrefsLoad();
// Writes the preferences in force to "prefs.prf"; false (silently) when anything failed.
bool PrefsSave();
