// The sound settings and the player as a user meets them, headless with the audio captured:
// the first start's window "Dźwięk", the saved profile, "Brak", a wrong saved IRQ, and the
// player's list, playing, looping, pausing, deleting and auto play, measured in the capture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "scenario/program_run.h"

namespace {

using scenario::ProgramRun;
using scenario::ReadAll;
namespace fs = std::filesystem;

constexpr int kCaptureRate = 44100;

// The player's client area is centred: its corner (163, 138) on the screen.
constexpr int kPlayerX = 163;
constexpr int kPlayerY = 138;
std::string At(int client_x, int client_y) {
  return std::to_string(kPlayerX + client_x) + " " + std::to_string(kPlayerY + client_y);
}
const std::string kOpenPlayer = "wait 1000 ms\nclick 80 77\nwait 500 ms\n";  // icon 2 of the desktop
std::string Button(int y) { return "click " + At(264, y + 10) + "\nwait 100 ms\n"; }
const std::string kPlay = Button(4);
const std::string kLoop = Button(31);
const std::string kAutoPlay = Button(58);
const std::string kPause = Button(85);
const std::string kStop = Button(112);
const std::string kDelete = Button(139);
std::string Row(int row) { return "click " + At(40, 45 + 13 * row + 6) + "\nwait 200 ms\n"; }

// An 8-bit mono WAV of a sine at `hz`.
void WriteTone(const fs::path& path, int hz, int ms, int rate = 22050) {
  const int n = rate * ms / 1000;
  std::string data;
  for (int i = 0; i < n; ++i) {
    data.push_back(static_cast<char>(128 + std::lround(100 * std::sin(2 * M_PI * hz * i / rate))));
  }
  auto le = [](std::string& s, uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) s.push_back(static_cast<char>(v >> (8 * b)));
  };
  std::string file = "RIFF";
  le(file, static_cast<uint32_t>(36 + data.size()), 4);
  file += "WAVEfmt ";
  le(file, 16, 4);
  le(file, 1, 2);
  le(file, 1, 2);
  le(file, static_cast<uint32_t>(rate), 4);
  le(file, static_cast<uint32_t>(rate), 4);
  le(file, 1, 2);
  le(file, 8, 2);
  file += "data";
  le(file, static_cast<uint32_t>(data.size()), 4);
  std::ofstream(path, std::ios::binary) << file << data;
}

// Zero crossings of the capture in [from_ms, to_ms) as a frequency; 0 for silence.
double Frequency(const std::vector<int16_t>& left, int from_ms, int to_ms) {
  const size_t a = static_cast<size_t>(from_ms) * kCaptureRate / 1000;
  const size_t b = std::min(left.size(), static_cast<size_t>(to_ms) * kCaptureRate / 1000);
  int crossings = 0;
  int loud = 0;
  for (size_t i = a + 1; i < b; ++i) {
    if ((left[i - 1] < 0) != (left[i] < 0)) ++crossings;
    if (std::abs(left[i]) > 1000) ++loud;
  }
  if (b <= a || loud < static_cast<int>(b - a) / 10) return 0;
  return crossings / 2.0 / ((b - a) / static_cast<double>(kCaptureRate));
}

// The first capture millisecond from `from_ms` on where a sound is heard.
int FirstSoundMs(const std::vector<int16_t>& left, int from_ms) {
  for (size_t i = static_cast<size_t>(from_ms) * kCaptureRate / 1000; i < left.size(); ++i) {
    if (std::abs(left[i]) > 2000) return static_cast<int>(i * 1000 / kCaptureRate);
  }
  return -1;
}

// The first capture millisecond from `from_ms` on where a tone is heard (a paused card holds
// its last sample: a level, but no tone).
int FirstToneMs(const std::vector<int16_t>& left, int from_ms) {
  const int end_ms = static_cast<int>(left.size() * 1000 / kCaptureRate);
  for (int t = from_ms; t + 10 <= end_ms; t += 10) {
    if (Frequency(left, t, t + 10) > 0) return t;
  }
  return -1;
}

// Pixels of the active title colours (12, 13) in the desktop window's title bar.
int DesktopTitlePixels(const vpc::IndexedImage& shot) {
  int n = 0;
  for (int y = 24; y < 40; ++y) {
    for (int x = 14; x < 400; ++x) {
      const uint8_t c = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      if (c == 12 || c == 13) ++n;
    }
  }
  return n;
}

