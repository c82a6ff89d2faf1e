#pragma once
// The lines of a text page and their links. A line may hold one link: a marker of four
// characters, one opening character (by convention an apostrophe), the target file name and a
// closing apostrophe, for example  Zobacz $hyp'inny.hyp' teraz. The markers:
//   "$bin"  a picture page       "$hyp"  a text page (".hyp" or ".txt")     "$men"  a menu
// When a line holds several markers, the first of this list that occurs counts. The link is
// shown as an 11 x 11 icon over two blanks that replace it in the text.

#include <array>
#include <cstdint>
#include <string_view>

// Longest line read from a page file, and longest text kept for a visible line.
inline constexpr int kPageLineReadLength = 140;
inline constexpr int kPageSlotLength = 105;
// Longest link target kept (a longer one is cut).
inline constexpr int kLinkTargetLength = 31;

enum class LinkKind : uint8_t {
  kNone = 0,
  kPicture = 1,  // "$bin"
  kPage = 2,     // "$hyp"
  kMenu = 4,     // "$men"
};

struct HelpLink {
  LinkKind kind = LinkKind::kNone;
  // Column of the marker in the line's visible text (markup removed), counted from 1.
  uint8_t column = 0;
  std::array<char, kLinkTargetLength + 1> target{};  // zero-terminated, relative to the page
};

// One visible line of a page: the text as shown (link removed) and its link.
struct PageSlot {
  std::array<char, kPageSlotLength + 1> text{};  // zero-terminated, code page 852
  HelpLink link;
};

// Fills `slot` from one line of a page file: finds the link, replaces it by two blanks, turns
// characters below 32 (tabs) into blanks and cuts the text to 105 characters.
void ParseHelpLine(std::string_view line, PageSlot& slot);
