/*
 * Turns the text of a glyph file into a GlyphSource, one line at a time. A "==" header closes the
 * glyph before it and opens a new one, the lines of '#' and '.' after it become its grid, and a
 * blank line ends that grid. An error is recorded and reading goes on, so one pass can report
 * several, while parsed_cleanly turns false and keeps the result from being packed. Which codes a
 * font needs and how large its glyphs may be is left to the font rules.
 */
#include "fontgen/glyph_source.h"


#include "codepage/cp852.h"

namespace fontgen {
namespace {

// The tokens are views into the given text and must not outlive it. Runs of blanks count as one
// separator, and blanks at the end yield no empty token.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t') ++pos;
    if (pos > start) tokens.push_back(text.substr(start, pos - start));
  }
  return tokens;
}

// The digit limit also guards against overflow: the longest value asked for here, 6 digits, needs
// 24 bits of the int.
std::optional<int> ParseHex(std::string_view text, size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

// One UTF-8 character, or "U+XXXX" for characters that cannot be seen on the line.
std::optional<char32_t> ParseCharacter(std::string_view token) {
  // A lone "U" or "u" is too short for this form and is read below as the letter itself.
  if (token.size() > 2 && (token[0] == 'U' || token[0] == 'u') && token[1] == '+') {
    const auto value = ParseHex(token.substr(2), 6);
    if (!value) return std::nullopt;
    return static_cast<char32_t>(*value);
  }
  size_t pos = 0;
  const auto cp = codepage::DecodeUtf8(token, pos);
  // Decoding must use up the whole token, so two characters in a row are refused.
  if (!cp || pos != token.size()) return std::nullopt;
  return cp;
}

bool IsRowLine(std::string_view line) {
  if (line.empty()) return false;
  for (char c : line) {
    if (c != '#' && c != '.') return false;
  }
  return true;
}

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

}  // namespace

// Gives "file:12: message", or "file: message" when line is 0 because the fault belongs to no
// single line.
std::string Diagnostic(std::string_view file_name, int line, std::string_view message) {
  std::string out(file_name);
  if (line > 0) {
    out += ':';
    out += std::to_string(line);
  }
  out += ": ";
  out += message;
  return out;
}

GlyphSource ParseGlyphSource(std::string_view file_name, std::string_view text,
                             std::vector<std::string>& errors) {
  GlyphSource source;
  source.file_name = std::string(file_name);
  const auto error = [&](int line, std::string_view message) {
    errors.push_back(Diagnostic(file_name, line, message));
    source.parsed_cleanly = false;
  };

  std::optional<SourceGlyph> current;  // the glyph whose grid is being read
  bool grid_open = false;
  bool stray_reported = false;
  // Stores the glyph read so far. It has to run at each header and once more after the last line,
  // or the final glyph would be lost.
  const auto finish = [&] {
    if (current) {
      if (!current->uses_placeholder && current->rows.empty()) {
        // An empty grid is not stored, so later code may take the first row of any stored grid.
        error(current->line, "glyph has no rows");
      } else if (current->code < 0) {
        if (source.placeholder) {
          error(current->line, "second placeholder definition");
        } else {
          source.placeholder = std::move(*current);
        }
      } else {
        source.glyphs.push_back(std::move(*current));
      }
    }
    current.reset();
    grid_open = false;
  };

  int line_number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    // Accepts files with CR LF line ends; the '\r' would otherwise make each row invalid.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (IsBlank(line)) {
      // Blank lines between a header and its first row are allowed; only after a row do they close
      // the grid.
      if (current && !current->rows.empty()) grid_open = false;
      stray_reported = false;
      continue;
    }
    const size_t first = line.find_first_not_of(" \t");
    // A comment line does not end a grid, so it may stand between two rows.
    if (line[first] == ';') continue;

    if (line.substr(first, 2) == "==") {
      // Runs before the new header is parsed. If that header turns out bad, no glyph is current,
      // and its rows are not added to the previous one.
      finish();
      stray_reported = false;
      std::string_view header = line.substr(first + 2);
      SourceGlyph glyph;
      glyph.line = line_number;
      const auto tokens = SplitBlanks(header);
      if (tokens.empty()) {
        error(line_number, "header without a code");
        continue;
      }
      if (tokens[0] == "placeholder") {
        if (tokens.size() > 1 && tokens[1][0] != ';') {
          error(line_number, "unexpected text after \"placeholder\"");
        }
        current = std::move(glyph);
        grid_open = true;
        continue;
      }
      const auto code = ParseHex(tokens[0], 2);
      // ParseHex also accepts a single digit, so the length is tested as well: "7" must be written
      // "07".
      if (!code || tokens[0].size() != 2) {
        error(line_number, "code must be two hexadecimal digits");
        continue;
      }
      glyph.code = *code;
      // The character token is taken verbatim (it may itself be ';').
      if (tokens.size() < 2) {
        error(line_number, "header without the glyph's character");
        continue;
      }
      const auto character = ParseCharacter(tokens[1]);
      if (!character) {
        error(line_number, "character must be one UTF-8 character or U+XXXX");
        continue;
      }
      glyph.character = *character;
      bool bad = false;
      for (size_t i = 2; i < tokens.size(); ++i) {
        // Comments are recognised only from the third token on, so "== 3B ;" defines the
        // semicolon.
        if (tokens[i][0] == ';') break;
        if (tokens[i] == "placeholder" && !glyph.uses_placeholder) {
          glyph.uses_placeholder = true;
        } else {
          error(line_number, "unexpected text \"" + std::string(tokens[i]) + "\" in header");
          bad = true;
          break;
        }
      }
      if (bad) continue;
      current = std::move(glyph);
      grid_open = !current->uses_placeholder;
      continue;
    }

    // The whole line is tested, so a row with blanks before or after it is refused.
    if (!IsRowLine(line)) {
      error(line_number, "a row may hold only '#' and '.'");
      continue;
    }
    if (!current || !grid_open) {
      // One message per stray block is enough.
      if (!stray_reported) {
        error(line_number, current && current->uses_placeholder
                               ? "a placeholder code takes no rows"
                               : "row outside a glyph (a blank line ends a glyph's grid)");
      }
      stray_reported = true;
      continue;
    }
    // The first row sets the width of the glyph. A row that differs is dropped, which keeps the
    // stored grid rectangular.
    if (!current->rows.empty() && line.size() != current->rows.front().size()) {
      error(line_number, "row length " + std::to_string(line.size()) +
                             " differs from the glyph's first row (" +
                             std::to_string(current->rows.front().size()) + ")");
      continue;
    }
    current->rows.emplace_back(line);
  }
  finish();
  return source;
}

}  // namespace fontgen
