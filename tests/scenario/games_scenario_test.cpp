// Saper and Parkotek played through the whole program by a script: a won game enters its
// best-ten list, the list shows in a later run, a damaged list file reads as empty and is
// replaced whole, a flood stops at cells touching three mines, and ending the program with a
// game open still saves its list.
//
// The headless clock is virtual, so the same script deals the same board every time: a first
// run with a fresh drive C: learns the board (Saper: by clicking until a mine shows them all;
// Parkotek: by looking at every cell as the first pick of a turn), and a second run with the
// same start plays it.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ProgramRun;
using scenario::ReadAll;

constexpr int kFace = 2;

// Saper, moved to the top left before the game starts (its client area at (7, 31)), so that
// the result boxes in the middle of the screen leave the board in sight.
const std::string kSaperStart =
    "wait 2000 ms\n"
    "click 173 77\n"      // icon 4
    "wait 500 ms\n"
    "drag 250 78 90 18\n" // by the title bar, 160 left and 60 up
    "wait 300 ms\n"
    "click 36 205\n"      // "Start"
    "wait 300 ms\n";
constexpr int kSaperClientX = 7;
constexpr int kSaperClientY = 31;

// A click on the middle of a board's cell: its client corner, cell pitch, columns and the
// board's offset in the client area.
struct BoardPlace {
  int client_x, client_y, pitch, columns, offset;
};
std::string CellClick(const BoardPlace& board, int cell) {
  const int x = board.client_x + board.offset + board.pitch * (cell % board.columns) + board.pitch / 2;
  const int y = board.client_y + board.offset + board.pitch * (cell / board.columns) + board.pitch / 2;
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 60 ms\n";
}
std::string SaperCellClick(int cell) { return CellClick({kSaperClientX, kSaperClientY, 15, 10, 7}, cell); }

// Parkotek where the desktop opens it (its client area at (198, 84)).
const std::string kPairsStart =
    "wait 2000 ms\n"
    "click 211 77\n"  // icon 5
    "wait 500 ms\n"
    "click 237 312\n" // "Start"
    "wait 300 ms\n";
constexpr int kPairsClientX = 198;
constexpr int kPairsClientY = 84;

std::string PairsCellClick(int cell) { return CellClick({kPairsClientX, kPairsClientY, 34, 6, 7}, cell); }

// The win box closed, the name typed and accepted, the list shown and closed, the game closed.
std::string EnterName(const std::string& name, const std::string& shot) {
  return "key Enter\nwait 200 ms\ntype " + name + "\nkey Enter\nwait 100 ms\nkey Enter\nwait 300 ms\nshot " + shot +
         "\nkey Esc\nwait 200 ms\nkey Esc\nwait 300 ms\n";
}

// Opens the game from the desktop and shows its list through "Opcje".
std::string ShowList(const std::string& icon_click, const std::string& options_click, const std::string& shot) {
  return "wait 2000 ms\n" + icon_click + "wait 500 ms\n" + options_click +
         "wait 300 ms\nkey Down\nkey Enter\nwait 300 ms\nshot " + shot + "\nkey Esc\nwait 200 ms\nkey Esc\nwait 300 ms\n";
}
const std::string kSaperList = ShowList("click 173 77\n", "click 249 265\n", "list");
const std::string kPairsList = ShowList("click 211 77\n", "click 305 312\n", "list");

// The rows of the list window ("Najlepsi z najlepszych", centred): its first entry, and the
// other nine.
struct Band {
  int x1, y1, x2, y2;
};
constexpr Band kFirstRow = {215, 171, 420, 184};
constexpr Band kOtherRows = {215, 185, 420, 300};

int CountNot(const vpc::IndexedImage& shot, const Band& band, int colour) {
  int n = 0;
  for (int y = band.y1; y <= band.y2; ++y) {
    for (int x = band.x1; x <= band.x2; ++x) n += shot.pixels[static_cast<size_t>(y * shot.width + x)] != colour;
  }
  return n;
}

std::string BandPixels(const vpc::IndexedImage& shot, const Band& band) {
  std::string out;
  for (int y = band.y1; y <= band.y2; ++y) {
    for (int x = band.x1; x <= band.x2; ++x) out += static_cast<char>(shot.pixels[static_cast<size_t>(y * shot.width + x)]);
  }
  return out;
}

