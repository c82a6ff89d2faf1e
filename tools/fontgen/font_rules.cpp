/*
 * Checks a parsed glyph source against the rules of one font and packs it into a byte table.
 * BuildFont hands the source to a Checker, whose Run tests the placeholder, then the glyphs in
 * file order, then which codes are missing or lean on the placeholder where they may not. Messages
 * collect in the caller's list, and packing starts only when the run added none and the source
 * parsed cleanly, because Pack looks up codes and grids without testing them. DoubleStrike works
 * on a finished text-font table instead and derives a bolder one from it.
 */
#include "fontgen/font_rules.h"

#include <algorithm>
#include <map>

#include "codepage/cp852.h"

namespace fontgen {
namespace {

// Rows of the text fonts' cell: capitals stand on rows 2..10, descenders reach row 12, so a
// designed glyph fits 13 rows and lines 13 pixels apart never overlap.
constexpr int kCapitalTop = 2;
constexpr int kBaselineRow = 10;
constexpr int kDescenderRow = 12;
constexpr int kCellRows = 13;

// The placeholder may be taller than the 13-row cell. Its 17 rows fill a record exactly: 2 header
// bytes + 17 rows * 2 bytes = 36 = kGlyphBytes.
constexpr int kPlaceholderWidth = 16;
constexpr int kPlaceholderRows = 17;

// Font C's fixed pitch and its exceptions.
constexpr int kFixedAdvance = 6;
constexpr int kBulletCode = 0xA6;
constexpr int kBulletAdvance = 8;
constexpr std::array<int, 3> kHairCodes = {0x7F, 0xAA, 0xAC};  // advance 1
constexpr int kSmallFormRows = 6;
// Small forms are set 5 pixels apart (axis labels), so they keep a blank column 4.
constexpr int kSmallFormColumns = 4;
constexpr int kSmallPunctuationFirst = 0xB5;  // ( ) * + , - . /
constexpr int kSmallPunctuationLast = 0xBC;
constexpr int kSmallDigitFirst = 0xC8;  // 0..9
constexpr int kSmallDigitLast = 0xD1;
constexpr int kSmallX = 0xD6;
constexpr int kSmallY = 0xD7;
constexpr int kPi = 0x8A;
constexpr int kDivide = 0xF6;

constexpr int kBgiSize = 8;

// Names a code for messages, for example "code 41h (A)". The character is left out where it would
// not show in the text: controls, the space, DEL, the no-break space and the soft hyphen.
std::string CodeName(int code) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string name = "code ";
  name += kHex[(code >> 4) & 0xF];
  name += kHex[code & 0xF];
  name += "h";
  const char32_t cp = codepage::Cp852ToUnicode(static_cast<uint8_t>(code));
  if (cp > 0x20 && cp != 0x7F && cp != 0xA0 && cp != 0xAD) {
    name += " (";
    codepage::AppendUtf8(name, cp);
    name += ")";
  }
  return name;
}

// Rows and columns count from 0 at the top left of the grid. An all-blank glyph keeps -1 in each
// field, so it fails the checks for an exact top or bottom row but passes the right-hand limit of
// the small forms.
struct RowSpan {
  int top = -1;  // -1 when the glyph has no pixel
  int bottom = -1;
  int right = -1;  // rightmost column with a pixel
};

// The first row with a '#' fixes top, and later ones keep moving bottom down. The last '#' of a
// row is enough to find right: "#..#.." gives 3.
RowSpan SpanOf(const SourceGlyph& glyph) {
  RowSpan span;
  for (int r = 0; r < static_cast<int>(glyph.rows.size()); ++r) {
    const auto& row = glyph.rows[r];
    const size_t last = row.rfind('#');
    if (last == std::string::npos) continue;
    if (span.top < 0) span.top = r;
    span.bottom = r;
    span.right = std::max(span.right, static_cast<int>(last));
  }
  return span;
}

bool IsSmallForm(int code) {
  return (code >= kSmallPunctuationFirst && code <= kSmallPunctuationLast) ||
         (code >= kSmallDigitFirst && code <= kSmallDigitLast) || code == kSmallX ||
         code == kSmallY;
}

int FixedAdvanceOf(int code) {
  if (std::find(kHairCodes.begin(), kHairCodes.end(), code) != kHairCodes.end()) return 1;
  if (code == kBulletCode) return kBulletAdvance;
  return kFixedAdvance;
}

// Holds references to the source and the error list, so both must outlive it. Glyph pointers
// passed between the methods point into source_.glyphs, which stays unchanged during a run.
class Checker {
 public:
  Checker(const GlyphSource& source, FontKind kind, std::vector<std::string>& errors)
      : source_(source), kind_(kind), errors_(errors) {}

