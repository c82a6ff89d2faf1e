#pragma once
// The editable glyph text format shared by the program's fonts.
//
//   ; a comment line
//   == 41 A                 a glyph: its code in hex, then its character (UTF-8 or U+XXXX)
//   .......                 rows of '#' (pixel) and '.' (blank); the row length is the
//   ..##...                 advance, the number of rows is the glyph's height; a blank
//   ...                     line, the next header or the end of the file ends the grid
//   == 7F U+007F placeholder   a code that shows the font's placeholder glyph
//   == placeholder          the placeholder's own grid
//
// Anything after a ';' on a header line is a remark for the reader.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fontgen {

struct SourceGlyph {
  int code = -1;                  // -1 for the placeholder's own definition
  char32_t character = 0;         // as named on the header line
  bool uses_placeholder = false;  // "placeholder" keyword: no grid of its own
  int line = 0;                   // line of the header, for messages
  std::vector<std::string> rows;  // '#' and '.' only, all of one length
};

struct GlyphSource {
  std::string file_name;
  std::vector<SourceGlyph> glyphs;
  std::optional<SourceGlyph> placeholder;
  bool parsed_cleanly = true;  // false when the parser reported any error
};

// Reports one problem as "file:line: message" (line 0 leaves the line out).
std::string Diagnostic(std::string_view file_name, int line, std::string_view message);

// Parses a glyph source. Syntax errors go to `errors`; the glyphs that parsed are returned.
GlyphSource ParseGlyphSource(std::string_view file_name, std::string_view text,
                             std::vector<std::string>& errors);

}  // namespace fontgen