struct Entry {
  uint16_t score;
  std::string time;
  std::string name;
};

std::vector<Entry> ReadList(const fs::path& path) {
  const std::string bytes = ReadAll(path);
  std::vector<Entry> entries;
  if (bytes.size() != 250) return entries;
  for (int i = 0; i < 10; ++i) {
    const char* e = bytes.data() + 25 * i;
    const uint16_t score = static_cast<uint8_t>(e[0]) | static_cast<uint8_t>(e[1]) << 8;
    if (score == 0) continue;
    entries.push_back({score, std::string(e + 3, std::min<size_t>(5, static_cast<uint8_t>(e[2]))),
                       std::string(e + 9, std::min<size_t>(16, static_cast<uint8_t>(e[8])))});
  }
  return entries;
}

bool IsPlayTime(const std::string& text) {
  return text.size() == 5 && isdigit(text[0]) && isdigit(text[1]) && text[2] == ':' && isdigit(text[3]) &&
         isdigit(text[4]);
}

class GamesScenarioTest : public ProgramRun {
 protected:
  // Drive C: emptied: the next run lays it out afresh, exactly as the first time.
  void FreshDrive() {
    fs::remove_all(drive_c());
    fs::create_directories(drive_c());
    WriteSoundProfile();  // saved sound settings: the run starts straight at the desktop
    fs::remove_all(shots());
  }
  void Play(const std::string& script) { ASSERT_EQ(Run({}, script), 0) << Stderr(); }
  fs::path SaperList() const { return drive_c() / "WERTOLAN" / "SAPER.GRA"; }
  fs::path PairsList() const { return drive_c() / "WERTOLAN" / "PARKOTEK.GRA"; }
  // The host name of a file the program directory holds, whatever its case.
  fs::path Find(const std::string& upper_name) const {
    for (const auto& entry : fs::directory_iterator(drive_c() / "WERTOLAN")) {
      std::string name = entry.path().filename();
      for (char& ch : name) ch = static_cast<char>(toupper(ch));
      if (name == upper_name) return entry.path();
    }
    return drive_c() / "WERTOLAN" / upper_name;
  }

  // Saper: the mines of the board the start deals, from the board after a lost game. The
  // drive is fresh, with what `prepare` puts on it; a run that plays the board must start
  // from the same drive.
  std::set<int> LearnSaperMines(const std::function<void()>& prepare = [] {}) {
    FreshDrive();
    prepare();
    std::string script = kSaperStart;
    for (int cell = 0; cell < 100; ++cell) script += SaperCellClick(cell);
    script += "shot lost\n";
    Play(script);
    const vpc::IndexedImage shot = Shot("lost");
    std::set<int> mines;
    for (int cell = 0; cell < 100; ++cell) {
      // Every mine picture is black at the cell's centre; digits and empty cells never are.
      const int x = kSaperClientX + 15 * (cell % 10) + 14;
      const int y = kSaperClientY + 15 * (cell / 10) + 14;
      if (shot.pixels[static_cast<size_t>(y * shot.width + x)] == 0) mines.insert(cell);
    }
    return mines;
  }
};

int MinesAround(const std::set<int>& mines, int cell) {
  int n = 0;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int r = cell / 10 + dr, c = cell % 10 + dc;
      if ((dr || dc) && r >= 0 && r < 10 && c >= 0 && c < 10 && mines.count(r * 10 + c)) ++n;
    }
  }
  return n;
}