  std::optional<BuiltFont> Run() {
    // The caller's list may already hold messages, from parsing for instance, so only growth
    // during this run counts as a failure.
    const size_t errors_before = errors_.size();
    const int first = kind_ == FontKind::kBgi8x8 ? 0 : kFirstCode;
    const int count = kind_ == FontKind::kBgi8x8 ? 256 : kGlyphCount;

    if (source_.placeholder) CheckPlaceholder(*source_.placeholder);
    std::map<int, const SourceGlyph*> by_code;
    for (const auto& glyph : source_.glyphs) {
      // Only the lower bound needs a test: the parser reads codes from two hexadecimal digits, so
      // 255 is the highest, and it is also the last code of both table layouts (32 + 224 - 1).
      if (glyph.code < first) {
        Error(glyph.line, CodeName(glyph.code) + " lies outside this font's codes");
        continue;
      }
      // The header must name the code page's character even where the font draws something else
      // there. A small digit at C8h is still headed by the character that code page 852 has at
      // C8h.
      const char32_t expected = codepage::Cp852ToUnicode(static_cast<uint8_t>(glyph.code));
      if (glyph.character != expected) {
        std::string message = "the header names a character that is not " + CodeName(glyph.code);
        Error(glyph.line, message);
      }
      // The first definition of a code wins. A duplicate is reported with the line of the first
      // and gets no further checks.
      const auto [it, inserted] = by_code.emplace(glyph.code, &glyph);
      if (!inserted) {
        Error(glyph.line, CodeName(glyph.code) + " is already defined at line " +
                              std::to_string(it->second->line));
        continue;
      }
      if (glyph.uses_placeholder) {
        if (!source_.placeholder) Error(glyph.line, "no placeholder is defined in this file");
      } else {
        CheckShape(glyph);
      }
      CheckFontRules(glyph);
    }
    for (int code = first; code < first + count; ++code) {
      if (!by_code.count(code)) Error(0, "no glyph for " + CodeName(code));
    }
    CheckRequiredDesigns(by_code);
    // The checks also run on a source with parse errors, so one pass reports as much as possible,
    // but such a source is never packed. Past this point every code has an entry and every grid
    // fits its record, which Pack relies on.
    if (errors_.size() != errors_before || !source_.parsed_cleanly) return std::nullopt;
    return Pack(by_code, first, count);
  }

 private:
  void Error(int line, const std::string& message) {
    errors_.push_back(Diagnostic(source_.file_name, line, message));
  }

  // The first row stands for all: the parser drops rows of a different length and does not store a
  // glyph without rows, so front() exists.
  int Width(const SourceGlyph& glyph) const { return static_cast<int>(glyph.rows.front().size()); }

  // Limits every stored glyph shares.
  void CheckShape(const SourceGlyph& glyph) {
    const int rows = static_cast<int>(glyph.rows.size());
    if (kind_ == FontKind::kBgi8x8) {
      if (rows != kBgiSize || Width(glyph) != kBgiSize) {
        Error(glyph.line, "an 8 x 8 glyph needs 8 rows of 8 columns, not " +
                              std::to_string(rows) + " of " + std::to_string(Width(glyph)));
      }
      return;
    }
    if (rows > kMaxRows) {
      Error(glyph.line, std::to_string(rows) + " rows, at most " + std::to_string(kMaxRows) +
                            " fit a glyph");
    }
    if (Width(glyph) > kMaxWidth) {
      Error(glyph.line, std::to_string(Width(glyph)) + " columns, at most " +
                            std::to_string(kMaxWidth) + " fit a glyph");
    }
    // The placeholder carries a negative code and is exempt from the 13-row cell. The upper bound
    // keeps a glyph of more than 17 rows from being reported twice.
    if (glyph.code >= 0 && rows > kCellRows && rows <= kMaxRows) {
      Error(glyph.line, std::to_string(rows) + " rows: a designed glyph keeps within the " +
                            std::to_string(kCellRows) + "-row text cell");
    }
  }

  void CheckPlaceholder(const SourceGlyph& glyph) {
    CheckShape(glyph);
    if (kind_ == FontKind::kProportional &&
        (Width(glyph) != kPlaceholderWidth ||
         static_cast<int>(glyph.rows.size()) != kPlaceholderRows)) {
      Error(glyph.line, "the placeholder must be " + std::to_string(kPlaceholderWidth) + " x " +
                            std::to_string(kPlaceholderRows));
    }
  }

