// The desktop's help topics as installed: every document the five topics reach through links
// and menus exists, every line shows whole, and no page of the program directory is left
// unreachable.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_tools.h"
#include "help/help.h"
#include "help/help_link.h"
#include "ui/text.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
  const char* dir = std::getenv("WT_DATA_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path();
}

// The lines of a code page 852 text file with CR LF line ends.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A DOS name relative to the program directory as a host path of the installation tree.
fs::path HostOf(std::string dos_name) {
  std::replace(dos_name.begin(), dos_name.end(), '\\', '/');
  return DataDir() / dos_name;
}

// Widest line a text page shows whole.
constexpr size_t kVisibleCharacters = 60;
constexpr int kTextWidth = 362;
// Longest line a page file is read up to.
constexpr size_t kReadLength = 140;

TEST(DesktopTopics, EveryDocumentTheTopicsReachExistsAndEveryLineShowsWhole) {
  ASSERT_FALSE(DataDir().empty());
  std::vector<std::string> pending;
  for (const HelpTopic& topic : DesktopHelpTopics()) pending.emplace_back(topic.file);
  ASSERT_EQ(pending.size(), 5u);
  std::set<std::string> seen;
  int links = 0;
  int pictures = 0;
  int menus = 0;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    const fs::path path = HostOf(name);
    ASSERT_TRUE(fs::is_regular_file(path)) << name;
    switch (DocumentKindOf(name)) {
      case DocumentKind::kPicture:
        ++pictures;
        break;
      case DocumentKind::kHypertext:
      case DocumentKind::kText: {
        int n = 0;
        for (const std::string& line : Lines(path)) {
          ++n;
          SCOPED_TRACE(name + ":" + std::to_string(n));
          EXPECT_LE(line.size(), kReadLength);
          PageSlot slot;
          ParseHelpLine(line, slot);
          const std::string shown = slot.text.data();
          EXPECT_LE(StripMarkup(shown).size(), kVisibleCharacters) << shown;
          EXPECT_LE(MarkupWidth(kStyleFixed, shown), kTextWidth) << shown;
          if (slot.link.kind != LinkKind::kNone) {
            ++links;
            const std::string target = slot.link.target.data();
            EXPECT_LT(target.size(), static_cast<size_t>(kLinkTargetLength)) << "not cut";
            pending.push_back(target);
          }
        }
        break;
      }
      case DocumentKind::kMenu: {
        ++menus;
        const std::vector<std::string> items = Lines(path);
        EXPECT_LE(items.size(), 21u + 1u) << name;  // 21 items and the separator
        for (const std::string& item : items) {
          if (item == "-") continue;
          const size_t bar = item.find('|');
          ASSERT_NE(bar, std::string::npos) << name << ": " << item;
          pending.push_back(item.substr(bar + 1));
        }
        break;
      }
      case DocumentKind::kUnknown:
        ADD_FAILURE() << name << " has no document extension";
        break;
    }
  }
  // The topics use every kind of document and link the viewer knows.
  EXPECT_GT(links, 10);
  EXPECT_GE(pictures, 2);
  EXPECT_GE(menus, 1);

  // Every page of the program directory is reachable from the topics.
  for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
    const std::string file = entry.path().filename().string();
    const DocumentKind kind = DocumentKindOf(file);
    if (kind == DocumentKind::kHypertext || kind == DocumentKind::kText || kind == DocumentKind::kMenu) {
      EXPECT_TRUE(seen.count(file) == 1) << file << " is not reachable from the topics";
    }
  }
}

}  // namespace
