// The lines a text page shows and how it scrolls.

#include "help/text_view.h"

#include <algorithm>
#include <new>

#include "platform/dos/program_heap.h"

// Keeps the visible lines of an open file parsed in an array of slots, so that a scroll by one
// line parses just one new line. Open takes the array from the program heap and fills it through
// ShowFrom, SetTop moves it, and Close gives it back. FreeMem is given a size worked out from
// lines_, so lines_ must not change while slots_ is set.
int PageVisibleLines(int height) {
  if (height == 0) return kPageDefaultLines;
  return std::clamp((height - 26) / 13, kPageMinLines, kPageMaxLines);
}

HelpTextView::OpenResult HelpTextView::Open(const char* path, int visible_lines) {
  Close();
  if (!file_.Open(path)) return OpenResult::kFileError;
  const int n = std::clamp(visible_lines, kPageMinLines, kPageMaxLines);
  const size_t bytes = sizeof(PageSlot) * static_cast<size_t>(n);
  void* block = vpc::MaxAvail() > PageStoreBytes(n) ? vpc::GetMem(bytes) : nullptr;
  if (block == nullptr) {
    file_.Close();
    return OpenResult::kNoMemory;
  }
  slots_ = new (block) PageSlot[n];
  lines_ = n;
  ShowFrom(1);
  return OpenResult::kOk;
}

void HelpTextView::Close() {
  if (slots_ != nullptr) {
    vpc::FreeMem(slots_, sizeof(PageSlot) * static_cast<size_t>(lines_));
    slots_ = nullptr;
  }
  lines_ = 0;
  top_ = 1;
  file_.Close();
}

void HelpTextView::Fill(int index, int line) { ParseHelpLine(file_.Get(line), slots_[index]); }

void HelpTextView::ShowFrom(int top) {
  top_ = top;
  for (int i = 0; i < lines_; ++i) Fill(i, top_ + i);
}

bool HelpTextView::SetTop(int top) {
  top = std::clamp(top, 1, last_top());
  if (top == top_ || slots_ == nullptr) return false;
  if (top == top_ + 1) {
    std::move(slots_ + 1, slots_ + lines_, slots_);
    top_ = top;
    Fill(lines_ - 1, top_ + lines_ - 1);
  } else if (top == top_ - 1) {
    std::move_backward(slots_, slots_ + lines_ - 1, slots_ + lines_);
    top_ = top;
    Fill(0, top_);
  } else {
    ShowFrom(top);
  }
  return true;
}