class SoundScenarioTest : public ProgramRun {
 protected:
  // The saved record (DOS writes new names in upper case).
  std::vector<uint8_t> Profile() const {
    const fs::path temp = drive_c() / "TEMP";
    const std::string bytes = ReadAll(fs::exists(temp / "SOUND.PRF") ? temp / "SOUND.PRF" : temp / "sound.prf");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  // A folder C:\SND with the given files, made before the run.
  fs::path SoundFolder() {
    const fs::path folder = drive_c() / "SND";
    fs::create_directories(folder);
    return folder;
  }
  // Opens the player and enters C:\SND (the first directory of C:\).
  std::string EnterSoundFolder() const { return kOpenPlayer + Row(0); }
};

TEST_F(SoundScenarioTest, TheFirstStartOpensTheSettingsWithTheCardOfBlasterAndOkSavesIt) {
  RemoveSoundProfile();
  const std::vector<std::string> card = {"--sb-base", "240", "--sb-irq", "7", "--sb-dma", "3", "--sb-hdma", "6"};
  // OK has the focus: Enter tests the card and saves.
  ASSERT_EQ(Run(card, "wait 1000 ms\nshot settings\nkey Enter\nwait 1000 ms\nshot desktop\n"), 0) << Stderr();
  EXPECT_EQ(DesktopTitlePixels(Shot("settings")), 0) << "the settings window comes before the desktop";
  EXPECT_GT(DesktopTitlePixels(Shot("desktop")), 1000);
  const std::vector<uint8_t> expected = {4, 0, 0x40, 2, 7, 0, 3, 0, 6, 0, 1};
  EXPECT_EQ(Profile(), expected);

  // The next start loads it and goes straight to the desktop.
  ASSERT_EQ(Run(card, "wait 1000 ms\nshot second\n"), 0) << Stderr();
  EXPECT_GT(DesktopTitlePixels(Shot("second")), 1000);
  EXPECT_EQ(Profile(), expected);
}

TEST_F(SoundScenarioTest, AtTheFirstStartAutodetectionFirstOnlySaysThatBlasterWasTaken) {
  RemoveSoundProfile();
  // From OK (control 8) three steps forward reach "Autodetekcja" (control 11).
  const std::string detect = "key Enter\nwait 500 ms\n";
  const std::string script = "wait 1000 ms\nshot window\nkey Tab\nkey Tab\nkey Tab\n" + detect + "shot first\n" +
                             "key Enter\nwait 300 ms\n" + detect + "shot second\nkey Enter\nwait 300 ms\n" +
                             "key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nkey Enter\nwait 1000 ms\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  const auto window = Shot("window").pixels;
  const auto first = Shot("first").pixels;
  const auto second = Shot("second").pixels;
  EXPECT_NE(first, window) << "the first press shows a notice";
  EXPECT_NE(second, window) << "the second press shows a notice";
  EXPECT_NE(first, second) << "the first says BLASTER was taken, the second that the card was found";
  const std::vector<uint8_t> expected = {4, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 1};
  EXPECT_EQ(Profile(), expected);
}

TEST_F(SoundScenarioTest, AFailedOkTestKeepsTheWindowOrSavesAnywayByTheAnswer) {
  // Without a card BLASTER is missing: the window shows the built-in Sound Blaster 2.0 at 220h,
  // IRQ 7, DMA 1, whose reset fails. "Popraw" (the first button) keeps the window open; Esc
  // then cancels and nothing is saved.
  RemoveSoundProfile();
  ASSERT_EQ(Run({"--sb", "none"}, "wait 1000 ms\nkey Enter\nwait 1000 ms\nkey Enter\nwait 300 ms\nkey Esc\nwait 500 ms\n"), 0)
      << Stderr();
  EXPECT_TRUE(Profile().empty());
  // "Zachowaj" (the third button) saves what the window shows.
  ASSERT_EQ(Run({"--sb", "none"}, "wait 1000 ms\nkey Enter\nwait 1000 ms\nkey Tab\nkey Tab\nkey Enter\nwait 500 ms\n"), 0)
      << Stderr();
  const std::vector<uint8_t> expected = {2, 0, 0x20, 2, 7, 0, 1, 0, 0xFF, 0xFF, 1};
  EXPECT_EQ(Profile(), expected);
}

TEST_F(SoundScenarioTest, UnderWindowsNtTheWindowAdvisesNoSoundAndOkSavesBrak) {
  RemoveSoundProfile();
  ASSERT_EQ(Run({"--env", "OS=Windows_NT"},
                "wait 1000 ms\nshot advice\nkey Enter\nwait 500 ms\nshot window\nkey Enter\nwait 1000 ms\n"),
            0)
      << Stderr();
  EXPECT_NE(Shot("advice").pixels, Shot("window").pixels) << "the advice comes before the window";
  const std::vector<uint8_t> expected = {0, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 0};
  EXPECT_EQ(Profile(), expected);
}

TEST_F(SoundScenarioTest, BrakSwitchesTheSoundOffAndEffectsStaySilent) {
  RemoveSoundProfile();
  WriteTone(SoundFolder() / "a.wav", 440, 500);
  // From OK (control 8) seven steps back reach "Brak" (control 1); seven forward return to OK.
  std::string script = "wait 1000 ms\n";
  for (int i = 0; i < 7; ++i) script += "key Shift+Tab\n";
  script += "key Enter\nwait 200 ms\n";
  for (int i = 0; i < 7; ++i) script += "key Tab\n";
  script += "key Enter\nwait 500 ms\n" + EnterSoundFolder() + Row(0) + kPlay + "wait 1000 ms\n";
  ASSERT_EQ(Run({"--audio-out", wav().string()}, script), 0) << Stderr();
  const std::vector<uint8_t> expected = {0, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 0};
  EXPECT_EQ(Profile(), expected);
  ASSERT_GT(Audio().size(), static_cast<size_t>(kCaptureRate)) << "the run was captured";
  EXPECT_EQ(FirstSoundMs(Audio(), 0), -1) << "nothing is heard";
}

TEST_F(SoundScenarioTest, AWrongSavedIrqGivesTheNoticeAndTheWindowTakesBlasterAgain) {
  WriteSoundProfile({4, 0, 0x20, 2, 7, 0, 1, 0, 5, 0, 1});  // the card answers on IRQ 5
  ASSERT_EQ(Run({}, "wait 1000 ms\nshot notice\nkey Enter\nwait 500 ms\nshot settings\nkey Enter\nwait 1000 ms\n"),
            0)
      << Stderr();
  EXPECT_NE(Shot("notice").pixels, Shot("settings").pixels) << "the notice came first";
  EXPECT_EQ(DesktopTitlePixels(Shot("settings")), 0);
  const std::vector<uint8_t> expected = {4, 0, 0x20, 2, 5, 0, 1, 0, 5, 0, 1};
  EXPECT_EQ(Profile(), expected) << "the window showed BLASTER's IRQ 5, which OK saved";
}

TEST_F(SoundScenarioTest, ThePlayerPlaysAFileAtItsPitchAndLoopsItWithoutAGap) {
  WriteTone(SoundFolder() / "tone.wav", 440, 300);
  const std::string script = EnterSoundFolder() + Row(0) + "wait 1000 ms\n" + kPlay + "wait 1000 ms\n" + kLoop +
                             "wait 2000 ms\n" + kStop + "wait 500 ms\n";
  ASSERT_EQ(Run({"--audio-out", wav().string()}, script), 0) << Stderr();
  const std::vector<int16_t> left = Audio();
  const int once = FirstSoundMs(left, 0);
  ASSERT_GT(once, 0) << "the tone is heard";
  EXPECT_NEAR(Frequency(left, once + 20, once + 280), 440, 15);
  const int looped = FirstSoundMs(left, once + 400);
  ASSERT_GT(looped, once + 400) << "the loop is heard";
  // Six repeats of 300 ms without a pause: every 50 ms piece holds the tone.
  for (int t = looped + 10; t < looped + 1800; t += 50) {
    EXPECT_NEAR(Frequency(left, t, t + 50), 440, 40) << "at " << t - looped << " ms of the loop";
  }
}

TEST_F(SoundScenarioTest, PauseStopsTheSoundAndAPressOfPlayResumesIt) {
  WriteTone(SoundFolder() / "long.wav", 600, 3000);
  const std::string script =
      EnterSoundFolder() + Row(0) + kPlay + "wait 500 ms\n" + kPause + "wait 1000 ms\n" + kPlay + "wait 4000 ms\n";
  ASSERT_EQ(Run({"--audio-out", wav().string()}, script), 0) << Stderr();
  const std::vector<int16_t> left = Audio();
  const int start = FirstSoundMs(left, 0);
  ASSERT_GT(start, 0);
  // Heard for about 0.6 s, silent for about a second, then the rest of the three seconds.
  int heard_ms = 0;
  int longest_silence_ms = 0;
  int silence = 0;
  for (int t = start; t + 10 <= static_cast<int>(left.size() * 1000 / kCaptureRate); t += 10) {
    if (Frequency(left, t, t + 10) > 0) {
      heard_ms += 10;
      if (heard_ms < 2900) longest_silence_ms = std::max(longest_silence_ms, silence);
      silence = 0;
    } else {
      silence += 10;
    }
  }
  EXPECT_NEAR(heard_ms, 3000, 150) << "the whole sound is heard, nothing twice";
  EXPECT_GT(longest_silence_ms, 800) << "the pause is heard";
}

TEST_F(SoundScenarioTest, PauseTwiceResumesAndLoopWhilePausedStartsAnew) {
  WriteTone(SoundFolder() / "long.wav", 600, 2000);
  WriteTone(SoundFolder() / "short.wav", 900, 200);
  // Rows: long.wav, short.wav. Pause, pause again (resumes), pause, then loop the short one.
  const std::string script = EnterSoundFolder() + Row(0) + kPlay + "wait 300 ms\n" + kPause + "wait 500 ms\n" + kPause +
                             "wait 300 ms\n" + kPause + "wait 300 ms\n" + Row(1) + kLoop + "wait 1000 ms\n" + kStop;
  ASSERT_EQ(Run({"--audio-out", wav().string()}, script), 0) << Stderr();
  const std::vector<int16_t> left = Audio();
  const int start = FirstSoundMs(left, 0);
  ASSERT_GT(start, 0);
  // The first silence of at least 300 ms after the start is the pause.
  int silent_from = -1;
  for (int t = start, quiet = 0; t < start + 2000; t += 10) {
    quiet = Frequency(left, t, t + 10) > 0 ? 0 : quiet + 10;
    if (quiet >= 300) {
      silent_from = t - quiet + 10;
      break;
    }
  }
  ASSERT_GT(silent_from, start) << "the first pause was heard";
  const int resumed = FirstToneMs(left, silent_from + 300);
  ASSERT_GT(resumed, 0) << "the second press resumed";
  EXPECT_NEAR(Frequency(left, resumed + 20, resumed + 200), 600, 25) << "the second press resumes the long sound";
  // Paused again after 300 ms; the loop of the short sound follows.
  int paused_again = -1;
  for (int t = resumed, quiet = 0; t < resumed + 2000; t += 10) {
    quiet = Frequency(left, t, t + 10) > 0 ? 0 : quiet + 10;
    if (quiet >= 200) {
      paused_again = t;
      break;
    }
  }
  ASSERT_GT(paused_again, resumed);
  const int looped = FirstToneMs(left, paused_again);
  ASSERT_GT(looped, 0);
  EXPECT_NEAR(Frequency(left, looped + 20, looped + 800), 900, 30) << "the loop plays the short sound anew";
}

TEST_F(SoundScenarioTest, AutoPlayOverOnlyDirectoriesEndsAtOnce) {
  fs::create_directories(SoundFolder() / "sub");
  ASSERT_EQ(Run({}, EnterSoundFolder() + kAutoPlay + "wait 300 ms\nshot end\n"), 0) << Stderr();
  // "Koniec" in the auto-play window, whose client area starts at (153, 128).
  const vpc::IndexedImage shot = Shot("end");
  int ink = 0;
  for (int y = 128 + 13; y <= 128 + 35; ++y) {
    for (int x = 153 + 8; x <= 153 + 112; ++x) ink += shot.pixels[static_cast<size_t>(y) * shot.width + x] != 2;
  }
  EXPECT_GT(ink, 20) << "the text is drawn";
}

TEST_F(SoundScenarioTest, TheListShowsDirectoriesFirstScrollsAndDeleteRemovesTheFile) {
  const fs::path folder = SoundFolder();
  for (int i = 0; i < 14; ++i) WriteTone(folder / ("f" + std::to_string(10 + i) + ".wav"), 500, 50);
  std::ofstream(folder / "notes.txt") << "not a sound";
  fs::create_directories(folder / "zsub");
  // Row 0 is Zsub (directories first); rows 1.. are f10.wav ...; the last row 10 is f19.wav.
  const std::string script = EnterSoundFolder() + "shot list\n" + "click " + At(204, 184) +
                             "\nwait 300 ms\nshot scrolled\n" + Row(1) + kDelete + "wait 300 ms\nshot deleted\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  EXPECT_NE(Shot("list").pixels, Shot("scrolled").pixels) << "the second arrow scrolls the list";
  // After one step down, row 1 is f11.wav.
  EXPECT_FALSE(fs::exists(folder / "F11.WAV") || fs::exists(folder / "f11.wav"));
  EXPECT_TRUE(fs::exists(folder / "f10.wav"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST_F(SoundScenarioTest, AutoPlayPlaysTheFolderInOrder) {
  const fs::path folder = SoundFolder();
  WriteTone(folder / "a.wav", 300, 400);
  WriteTone(folder / "b.wav", 600, 400);
  WriteTone(folder / "c.wav", 1200, 400);
  fs::create_directories(folder / "sub");
  ASSERT_EQ(Run({"--audio-out", wav().string()}, EnterSoundFolder() + kAutoPlay + "wait 3000 ms\n"), 0) << Stderr();
  const std::vector<int16_t> left = Audio();
  std::vector<double> heard;
  int t = FirstSoundMs(left, 0);
  ASSERT_GT(t, 0);
  for (int n = 0; n < 3 && t > 0; ++n) {
    heard.push_back(Frequency(left, t + 50, t + 300));
    t = FirstSoundMs(left, t + 450);
  }
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_NEAR(heard[0], 300, 15);
  EXPECT_NEAR(heard[1], 600, 20);
  EXPECT_NEAR(heard[2], 1200, 40);
}

TEST_F(SoundScenarioTest, AnEmptyDisketteDriveShowsAnEmptyListAndNothingWaits) {
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteTone(SoundFolder() / name, 440, 100);
  // The drive arrow, then the menu's first entry "Dyskietka (A:)" (the machine has a 3.5"
  // drive without a diskette); then back to "Dysk (C:)", the second entry.
  const std::string arrow = "click " + At(96, 13) + "\nwait 300 ms\n";
  const std::string script = EnterSoundFolder() + "shot c\n" + arrow + "key Enter\nwait 300 ms\nshot a\n" + arrow +
                             "key Down\nkey Enter\nwait 300 ms\nshot back\n";
  ASSERT_EQ(Run({}, script), 0) << Stderr();
  // The list field: rows of the names in colour 0 on colour 15.
  const auto ink = [](const vpc::IndexedImage& shot) {
    int n = 0;
    for (int y = kPlayerY + 58; y < kPlayerY + 189; ++y) {
      for (int x = kPlayerX + 7; x < kPlayerX + 195; ++x) n += shot.pixels[static_cast<size_t>(y) * shot.width + x] == 0;
    }
    return n;
  };
  EXPECT_EQ(ink(Shot("a")), 0) << "no entry below the first row";
  EXPECT_GT(ink(Shot("back")), 0) << "drive C: lists its current directory again";
  EXPECT_GT(ink(Shot("c")), 0);
}

TEST_F(SoundScenarioTest, WithABrokenPictureThePlayerSaysSoAndDoesNotOpen) {
  // A file the host finds present stays as it is (a missing one would be laid out again).
  LayOutDriveC();
  WriteSoundProfile();
  std::ofstream(drive_c() / "WERTOLAN" / "Nutnik.bin", std::ios::trunc).flush();
  ASSERT_EQ(Run({}, kOpenPlayer + "shot box\nkey Enter\nwait 300 ms\nshot after\n"), 0) << Stderr();
  const vpc::IndexedImage box = Shot("box");
  const vpc::IndexedImage after = Shot("after");
  // The player's title bar would reach right of the desktop window (x 420..470); after the box
  // only the desktop is left.
  EXPECT_NE(box.pixels, after.pixels) << "the box was shown";
  int player_title = 0;
  for (int x = 420; x < 470; ++x) {
    const uint8_t c = after.pixels[static_cast<size_t>(kPlayerY - 12) * after.width + x];
    player_title += c == 12 || c == 13;
  }
  EXPECT_EQ(player_title, 0) << "no player window";
  EXPECT_GT(DesktopTitlePixels(after), 1000) << "the desktop is active again";
}

TEST_F(SoundScenarioTest, LeavingTheProgramWhileThePlayerLoopsStopsTheSoundAndLeavesNothing) {
  WriteTone(SoundFolder() / "a.wav", 440, 300);
  ASSERT_EQ(Run({"--audio-out", wav().string()}, EnterSoundFolder() + Row(0) + kLoop + "wait 500 ms\nquit\nwait 300 ms\nkey Enter\n"), 0)
      << Stderr();
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_GT(FirstSoundMs(Audio(), 0), 0) << "the loop was heard";
}

}  // namespace