  // The width and height a code shows, whether its own grid or the placeholder's.
  const SourceGlyph* Shown(const SourceGlyph& glyph) const {
    if (!glyph.uses_placeholder) return &glyph;
    return source_.placeholder ? &*source_.placeholder : nullptr;
  }

  // Advances are checked on the shown grid, so a code that borrows the placeholder must suit its
  // width too. In font A a '0' set to the 16-wide placeholder fails, as it needs 6. Rules about
  // drawn pixels apply only to a glyph's own grid.
  void CheckFontRules(const SourceGlyph& glyph) {
    const SourceGlyph* shown = Shown(glyph);
    if (!shown || kind_ == FontKind::kBgi8x8) return;
    const int code = glyph.code;
    const int advance = Width(*shown);

    if (kind_ == FontKind::kProportional) {
      // 0 means that the code has no prescribed advance in font A.
      int wanted = 0;
      if (code == ' ') wanted = 4;
      if (code >= '0' && code <= '9') wanted = 6;
      if (code == 'A') wanted = 7;
      if (code == 'M') wanted = 9;
      if (code == 'i') wanted = 2;
      if (wanted != 0 && advance != wanted) {
        Error(glyph.line, CodeName(code) + " needs advance " + std::to_string(wanted) +
                              ", the grid is " + std::to_string(advance) + " wide");
      }
    } else {
      const int wanted = FixedAdvanceOf(code);
      if (advance != wanted) {
        Error(glyph.line, "fixed pitch: " + CodeName(code) + " needs advance " +
                              std::to_string(wanted) + ", the grid is " +
                              std::to_string(advance) + " wide");
      }
      if (IsSmallForm(code) && !glyph.uses_placeholder) {
        const RowSpan span = SpanOf(glyph);
        if (static_cast<int>(glyph.rows.size()) != kSmallFormRows) {
          Error(glyph.line, "the small form at " + CodeName(code) + " needs exactly " +
                                std::to_string(kSmallFormRows) + " rows");
        }
        // Columns count from 0, so the pixels may use columns 0..3 of the 6-wide grid.
        if (span.right >= kSmallFormColumns) {
          Error(glyph.line, "the small form at " + CodeName(code) + " must leave column " +
                                std::to_string(kSmallFormColumns) + " and beyond blank");
        }
      }
    }

    if (glyph.uses_placeholder) return;
    const RowSpan span = SpanOf(glyph);
    if (code >= 'A' && code <= 'Z') {
      // For letters other than Q both limits are 10, so the bottom row must be exactly 10. Q may
      // end anywhere in 10..12 to make room for its tail.
      const int bottom_limit = code == 'Q' ? kDescenderRow : kBaselineRow;
      if (span.top != kCapitalTop || span.bottom < kBaselineRow || span.bottom > bottom_limit) {
        Error(glyph.line, "capital " + CodeName(code) + " must occupy rows " +
                              std::to_string(kCapitalTop) + ".." + std::to_string(kBaselineRow));
      }
    }
    if (code == 'g' || code == 'j' || code == 'p' || code == 'q' || code == 'y') {
      if (span.bottom != kDescenderRow) {
        Error(glyph.line, "the descender of " + CodeName(code) + " must reach row " +
                              std::to_string(kDescenderRow));
      }
    }
  }

  void RequireDesigned(const std::map<int, const SourceGlyph*>& by_code, int code,
                       const char* why) {
    // A code without an entry is passed over here because Run has already reported it as missing.
    const auto it = by_code.find(code);
    if (it != by_code.end() && it->second->uses_placeholder) {
      Error(it->second->line, CodeName(code) + " must be designed (" + why + ")");
    }
  }

  void CheckRequiredDesigns(const std::map<int, const SourceGlyph*>& by_code) {
    // The space, 20h, is left out and may use the placeholder as far as this rule goes. The ASCII
    // and Polish rules hold for all three fonts, the ones below for the fixed pitch font only.
    for (int code = 0x21; code <= 0x7E; ++code) RequireDesigned(by_code, code, "printable ASCII");
    for (uint8_t code : kPolishLetters) RequireDesigned(by_code, code, "a Polish letter");
    if (kind_ == FontKind::kFixedPitch) {
      for (int code = kSmallPunctuationFirst; code <= kSmallPunctuationLast; ++code) {
        RequireDesigned(by_code, code, "a small form");
      }
      for (int code = kSmallDigitFirst; code <= kSmallDigitLast; ++code) {
        RequireDesigned(by_code, code, "a small digit");
      }
      for (int code : {kPi, kDivide, kSmallX, kSmallY, kBulletCode}) {
        RequireDesigned(by_code, code, "a calculator sign");
      }
    }
  }

