// Link parsing of text-page lines.

#include "help/help_link.h"

#include <algorithm>
#include <string>

#include "ui/text.h"

namespace {

struct Marker {
  std::string_view text;
  LinkKind kind;
};
// In the order in which they are looked for.
constexpr Marker kMarkers[] = {
    {"$bin", LinkKind::kPicture},
    {"$hyp", LinkKind::kPage},
    {"$men", LinkKind::kMenu},
};
constexpr size_t kMarkerLength = 4;
constexpr char kClosing = '\'';
// What the link leaves in the text: room for its icon.
constexpr std::string_view kIconRoom = "  ";

template <size_t N>
void CopyText(std::string_view text, std::array<char, N>& out) {
  const size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), n, out.begin());
  out[n] = '\0';
}

}  // namespace

void ParseHelpLine(std::string_view line, PageSlot& slot) {
  slot = PageSlot{};
  if (line.size() > static_cast<size_t>(kPageLineReadLength))
    line = line.substr(0, kPageLineReadLength);

  std::string text(line);
  for (const Marker& marker : kMarkers) {
    const size_t at = line.find(marker.text);
    if (at == std::string_view::npos) continue;
    // The target follows the marker and one opening character, up to the next apostrophe.
    const size_t target_start = std::min(at + kMarkerLength + 1, line.size());
    size_t target_end = line.find(kClosing, target_start);
    const size_t span_end = target_end == std::string_view::npos ? line.size() : target_end + 1;
    if (target_end == std::string_view::npos) target_end = line.size();
    const std::string_view target = line.substr(target_start, target_end - target_start);

    slot.link.kind = marker.kind;
    CopyText(target, slot.link.target);
    const size_t column = StripMarkup(line.substr(0, at)).size() + 1;
    slot.link.column = static_cast<uint8_t>(std::min<size_t>(column, 255));
    text = std::string(line.substr(0, at)) + std::string(kIconRoom) +
           std::string(line.substr(span_end));
    break;
  }
  for (char& c : text) {
    if (static_cast<uint8_t>(c) < 32) c = ' ';
  }
  CopyText(text, slot.text);
}
