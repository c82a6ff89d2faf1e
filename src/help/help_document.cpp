// Opening help documents: the kind by extension, the nesting limits, menu documents and the two
// standard aids (the "Co to jest?" picture and the dialog help picture).

#include <span>
#include <string>

#include "help/help.h"
#include "help/page_common.h"
#include "ui/dialogs.h"
#include "ui/paths.h"
#include "ui/timing.h"
#include "ui/windows.h"

// Raised and lowered only by OpenHelpDocument. A link or menu item opened from a page goes to
// ShowDocument and leaves this count alone.
uint8_t HelpDepth = 0;
uint8_t HelpNesting = 0;

namespace {

constexpr const char* kWhatIsThisDirectory = "WERTOLAN\\";
constexpr int kWhatIsThisPictures = 3;  // ewt0.bin .. ewt2.bin

// A small linear congruential generator, seeded from the timer the first time it is used.
uint32_t g_random_seed = 0;
// A flag of its own is needed because zero is also a valid seed, so the seed's value cannot show
// whether seeding has happened.
bool g_random_seeded = false;

int RandomBelow(int range) {
  if (!g_random_seeded) {
    g_random_seed = Ticks();
    g_random_seeded = true;
  }
  // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
  g_random_seed = g_random_seed * 134775813u + 1u;
  // The high half of the 64-bit product scales the state to 0..range-1 without a division. With
  // range 3, a state of 80000000h gives 180000000h, and the shift leaves 1. The state must be
  // widened before the multiplication or the high half would be lost.
  return static_cast<int>((static_cast<uint64_t>(g_random_seed) * static_cast<uint32_t>(range)) >>
                          32);
}

// Counts one document shown for as long as it is open.
class NestingLevel {
 public:
  NestingLevel() { ++HelpNesting; }
  ~NestingLevel() { --HelpNesting; }
  // A copy would lower HelpNesting a second time for a single raise.
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
};

}  // namespace

DocumentPath SplitDocumentPath(std::string_view path) {
  DocumentPath parts;
  // Splits at the last backslash or colon: "C:a.b.txt" gives "C:", "a.b" and ".txt".
  const size_t slash = path.find_last_of("\\:");
  const size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  parts.directory = std::string(path.substr(0, name_start));
  const std::string_view file = path.substr(name_start);
  // Searching only the name keeps a dot in a directory from being taken for an extension.
  const size_t dot = file.rfind('.');
  // Without a dot the count is npos, so the whole name is kept and the extension stays empty.
  parts.name = std::string(file.substr(0, dot));
  if (dot != std::string_view::npos) parts.extension = std::string(file.substr(dot));
  return parts;
}

DocumentKind DocumentKindOf(std::string_view path) {
  const std::string extension = SplitDocumentPath(path).extension;
  if (extension == ".bin") return DocumentKind::kPicture;
  if (extension == ".hyp") return DocumentKind::kHypertext;
  if (extension == ".txt") return DocumentKind::kText;
  if (extension == ".men") return DocumentKind::kMenu;
  return DocumentKind::kUnknown;
}

void OpenHelpDocument(int16_t x, int16_t y, int16_t height, const char* title, const char* path) {
  ++HelpDepth;
  // The count already includes this call: the eighth nested call sees 8 and runs, the ninth sees 9
  // and beeps. Both branches reach the decrement.
  if (HelpDepth > kHelpMaxDepth) {
    ErrorBeep();
  } else {
    ShowDocument(x, y, height, title, path);
  }
  --HelpDepth;
}

void ShowDocument(int16_t x, int16_t y, int16_t height, const char* title, const char* path) {
  // Tested before the level is counted, so a refused document leaves HelpNesting unchanged.
  if (HelpNesting >= kHelpMaxNesting) {
    ErrorBeep();
    return;
  }
  NestingLevel level;
  // The caller's strings may be a path builder's buffer, which the pages reuse.
  const std::string own_title = title != nullptr ? title : "";
  const std::string own_path = path != nullptr ? path : "";
  switch (DocumentKindOf(own_path)) {
    case DocumentKind::kPicture:
      PicturePage(x, y, own_title.c_str(), own_path.c_str());
      break;
    case DocumentKind::kHypertext:
    case DocumentKind::kText:
      TextPage(x, y, height, own_title.c_str(), own_path.c_str());
      break;
    case DocumentKind::kMenu:
      MenuDocument(x, y, height, own_path.c_str());
      break;
    case DocumentKind::kUnknown:
      ErrorBox(DialogText(StandardText::kFileError), own_path.c_str());
      TextPage(x, y, height, own_title.c_str(), own_path.c_str());
      break;
  }
}

void MenuDocument(int16_t x, int16_t y, int16_t height, const char* path) {
  const std::string own_path = path != nullptr ? path : "";
  std::string text;
  std::string value;
  if (MenuFromFile(0, 0, 0, nullptr, own_path.c_str(), &text, &value) == 0) return;
  // The directory keeps its final separator, so the item's value can be appended directly.
  const std::string target = SplitDocumentPath(own_path).directory + value;
  // When ShowDocument opened this menu, its level is still held here, so the menu and the chosen
  // document count as two.
  ShowDocument(x, y, height, text.c_str(), target.c_str());
}

void ShowWhatIsThis() {
  std::string name = "ewt0.bin";
  // Index 3 is the digit in "ewt0.bin"; one character is enough for up to ten pictures.
  name[3] = static_cast<char>('0' + RandomBelow(kWhatIsThisPictures));
  const std::string path = ExeSubPath(kWhatIsThisDirectory, name.c_str());
  OpenHelpDocument(kCentred, kCentred, 0, DialogText(StandardText::kInformation), path.c_str());
}

void ShowDialogHelp() {
  const std::string picture = SystemDocument(kDialogHelpFile);
  static const char* const kNoLines[] = {""};
  MessageBoxEx(0, DialogText(StandardText::kInformation), kNoLines, 0, OkButtons(), 0,
               picture.c_str());
}