  // Must run only after all checks have passed: at() would throw for a missing code, and the rows
  // are written without a bounds check.
  BuiltFont Pack(const std::map<int, const SourceGlyph*>& by_code, int first, int count) const {
    BuiltFont font;
    font.designed.assign(count, false);
    if (kind_ == FontKind::kBgi8x8) {
      font.table.assign(kBgiBytes, 0);
      for (int code = first; code < first + count; ++code) {
        const SourceGlyph* glyph = Shown(*by_code.at(code));
        font.designed[code - first] = !by_code.at(code)->uses_placeholder;
        for (int r = 0; r < kBgiSize; ++r) {
          uint8_t bits = 0;
          for (int c = 0; c < kBgiSize; ++c) {
            // The leftmost column goes to the highest bit, the reverse of the text fonts below:
            // "#.....#." gives 82h.
            if (glyph->rows[r][c] == '#') bits |= static_cast<uint8_t>(0x80 >> c);
          }
          font.table[code * kBgiSize + r] = bits;
        }
      }
      return font;
    }
    font.table.assign(kFontBytes, 0);
    for (int code = first; code < first + count; ++code) {
      const SourceGlyph* glyph = Shown(*by_code.at(code));
      font.designed[code - first] = !by_code.at(code)->uses_placeholder;
      // Records follow each other from kFirstCode: 'A' (65) starts at (65 - 32) * 36 = 1188. Rows
      // that a glyph does not have stay zero from the assign above.
      uint8_t* out = &font.table[(code - first) * kGlyphBytes];
      // The advance is stored less one, so a width of 16 becomes 15. DoubleStrike depends on this
      // form.
      out[0] = static_cast<uint8_t>(Width(*glyph) - 1);
      out[1] = static_cast<uint8_t>(glyph->rows.size());
      for (size_t r = 0; r < glyph->rows.size(); ++r) {
        uint16_t bits = 0;
        for (size_t c = 0; c < glyph->rows[r].size(); ++c) {
          // Column 0 goes to bit 0, so "#..#" gives 9. The 16 bits are then stored low byte first.
          if (glyph->rows[r][c] == '#') bits |= static_cast<uint16_t>(1u << c);
        }
        out[2 + 2 * r] = static_cast<uint8_t>(bits & 0xFF);
        out[3 + 2 * r] = static_cast<uint8_t>(bits >> 8);
      }
    }
    return font;
  }

  const GlyphSource& source_;
  FontKind kind_;
  std::vector<std::string>& errors_;
};

}  // namespace

std::optional<BuiltFont> BuildFont(const GlyphSource& source, FontKind kind,
                                   std::vector<std::string>& errors) {
  return Checker(source, kind, errors).Run();
}

// Expects a table as Pack writes it for the text fonts, with row counts of at most 17; a larger
// count would reach past the 36-byte record.
std::vector<uint8_t> DoubleStrike(const std::vector<uint8_t>& font_a) {
  std::vector<uint8_t> font_b(font_a.size(), 0);
  for (size_t g = 0; g + kGlyphBytes <= font_a.size(); g += kGlyphBytes) {
    const uint8_t* in = &font_a[g];
    uint8_t* out = &font_b[g];
    // Byte 0 holds the advance less one, hence the cap of 15: a stored 5 (6 wide) becomes 6, while
    // 15 stays 15.
    out[0] = static_cast<uint8_t>(std::min(in[0] + 1, kMaxWidth - 1));
    out[1] = in[1];
    for (int r = 0; r < in[1]; ++r) {
      const unsigned bits = in[2 + 2 * r] | (in[3 + 2 * r] << 8);
      // Bit 0 is the leftmost column, so a left shift moves pixels to the right: 09h | 12h = 1Bh,
      // "#..#" to "##.##". The mask drops the copy of a pixel in column 15.
      const unsigned doubled = (bits | (bits << 1)) & 0xFFFFu;
      out[2 + 2 * r] = static_cast<uint8_t>(doubled & 0xFF);
      out[3 + 2 * r] = static_cast<uint8_t>(doubled >> 8);
    }
  }
  return font_b;
}

}  // namespace fontgen