TEST_F(GamesScenarioTest, AWonSaperGameEntersTheListWhichALaterRunShows) {
  const std::set<int> mines = LearnSaperMines();
  ASSERT_EQ(mines.size(), 16u);

  // The same start, played: first an empty cell (a flood), then every safe cell.
  int empty = -1;
  for (int cell = 0; cell < 100 && empty < 0; ++cell) {
    if (!mines.count(cell) && MinesAround(mines, cell) == 0) empty = cell;
  }
  ASSERT_GE(empty, 0);
  FreshDrive();
  std::string script = kSaperStart + SaperCellClick(empty) + "shot flood\n";
  for (int cell = 0; cell < 100; ++cell) {
    if (!mines.count(cell)) script += SaperCellClick(cell);
  }
  script += EnterName("Tester", "entered");
  Play(script);

  // The flood: uncovered cells (a sunken frame, black along the top) touch at most two
  // mines, and every covered side neighbour of them touches three or more, or is a mine.
  const vpc::IndexedImage flood = Shot("flood");
  const auto uncovered = [&](int cell) {
    const int x = kSaperClientX + 15 * (cell % 10) + 7 + 5;
    const int y = kSaperClientY + 15 * (cell / 10) + 7;
    return flood.pixels[static_cast<size_t>(y * flood.width + x)] == 0;
  };
  ASSERT_TRUE(uncovered(empty));
  int region = 0;
  for (int cell = 0; cell < 100; ++cell) {
    if (!uncovered(cell)) continue;
    ++region;
    EXPECT_LE(MinesAround(mines, cell), 2) << cell;
    const int r = cell / 10, c = cell % 10;
    for (int side : {r > 0 ? cell - 10 : -1, r < 9 ? cell + 10 : -1, c > 0 ? cell - 1 : -1, c < 9 ? cell + 1 : -1}) {
      if (side < 0 || uncovered(side)) continue;
      EXPECT_TRUE(mines.count(side) || MinesAround(mines, side) >= 3) << side << " beside " << cell;
    }
  }
  EXPECT_GT(region, 1);

  const std::vector<Entry> list = ReadList(Find("SAPER.GRA"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_GT(list[0].score, 0);
  EXPECT_EQ(list[0].name, "Tester");
  EXPECT_TRUE(IsPlayTime(list[0].time)) << list[0].time;
  const vpc::IndexedImage entered = Shot("entered");
  EXPECT_GT(CountNot(entered, kFirstRow, kFace), 0);
  EXPECT_EQ(CountNot(entered, kOtherRows, kFace), 0);

  // A second run shows the same list.
  Play(kSaperList);
  EXPECT_EQ(BandPixels(Shot("list"), kFirstRow), BandPixels(entered, kFirstRow));
  EXPECT_EQ(ReadList(Find("SAPER.GRA")).size(), 1u);
}

TEST_F(GamesScenarioTest, AListFileOfTheWrongSizeShowsEmptyAndIsReplacedWholeOnClose) {
  for (size_t size : {249u, 251u}) {
    FreshDrive();
    LayOutDriveC();
    const fs::path file = drive_c() / "WERTOLAN" / "Saper.Gra";
    std::ofstream(file, std::ios::binary) << std::string(size, '\x41');
    Play(kSaperList);
    EXPECT_EQ(CountNot(Shot("list"), kFirstRow, kFace), 0) << size;
    EXPECT_EQ(CountNot(Shot("list"), kOtherRows, kFace), 0) << size;
    EXPECT_EQ(ReadAll(file), std::string(250, '\0')) << size;
  }
}

TEST_F(GamesScenarioTest, EndingTheProgramWithAGameOpenStillSavesItsList) {
  // An unsorted list (a hand-edited file): the best entry in slot 10. It is sorted on reading,
  // so the list saved at the end proves the game's own list was written.
  std::string file;
  for (int i = 0; i < 10; ++i) {
    const uint16_t score = i == 9 ? 5000 : static_cast<uint16_t>(100 + i);
    std::string entry(25, '\0');
    entry[0] = static_cast<char>(score & 0xFF);
    entry[1] = static_cast<char>(score >> 8);
    entry.replace(2, 6, "\x05" "01:00");
    entry.replace(8, 2, "\x01" + std::string(1, static_cast<char>('a' + i)));
    file += entry;
  }
  struct Game {
    const char* name;
    const char* icon_click;
  };
  for (const Game& game : {Game{"SAPER.GRA", "click 173 77\n"}, Game{"PARKOTEK.GRA", "click 211 77\n"}}) {
    FreshDrive();
    LayOutDriveC();
    std::ofstream(drive_c() / "WERTOLAN" / game.name, std::ios::binary) << file;
    Play(std::string("wait 2000 ms\n") + game.icon_click + "wait 500 ms\n");  // the script ends: the program too
    const std::vector<Entry> list = ReadList(Find(game.name));
    ASSERT_EQ(list.size(), 10u) << game.name;
    EXPECT_EQ(list[0].score, 5000) << game.name;
    EXPECT_EQ(list[0].name, "j") << game.name;
    EXPECT_EQ(list[9].score, 100) << game.name;
  }
}

TEST_F(GamesScenarioTest, AWonParkotekGameEntersItsList) {
  // Two runs show every cell as the first pick of a turn: cells 0, 2, 4, ... in the first
  // (turns 0-1, 2-3, ...), cells 1, 3, 5, ... in the second (turns 1-2, 3-4, ...).
  std::map<int, std::string> looks;
  for (int first : {0, 1}) {
    FreshDrive();
    std::string script = kPairsStart;
    for (int cell = first; cell < 36; ++cell) {
      script += PairsCellClick(cell);
      // The first pick shows; after the second a missed pair stays in sight for about 0.8 s,
      // and a press in that pause would only cut it short.
      script += (cell - first) % 2 == 0 ? "shot pick" + std::to_string(cell) + "\n" : "wait 1000 ms\n";
    }
    Play(script);
    for (int cell = first; cell < 36; cell += 2) {
      const vpc::IndexedImage shot = Shot("pick" + std::to_string(cell));
      const Band picture = {kPairsClientX + 34 * (cell % 6) + 8, kPairsClientY + 34 * (cell / 6) + 8,
                            kPairsClientX + 34 * (cell % 6) + 39, kPairsClientY + 34 * (cell / 6) + 39};
      looks[cell] = BandPixels(shot, picture);
      EXPECT_GT(CountNot(shot, picture, kFace), 0) << "cell " << cell << " shows no picture";
    }
  }
  std::map<std::string, std::vector<int>> pairs;
  for (const auto& [cell, look] : looks) pairs[look].push_back(cell);
  ASSERT_EQ(pairs.size(), 18u);

  FreshDrive();
  std::string script = kPairsStart;
  for (const auto& [look, cells] : pairs) {
    ASSERT_EQ(cells.size(), 2u);
    script += PairsCellClick(cells[0]) + PairsCellClick(cells[1]);
  }
  script += EnterName("Gracz", "entered");
  Play(script);
  const std::vector<Entry> list = ReadList(Find("PARKOTEK.GRA"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_GT(list[0].score, 0);
  EXPECT_EQ(list[0].name, "Gracz");
  EXPECT_TRUE(IsPlayTime(list[0].time)) << list[0].time;
  EXPECT_GT(CountNot(Shot("entered"), kFirstRow, kFace), 0);

  Play(kPairsList);
  EXPECT_EQ(BandPixels(Shot("list"), kFirstRow), BandPixels(Shot("entered"), kFirstRow));
}

}  // namespace

namespace {

TEST_F(GamesScenarioTest, EndingTheProgramDuringTheNameQuestionKeepsTheListAsItWas) {
  // A list with one modest entry, in place before both runs.
  std::string file(250, '\0');
  file[0] = 1;
  file.replace(2, 6, "\x05" "59:59");
  file.replace(8, 4, "\x03" "Ola");
  ASSERT_EQ(file.size(), 250u);
  const auto prepare = [&] {
    LayOutDriveC();
    std::ofstream(drive_c() / "WERTOLAN" / "Saper.Gra", std::ios::binary) << file;
  };
  const std::set<int> mines = LearnSaperMines(prepare);
  ASSERT_EQ(mines.size(), 16u);
  EXPECT_EQ(ReadAll(drive_c() / "WERTOLAN" / "Saper.Gra"), file);

  FreshDrive();
  prepare();
  std::string script = kSaperStart;
  for (int cell = 0; cell < 100; ++cell) {
    if (!mines.count(cell)) script += SaperCellClick(cell);
  }
  script += "key Enter\nwait 300 ms\nshot asked\n";  // the result box closed: the name question
  Play(script);
  // The question was open when the script ended (its active title bar, colours 12 and 13, at
  // its place (207, 203)), and the list was saved as it stood.
  const Band title_bar = {215, 207, 420, 219};
  const int title_pixels = (title_bar.x2 - title_bar.x1 + 1) * (title_bar.y2 - title_bar.y1 + 1);
  const vpc::IndexedImage asked = Shot("asked");
  const int in_title_colours = 2 * title_pixels - CountNot(asked, title_bar, 12) - CountNot(asked, title_bar, 13);
  EXPECT_GT(in_title_colours, title_pixels * 3 / 4);  // the rest is the title's text
  EXPECT_EQ(ReadAll(drive_c() / "WERTOLAN" / "Saper.Gra"), file);
}

}  // namespace
