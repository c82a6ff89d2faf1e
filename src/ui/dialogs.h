#pragma once
// The ready-made dialogs every tool uses: the message box (lines of markup text or a picture
// over a row of buttons), the error box, the vertical pop-up menu and the menu read from a list
// file, the one-line text entry field with Polish-letter input, the number entry built on it,
// and the plain white field. Each runs its own event loop and returns when the user has
// decided; all strings are code page 852. (PictureSize, which sizes picture boxes, is in
// ui/pictures.h.)

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// --- Standard texts ------------------------------------------------------------------------

enum class StandardText : uint8_t {
  kErrorTitle,     // "Błąd"
  kFileError,      // "Błąd pliku:"
  kFileOpenError,  // "Błąd otwarcia pliku:"
  kNoMemory,       // "Brak pamięci"
  kEscHint,        // "~Esc Wyjście"
  kOk,             // "OK"
  kOkHot,          // "~OK"
  kCancel,         // "Anuluj"
  kClose,          // "Zamknij"
  kCloseHot,       // "~Zamknij"
  kSet,            // "Ustaw"
  kExit,           // "Wyjście"
  kHelp,           // "Pomoc"
  kYes,            // "Tak"
  kNo,             // "Nie"
  kInformation,    // "Informacja"
  kWarning,        // "Uwaga"
};

// The text in code page 852; the string lives as long as the program.
const char* DialogText(StandardText text);

// The standard button lists: ["OK"] and ["Tak", "Nie"].
std::span<const char* const> OkButtons();
std::span<const char* const> YesNoButtons();

// --- Message boxes -------------------------------------------------------------------------

// MessageBoxEx flags: bit 0 places the box at the pointer (else centred); the high byte is the
// button that has the focus at first (0 means button 1).
inline constexpr uint16_t kBoxAtPointer = 0x0001;
constexpr uint16_t BoxFocus(int button) { return static_cast<uint16_t>((button & 0xFF) << 8); }

// Layout of a message box.
inline constexpr int kBoxLineHeight = 15;
inline constexpr int kBoxMinButtonWidth = 50;

// The most buttons a box holds (one control table).
inline constexpr int kBoxMaxButtons = 27;

// A box titled `title` with the lines 0..last_line of `lines` (markup text; nil entries are
// empty lines; a line holding a path, ":\" or ".\", is drawn as it stands) or, when `picture`
// is not nil, that picture file instead of the lines, over the buttons 0..last_button of
// `buttons`. The indices are limited to what the spans hold (and to 27 buttons). Returns the
// number of the chosen button (1..27), 0 for Esc, the close box or a window that could not be
// opened. The tick and idle hooks are suspended while the box is open.
uint8_t MessageBoxEx(uint16_t flags, const char* title, std::span<const char* const> lines,
                     int last_line, std::span<const char* const> buttons, int last_button,
                     const char* picture);

// MessageBoxEx with the single button "OK" and no picture.
uint8_t MessageBox(uint16_t flags, const char* title, std::span<const char* const> lines,
                   int last_line);

// The box titled "Błąd" with the lines `message` and `file_name` in lower case (the caller's
// string is not changed).
void ErrorBox(const char* message, const char* file_name);

// --- Pop-up menus --------------------------------------------------------------------------

// PopupMenu mode bits.
inline constexpr uint8_t kMenuTitled = 0x01;   // a window with title (else an untitled frame)
inline constexpr uint8_t kMenuAtPoint = 0x02;  // at (x, y) (else at the pointer)

inline constexpr int kMenuMaxItems = 21;
inline constexpr int kMenuRowHeight = 20;

// A vertical menu of items 0..count-1 of `items` (at most 21 are used, with ErrorBeep when
// there are more; at most the span's size). Item marks by the first character:
//   "-"  the separator (one per menu; the last counts): a row with two lines, not an item
//   "*", "&", "^"  a red, green, blue ball before the text; "$" a folder
//   "#"  a line-style sample: second character "G" thick, third C solid, K dotted, O centre,
//        P dashed, M the pattern 5555h
//   "@"  a colour sample of the colour whose decimal number follows
// A text ending with ">" shows a submenu triangle instead. Returns the number of the chosen
// item counted without the separator (1..visible items), 0 when cancelled.
uint8_t PopupMenu(uint8_t mode, int16_t x, int16_t y, const char* title,
                  std::span<const char* const> items, int count);

// An untitled menu at the pointer over the items 0..last_index.
uint8_t PopupChoice(std::span<const char* const> items, int last_index);

// Longest menu-file line kept.
inline constexpr int kMenuLineLength = 120;

// A menu read from the list file `file` (one item per line, "-" the separator; a line
// "caption|value" shows the caption). Returns the chosen item as PopupMenu does; `text`
// receives the chosen line's caption and `value` its value (empty when cancelled or without a
// "|"); either may be nil. When `value` is nil a line is shown whole. When the file cannot be
// read: ErrorBox ("Błąd otwarcia pliku:", file) and 0.
uint8_t MenuFromFile(uint8_t mode, int16_t x, int16_t y, const char* title, const char* file,
                     std::string* text, std::string* value);
// The same, untitled at the pointer, without text or value.
uint8_t MenuFromFile(const char* file);

// --- Entry fields --------------------------------------------------------------------------

inline constexpr int kEntryMaxLength = 80;
inline constexpr int kEntryFieldHeight = 14;

// Edits one line of text in a white field of `width` x 14 at viewport position (x, y). The
// initial text (transformed by `rule`, TransformText of ui/text_convert.h) shows selected; the
// first typed key replaces it. Keys: 32..126 and the Polish letters; Alt+A, C, E, L, N, O, S,
// X, Z type ą ć ę ł ń ó ś ź ż (capitals with Shift or Caps Lock); F10, F1..F9 the small digits
// 0..9; F11 the root sign; Backspace, Left and Delete remove the last character. Enter or a
// mouse press ends with the edited text, Esc with the initial one; the rule is applied again.
void EditLine(std::string& result, int x, int y, int width, std::string_view initial,
              uint16_t rule);

// Edits the decimal text of `value` until the field is empty (0) or holds an integer.
int16_t EditNumber(int x, int y, int width, int16_t value);

// Draws `text`, cut to `width`, in a white entry field at (x, y).
void ShowField(int x, int y, int width, std::string_view text);
