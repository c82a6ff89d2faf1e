#pragma once
// The hypertext help viewer. A help document is a file on disk, shown in a window of its own
// according to its extension: ".bin" a picture page, ".hyp" and ".txt" a text page whose lines
// may link to further documents, ".men" a menu whose items open further documents. Every tool
// opens a help topic with one call, OpenHelpDocument. Each window is modal: it returns when it
// is closed, and the page that opened it is active again.
//
// Standard documents live in "SYSDIR\" of the program directory: "DialHelp.bin" (how to use a
// dialog), the right-button menus "Dial.men" and "DialBig.men" and the print menus
// "PrnHyp.men", "PrnHyp2.men" and "PrnBin.men". The "Co to jest?" pictures are "ewt0.bin" ..
// "ewt2.bin" in "WERTOLAN\". Paths are DOS paths in code page 852.

#include <cstdint>
#include <string>
#include <string_view>

// OpenHelpDocument calls in progress. A call made while 8 are in progress only beeps.
extern uint8_t HelpDepth;
inline constexpr int kHelpMaxDepth = 8;

// Documents being shown at once, however they were opened (OpenHelpDocument, a link, a menu
// item). Links and menus nest without counting in HelpDepth, so a page that links to itself
// could otherwise open windows until memory, the save files or the DOS file handles ran out:
// every text page keeps its file open, and a program has 15 handles besides the standard five.
// A document asked for while 12 are shown only beeps.
extern uint8_t HelpNesting;
inline constexpr int kHelpMaxNesting = 12;

// Wished height of a text page's window for a link target (18 lines).
inline constexpr int16_t kLinkPageHeight = 260;

// Document kinds by extension, compared exactly (".BIN" is not ".bin").
enum class DocumentKind : uint8_t {
  kUnknown = 0,    // "Błąd pliku:", then shown as a text page
  kPicture = 1,    // ".bin"
  kHypertext = 2,  // ".hyp"
  kText = 3,       // ".txt"
  kMenu = 4,       // ".men"
};

// A path split as DOS does: the directory with its final "\" (or the drive "C:"), the name
// and the extension from the last "." of the name, dot included.
struct DocumentPath {
  std::string directory;
  std::string name;
  std::string extension;
};
DocumentPath SplitDocumentPath(std::string_view path);
DocumentKind DocumentKindOf(std::string_view path);

// The help-topic call. (x, y) is the window's top-left corner, 32767 for both centres it;
// `height` is the wished height in pixels of a text page's window (0: 19 lines); `title` goes
// in the title bar; `path` is the full file name.
void OpenHelpDocument(int16_t x, int16_t y, int16_t height, const char* title, const char* path);

// Shows one document by the kind of its extension, without counting in HelpDepth (links and
// menu items come here); refused with ErrorBeep when kHelpMaxNesting documents are shown.
void ShowDocument(int16_t x, int16_t y, int16_t height, const char* title, const char* path);

// A picture with the buttons "OK", print, dialog help and "Co to jest?" below it; a picture
// narrower than 118 pixels gets no buttons and a window of exactly its size. The tick and idle
// hooks stand still while it is open.
void PicturePage(int16_t x, int16_t y, const char* title, const char* path);
inline constexpr int kPictureButtonsMinWidth = 118;

// A text page: (height - 26) div 13 visible lines (5..27; 19 for height 0), scrolled by its
// scroll bar, PgUp, PgDn, Home, End and the page buttons when the file has more lines than
// that; links open their documents from the page's own directory. Plain call (the plotter's
// function help): not counted in HelpDepth.
void TextPage(int16_t x, int16_t y, int16_t height, const char* title, const char* path);

// A menu read from `path` at the pointer; the chosen item's value names a document in the
// menu's directory, shown with the item's text as its title.
void MenuDocument(int16_t x, int16_t y, int16_t height, const char* path);

// The "Co to jest?" picture: "ewtX.bin" in "WERTOLAN\", X a random digit 0..2, centred,
// titled "Informacja", through OpenHelpDocument.
void ShowWhatIsThis();

// The dialog help picture "DialHelp.bin" of the system directory in a message box titled
// "Informacja".
void ShowDialogHelp();
