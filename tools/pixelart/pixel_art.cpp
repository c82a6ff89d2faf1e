/*
 * Turns the text form of pictures and pointers into Source records, and converts pictures to and
 * from planar bytes. ParseSource feeds each line to a Parser, which holds at most one open block:
 * a directive closes the block before it, rows fill the new one, and Finish closes the last.
 * Problems don't stop the parse; they gather as diagnostics and are sorted by line at the end.
 * Encoding and decoding share PlaneBytes and ImageSize, so both sides agree on where rows and
 * pictures start.
 */
#include "pixelart/pixel_art.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "codepage/cp852.h"

namespace pixelart {
namespace {

// Pointer grids: see-through, black, white, inverted screen (AND bit, XOR bit).
struct PointerLetter {
  char letter;
  bool screen_bit;
  bool cursor_bit;
};
constexpr std::array<PointerLetter, 4> kPointerLetters = {{
    {'-', true, false},
    {'K', false, false},
    {'W', false, true},
    {'X', true, true},
}};

// Takes '\r' as a blank too, because ParseSource cuts only at '\n' and lines ending in CR LF would
// otherwise keep it. A line of blanks gives an empty view.
std::string_view Trim(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

std::optional<int> ParseNumber(std::string_view word) {
  int value = 0;
  // from_chars stops at the first character that isn't part of the number, so the test on `end`
  // refuses "12x"; a number too large for int comes back as an error. "-3" parses, so callers
  // check the range themselves.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool IsIdentifier(std::string_view word) {
  if (word.empty()) return false;
  const auto is_alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!is_alpha(word.front())) return false;
  for (char c : word) {
    if (!is_alpha(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// The character at byte `pos` as the author typed it, for messages (sources are UTF-8).
std::string CharacterAt(std::string_view text, size_t pos) {
  size_t end = pos;
  // DecodeUtf8 moves `end` past the character, which gives the length of the text returned below.
  // A byte it can't decode is shown in hex: 0x85 becomes "byte 85h".
  if (!codepage::DecodeUtf8(text, end)) {
    constexpr char kHex[] = "0123456789ABCDEF";
    const uint8_t byte = static_cast<uint8_t>(text[pos]);
    return std::string("byte ") + kHex[byte >> 4] + kHex[byte & 15] + "h";
  }
  return std::string(text.substr(pos, end - pos));
}

// Counts characters, not bytes, so a stray 'ą' in a row is one column.
int CharacterCount(std::string_view text) {
  int count = 0;
  size_t pos = 0;
  // Only DecodeUtf8 moves pos, so the loop depends on it stepping forward over a byte it can't
  // decode as well; such a step also counts as one column.
  while (pos < text.size()) {
    codepage::DecodeUtf8(text, pos);
    ++count;
  }
  return count;
}

class Parser {
 public:
  explicit Parser(Source& source) : source_(source) {}

  // The first character decides what a line is: '#' starts a comment, a lower-case letter a
  // directive, and the rest are grid rows. This holds only as long as no colour or pointer letter
  // is '#' or lower case.
  void Line(int number, std::string_view raw) {
    line_ = number;
    const std::string_view text = Trim(raw);
    // A blank line cuts a comment off from the header below, but leaves the open block open, so
    // blank lines inside a grid don't count as rows.
    if (text.empty()) {
      comment_.clear();
      return;
    }
    if (text.front() == '#') {
      std::string_view note = Trim(text.substr(1));
      if (!comment_.empty()) comment_ += '\n';
      comment_ += note;
      return;
    }
    if (text.front() >= 'a' && text.front() <= 'z') {
      Directive(text);
      // Cleared only after Directive has run, because opening a block copies comment_ into it.
      comment_.clear();
      return;
    }
    comment_.clear();  // comments between rows describe nothing that follows
    Row(text);
  }

  void Finish() { CloseBlock(); }

  std::vector<Diagnostic> diagnostics;

 private:
  enum class Block { kNone, kPicture, kPointer };

  void Report(int line, std::string message) { diagnostics.push_back({line, std::move(message)}); }

  // Each branch calls CloseBlock first. That stores the block before and resets skipping_, so a
  // refused header has to set the flag after the call. Line passes only text that starts with a
  // letter, so there is a first word.
  void Directive(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    const std::string_view keyword = words.front();
    if (keyword == "size") {
      CloseBlock();
      std::optional<int> width;
      std::optional<int> height;
      // The count is tested first, so words[1] and words[2] exist when they are read. A bad 'size'
      // also cancels the one before: width 0 means no size, and later frames are refused instead
      // of taking stale sides.
      if (words.size() != 3 || !(width = ParseSize(words[1])) || !(height = ParseSize(words[2]))) {
        Report(line_, "expected 'size WIDTH HEIGHT' with sides 1.." + std::to_string(kMaxSide));
        size_width_ = 0;
        return;
      }
      size_width_ = *width;
      size_height_ = *height;
    } else if (keyword == "frame") {
      CloseBlock();
      // Frames count from 1, and refused ones count too, so the numbers after them still match. A
      // wrong number is reported but the frame is read all the same. A word that is no number
      // gives an empty optional, which differs from any count.
      ++frame_count_;
      if (words.size() > 2 || (words.size() == 2 && ParseNumber(words[1]) != frame_count_)) {
        Report(line_, "expected 'frame' or 'frame " + std::to_string(frame_count_) + "'");
      }
      if (size_width_ == 0) {
        Report(line_, "frame without a valid 'size WIDTH HEIGHT' before it");
        skipping_ = true;
        return;
      }
      OpenPicture("", size_width_, size_height_);
    } else if (keyword == "picture") {
      CloseBlock();
      if (words.size() != 2 && words.size() != 4) {
        Report(line_, "expected 'picture NAME' or 'picture NAME WIDTH HEIGHT'");
        skipping_ = true;
        return;
      }
      if (!CheckName(words[1])) return;
      int width = size_width_;
      int height = size_height_;
      if (words.size() == 4) {
        const std::optional<int> w = ParseSize(words[2]);
        const std::optional<int> h = ParseSize(words[3]);
        if (!w || !h) {
          Report(line_, "picture sides must be 1.." + std::to_string(kMaxSide));
          skipping_ = true;
          return;
        }
        width = *w;
        height = *h;
      } else if (width == 0) {
        Report(line_, "picture without a size: give 'picture NAME WIDTH HEIGHT' or 'size' first");
        skipping_ = true;
        return;
      }
      OpenPicture(std::string(words[1]), width, height);
    } else if (keyword == "pointer") {
      CloseBlock();
      if (words.size() != 4) {
        Report(line_, "expected 'pointer NAME HOT_X HOT_Y'");
        skipping_ = true;
        return;
      }
      if (!CheckName(words[1])) return;
      const std::optional<int> hot_x = ParseNumber(words[2]);
      const std::optional<int> hot_y = ParseNumber(words[3]);
      if (!hot_x || !hot_y || *hot_x < 0 || *hot_x >= kPointerSide || *hot_y < 0 ||
          *hot_y >= kPointerSide) {
        Report(line_, "pointer hot spot must be two numbers 0.." + std::to_string(kPointerSide - 1));
        skipping_ = true;
        return;
      }
      // A new Pointer has both masks at zero, which Row relies on: it sets bits and never clears
      // them.
      Pointer pointer;
      pointer.name = std::string(words[1]);
      pointer.comment = comment_;
      pointer.hot_x = *hot_x;
      pointer.hot_y = *hot_y;
      pointer.line = line_;
      pointer_ = pointer;
      block_ = Block::kPointer;
      rows_ = 0;
    } else {
      CloseBlock();
      Report(line_, "unknown directive '" + std::string(keyword) +
                        "' (grid letters are upper case; directives are size, frame, picture, "
                        "pointer)");
      block_ = Block::kNone;
      skipping_ = true;
    }
  }

  std::optional<int> ParseSize(std::string_view word) {
    const std::optional<int> value = ParseNumber(word);
    if (!value || *value < 1 || *value > kMaxSide) return std::nullopt;
    return value;
  }

  bool CheckName(std::string_view name) {
    if (!IsIdentifier(name)) {
      Report(line_, "name '" + std::string(name) + "' is not an identifier");
      skipping_ = true;
      return false;
    }
    // insert tests and reserves the name in one step, in one set for pictures and pointers. A
    // header refused later for its sides or hot spot keeps its name reserved.
    if (!names_.insert(std::string(name)).second) {
      Report(line_, "name '" + std::string(name) + "' is used twice");
      skipping_ = true;
      return false;
    }
    return true;
  }

  void OpenPicture(std::string name, int width, int height) {
    // Clears what the last picture left behind: its pixels were moved into source_ or, after a bad
    // grid, are still here.
    picture_ = Picture{};
    picture_.name = std::move(name);
    picture_.comment = comment_;
    picture_.width = width;
    picture_.height = height;
    picture_.line = line_;
    picture_.pixels.reserve(static_cast<size_t>(width) * height);
    block_ = Block::kPicture;
    rows_ = 0;
    skipping_ = false;
  }

  void Row(std::string_view text) {
    if (block_ == Block::kNone) {
      // Rows of a block whose header was refused were reported there already.
      if (!skipping_) Report(line_, "grid row outside a picture, frame or pointer");
      skipping_ = true;
      return;
    }
    const int width = block_ == Block::kPicture ? picture_.width : kPointerSide;
    const int height = block_ == Block::kPicture ? picture_.height : kPointerSide;
    // Faulty rows count as well, so a wrong letter isn't reported a second time as a missing row.
    // With height 8, row 9 gets the message and later ones are dropped without one.
    ++rows_;
    if (rows_ > height) {
      if (rows_ == height + 1) Report(line_, "more than " + std::to_string(height) + " rows");
      return;
    }
    const int columns = CharacterCount(text);
    if (columns != width) {
      Report(line_, "row is " + std::to_string(columns) + " letters wide, expected " +
                        std::to_string(width));
    }
    // This goes by bytes while the width is counted in characters. The two agree because valid
    // letters are single bytes: the first byte of a longer character matches none and ends the
    // row. A wrong width doesn't stop the scan, so one row can give both messages.
    for (size_t i = 0; i < text.size(); ++i) {
      if (block_ == Block::kPicture) {
        const std::optional<uint8_t> colour = ColourOfLetter(text[i]);
        if (!colour) {
          Report(line_, "unknown letter '" + CharacterAt(text, i) + "' in column " +
                            std::to_string(CharacterCount(text.substr(0, i)) + 1));
          return;
        }
        if (columns == width) picture_.pixels.push_back(*colour);
      } else {
        const PointerLetter* found = nullptr;
        for (const PointerLetter& letter : kPointerLetters) {
          if (letter.letter == text[i]) found = &letter;
        }
        if (found == nullptr) {
          Report(line_, "unknown pointer letter '" + CharacterAt(text, i) + "' in column " +
                            std::to_string(CharacterCount(text.substr(0, i)) + 1) +
                            " (use - K W X)");
          return;
        }
        if (columns == width) {
          // Column 0 is the top bit: i = 0 gives 8000h and i = 15 gives 0001h. rows_ was already
          // raised for this row, hence the index rows_ - 1.
          const uint16_t bit = static_cast<uint16_t>(0x8000u >> i);
          if (found->screen_bit) pointer_.screen_mask[rows_ - 1] |= bit;
          if (found->cursor_bit) pointer_.cursor_mask[rows_ - 1] |= bit;
        }
      }
    }
  }

  void CloseBlock() {
    if (block_ == Block::kPicture) {
      if (rows_ < picture_.height) {  // too many rows were reported at the first extra one
        Report(picture_.line, Describe() + " has " + std::to_string(rows_) + " rows, expected " +
                                  std::to_string(picture_.height));
      }
      // Only a full grid is stored. An 8 x 8 picture needs 64 pixels; one row of the wrong width
      // adds none, leaving 56, and the picture is left out.
      if (picture_.pixels.size() == static_cast<size_t>(picture_.width) * picture_.height) {
        source_.pictures.push_back(std::move(picture_));
      }
    } else if (block_ == Block::kPointer) {
      if (rows_ < kPointerSide) {
        Report(pointer_.line, "pointer '" + pointer_.name + "' has " + std::to_string(rows_) +
                                  " rows, expected " + std::to_string(kPointerSide));
      }
      // A pointer is stored even after errors; missing rows keep both mask words at 0.
      source_.pointers.push_back(pointer_);
    }
    block_ = Block::kNone;
    skipping_ = false;
  }

  std::string Describe() const {
    return picture_.name.empty() ? "frame" : "picture '" + picture_.name + "'";
  }

  Source& source_;
  int line_ = 0;
  std::string comment_;
  Block block_ = Block::kNone;
  bool skipping_ = false;  // rows after a refused header are not reported one by one
  int rows_ = 0;
  // 0 means that no valid 'size' is in force.
  int size_width_ = 0;
  int size_height_ = 0;
  int frame_count_ = 0;
  Picture picture_;
  Pointer pointer_;
  std::set<std::string> names_;
};

}  // namespace

std::optional<uint8_t> ColourOfLetter(char letter) {
  for (size_t i = 0; i < kColourLetters.size(); ++i) {
    if (kColourLetters[i] == letter) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}

std::string FormatDiagnostic(std::string_view file_name, const Diagnostic& diagnostic) {
  return std::string(file_name) + ":" + std::to_string(diagnostic.line) + ": " + diagnostic.message;
}

std::vector<Diagnostic> ParseSource(std::string_view text, Source& source) {
  Parser parser(source);
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(++number, text.substr(pos, end - pos));
    pos = end + 1;
  }
  parser.Finish();
  // CloseBlock reports missing rows at the header's line, after the problems of the rows
  // themselves, so the list can be out of order. The stable sort keeps problems of one line in the
  // order they were found.
  std::stable_sort(parser.diagnostics.begin(), parser.diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return parser.diagnostics;
}

std::vector<Diagnostic> CheckAnimation(const std::vector<Picture>& frames, int max_frames) {
  std::vector<Diagnostic> diagnostics;
  if (frames.empty()) {
    diagnostics.push_back({1, "an animation needs at least one frame"});
    return diagnostics;
  }
  if (static_cast<int>(frames.size()) > max_frames) {
    // Points at the first frame over the limit: with max_frames 4 that is frames[4], the fifth.
    // The sizes are still checked afterwards.
    diagnostics.push_back({frames[max_frames].line, "more than " + std::to_string(max_frames) +
                                                        " frames (the icon holds no more)"});
  }
  const Picture& first = frames.front();
  for (const Picture& frame : frames) {
    if (frame.width != first.width || frame.height != first.height) {
      diagnostics.push_back(
          {frame.line, "frame is " + std::to_string(frame.width) + " x " +
                           std::to_string(frame.height) + ", the first frame is " +
                           std::to_string(first.width) + " x " + std::to_string(first.height)});
    }
  }
  return diagnostics;
}

int PlaneBytes(int width) { return (width + 7) / 8; }

// A 10 x 2 picture has 2 bytes per plane row, so 4 + 2 * 4 * 2 + 2 = 22. The product is taken as
// size_t because the largest sides give 2^31 plane bytes, too many for a 32-bit int.
size_t ImageSize(int width, int height) {
  return 4 + static_cast<size_t>(height) * 4 * PlaneBytes(width) + 2;
}

std::vector<uint8_t> EncodePicture(const Picture& picture) {
  const int plane_bytes = PlaneBytes(picture.width);
  // Starting from zeros means only set bits need writing; the unused bits at the end of a row and
  // the last two bytes stay 0.
  std::vector<uint8_t> bytes(ImageSize(picture.width, picture.height), 0);
  const auto put_word = [&bytes](size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  };
  put_word(0, picture.width - 1);
  put_word(2, picture.height - 1);
  for (int y = 0; y < picture.height; ++y) {
    const size_t row = 4 + static_cast<size_t>(y) * 4 * plane_bytes;
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t colour = picture.At(x, y);
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
      // In a picture 10 wide, pixel (9, 1) of colour 9 (1001b) has row = 12 and bit = 40h. Plane 3
      // sets it in byte 12 + 0 + 1 = 13, plane 0 in byte 12 + 6 + 1 = 19.
      for (int plane = 3; plane >= 0; --plane) {
        if (colour & (1 << plane)) {
          bytes[row + static_cast<size_t>(3 - plane) * plane_bytes + x / 8] |= bit;
        }
      }
    }
  }
  return bytes;
}

// The pictures are joined without a count; DecodePictures works it out from the total size.
std::vector<uint8_t> EncodeAnimation(const std::vector<Picture>& frames) {
  std::vector<uint8_t> bytes;
  for (const Picture& frame : frames) {
    const std::vector<uint8_t> one = EncodePicture(frame);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

std::optional<std::vector<Picture>> DecodePictures(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const auto word = [&bytes](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
  const int width = word(0) + 1;
  const int height = word(2) + 1;
  const size_t size = ImageSize(width, height);
  // The first header sets the size for the whole input: 44 bytes at 22 each are two pictures.
  // Cut-off data is refused here too, since a size larger than the input leaves a remainder.
  if (bytes.size() % size != 0) return std::nullopt;
  const int plane_bytes = PlaneBytes(width);
  std::vector<Picture> pictures;
  for (size_t start = 0; start < bytes.size(); start += size) {
    if (word(start) + 1 != width || word(start + 2) + 1 != height) return std::nullopt;
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const size_t row = start + 4 + static_cast<size_t>(y) * 4 * plane_bytes;
      for (int x = 0; x < width; ++x) {
        uint8_t colour = 0;
        for (int plane = 3; plane >= 0; --plane) {
          if (bytes[row + static_cast<size_t>(3 - plane) * plane_bytes + x / 8] & (0x80 >> (x % 8))) {
            colour |= static_cast<uint8_t>(1 << plane);
          }
        }
        picture.pixels[static_cast<size_t>(y) * width + x] = colour;
      }
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

}  // namespace pixelart
