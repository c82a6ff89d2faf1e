#pragma once
// What a text page shows: its file, the PageStore of its visible lines and the top line, with
// the scrolling and paging rules. Drawing and events are the window's (text_page.cpp).

#include <cstddef>
#include <cstdint>

#include "help/help_link.h"
#include "ui/line_file.h"

// Visible lines of a text page for a wished window height: (height - 26) div 13, at least 5
// and at most 27; 19 for height 0.
int PageVisibleLines(int height);
inline constexpr int kPageMinLines = 5;
inline constexpr int kPageMaxLines = 27;
inline constexpr int kPageDefaultLines = 19;

// Memory a page of n lines needs: the store is taken only when the largest free block of the
// program heap exceeds this.
constexpr size_t PageStoreBytes(int n) { return 8 + 153 * static_cast<size_t>(n); }

class HelpTextView {
 public:
  enum class OpenResult { kOk, kFileError, kNoMemory };

  HelpTextView() = default;
  ~HelpTextView() { Close(); }
  HelpTextView(const HelpTextView&) = delete;
  HelpTextView& operator=(const HelpTextView&) = delete;

  // Opens the page file, takes the store for `visible_lines` slots (5..27) and fills them
  // from line 1.
  OpenResult Open(const char* path, int visible_lines);
  // Gives back the store and closes the file.
  void Close();

  int visible_lines() const { return lines_; }
  int line_count() const { return file_.LineCount(); }
  // More lines than fit: the page scrolls.
  bool scrollable() const { return line_count() > lines_; }
  // The last top line the page scrolls to (1 when it does not scroll).
  int last_top() const { return scrollable() ? line_count() - lines_ + 1 : 1; }
  int top() const { return top_; }

  // Moves to `top`, limited to 1 .. last_top. One line down or up shifts the slots and reads
  // the one new line; any other move re-reads them all. False when the top did not change.
  bool SetTop(int top);
  // Page down keeps the last line of the old page visible; page up the first.
  bool PageDown() { return SetTop(top_ + lines_ - 1); }
  bool PageUp() { return SetTop(top_ - lines_ + 1); }
  bool Home() { return SetTop(1); }
  bool End() { return SetTop(last_top()); }
  // Shows the lines from `top` on without limiting it (printing walks whole pages; lines past
  // the end are empty).
  void ShowFrom(int top);

  // Slot i, 1..visible_lines.
  const PageSlot& slot(int i) const { return slots_[i - 1]; }

 private:
  void Fill(int index, int line);  // slot index (0-based) from file line `line`

  LineFile file_;
  PageSlot* slots_ = nullptr;  // on the program heap
  int lines_ = 0;
  int top_ = 1;
};
