// The window stack: opening, showing, hiding and closing windows over their background files,
// and the window loop's end test.

#include "ui/windows.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/dos/dos_files.h"
#include "platform/dos/program_heap.h"
#include "platform/machine/current.h"
#include "platform/video/bgi.h"
#include "ui/area_files.h"
#include "ui/mouse.h"
#include "ui/paths.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/timing.h"
#include "ui/window_internal.h"

WindowRecord* TopWindow = nullptr;
int16_t WindowDepth = 1;
QuitRoutine QuitHandler = nullptr;
ExitRoutine ExitHook = nullptr;

namespace window_detail {
namespace {

// The menu item prefixes (folder picture, bullets, submenu mark) a title loses.
constexpr std::string_view kTitlePrefixes = "$*&^>";

std::string WindowFile(char kind, int16_t depth) {
  const std::string name = std::string("$") + kind + std::to_string(depth) + ".tmp";
  return TempPath(name.c_str());
}

}  // namespace

std::string BackgroundFile(const WindowRecord& window) { return WindowFile('D', window.depth); }
std::string ContentFile(const WindowRecord& window) { return WindowFile('G', window.depth); }

}  // namespace window_detail

namespace {

using window_detail::BackgroundFile;
using window_detail::ContentFile;
using window_detail::FullScreenViewport;

// The title as shown: markup removed, at most kMaxTitleLength characters, then the first of each
// menu prefix character removed.
std::string CleanTitle(const char* title) {
  std::string text = StripMarkup(title != nullptr ? title : "");
  if (text.size() > static_cast<size_t>(kMaxTitleLength)) text.resize(kMaxTitleLength);
  for (char prefix : window_detail::kTitlePrefixes) {
    const size_t at = text.find(prefix);
    if (at != std::string::npos) text.erase(at, 1);
  }
  return text;
}

char* HeapString(const std::string& text) {
  auto* copy = static_cast<char*>(vpc::GetMem(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void FreeRecord(WindowRecord* window) {
  if (window->title != nullptr) vpc::FreeMem(window->title, std::strlen(window->title) + 1);
  window->~WindowRecord();
  vpc::FreeMem(window, sizeof(WindowRecord));
}

void RefusedBeeps() {
  Beep(1300, 30);
  Beep(500, 20);
}

int16_t Centred(int screen_extent, int window_extent, int adjust) {
  return static_cast<int16_t>((screen_extent - window_extent) / 2 - adjust);
}

// Draws the frame of a window whose background is saved, and its kept content if it has one.
void Reappear(WindowRecord& window) {
  window_detail::DrawWindowFrame(window);
  if (window.content_saved) {
    const std::string content = ContentFile(window);
    RestoreAreaFromFile(0, 0, content.c_str());
    vpc::DosDelete(content);
    window.content_saved = false;
  }
}

// Puts back a window hidden a moment ago, before anything was drawn where it stood: its
// background file still holds what lies beneath, so nothing new has to be written (the
// temporary drive may be full).
void Unhide(WindowRecord& window, bool on_top) {
  const bool explode = window.explode;
  window.explode = false;
  window.background_saved = true;
  Reappear(window);
  window.explode = explode;
  if (!on_top) DeactivateTitle(window);
}

// Unhides the windows from `window` down to (not including) `stop`, the lowest first.
void UnhideDownTo(WindowRecord* window, const WindowRecord* stop) {
  if (window == stop) return;
  UnhideDownTo(window->next, stop);
  Unhide(*window, window == TopWindow);
}

}  // namespace

void ResetWindowStack() {
  TopWindow = nullptr;
  WindowDepth = 1;
}

bool ShowWindow(WindowRecord& window) {
  // A window on the screen already: saving "its" background now would capture the window itself.
  if (window.background_saved) return true;
  const int border = CurrentMetrics.border;
  const int title_h = CurrentMetrics.title_height;

  vpc::GetViewSettings(window.saved_viewport);
  vpc::GetFillSettings(window.saved_fill);
  vpc::GetFillPattern(window.saved_fill_pattern);
  vpc::GetTextSettings(window.saved_text);

  window.x2 = static_cast<int16_t>(window.x1 + window.w + 2 * border + 8);
  window.y2 = static_cast<int16_t>(window.y1 + window.h + title_h + 3 * border + 8);
  if (window.x2 > MaxX) {
    window.x1 = static_cast<int16_t>(MaxX - window.w - 2 * border - 8);
    window.x2 = MaxX;
  }
  if (window.y2 > WorkMaxY) {
    window.y1 = static_cast<int16_t>(WorkMaxY - 3 * border - title_h - window.h - 8);
    window.y2 = WorkMaxY;
  }

  FullScreenViewport(false);
  if (!SaveAreaToFile(window.x1, window.y1, window.x2, window.y2,
                      BackgroundFile(window).c_str())) {
    window_detail::RestoreViewport(window.saved_viewport);
    window.background_saved = false;
    return false;
  }
  window.background_saved = true;
  Reappear(window);
  return true;
}

bool OpenWindow(int16_t x, int16_t y, int16_t w, int16_t h, const char* title, bool explode) {
  WindowRecord* below = TopWindow;
  if (below != nullptr) DeactivateTitle(*below);

  void* memory = vpc::GetMem(sizeof(WindowRecord));
  if (memory == nullptr) {
    // Nothing drawn; the window below stays the active one and shows it again.
    if (below != nullptr) ActivateTitle(*below);
    return false;
  }
  auto* window = new (memory) WindowRecord;
  window->next = below;
  TopWindow = window;

  const int border = CurrentMetrics.border;
  const int title_h = CurrentMetrics.title_height;
  window->depth = WindowDepth;
  window->w = w;
  window->h = h;
  window->explode = explode;
  window->x1 = x == kCentred ? Centred(MaxX, w + 2 * border + 4, 1) : x;
  window->y1 = y == kCentred ? Centred(MaxY, h + 2 * border + title_h + 4, 2) : y;
  if (window->x1 < 0) window->x1 = 0;
  if (window->y1 < 0) window->y1 = 0;
  window->title = HeapString(CleanTitle(title));

  if (window->title != nullptr && ShowWindow(*window)) {
    ++WindowDepth;
    return true;
  }
  TopWindow = below;
  FreeRecord(window);
  if (below != nullptr) ActivateTitle(*below);
  RefusedBeeps();
  return false;
}

void CloseWindow() {
  WindowRecord* window = TopWindow;
  if (window == nullptr) return;  // the depth count stays right when nothing is open
  FullScreenViewport(false);
  const std::string background = BackgroundFile(*window);
  // A background file that vanished (or cannot be read) must not leave the window's image on
  // the screen: the desktop's pattern takes its place.
  if (window->background_saved &&
      !RestoreAreaFromFile(window->x1, window->y1, background.c_str())) {
    FillDesktopArea(window->x1, window->y1, window->x2, window->y2);
  }
  // Deleted also when the window was closed while hidden (the file outlives HideWindow), and
  // so is its content file: no stale "$D1.tmp" may refuse the next start.
  vpc::DosDelete(background);
  if (window->content_saved) vpc::DosDelete(ContentFile(*window));
  window_detail::RestoreText(window->saved_text);
  window_detail::RestoreFill(window->saved_fill, window->saved_fill_pattern);
  window_detail::RestoreViewport(window->saved_viewport);
  TopWindow = window->next;
  FreeRecord(window);
  if (TopWindow != nullptr) ActivateTitle(*TopWindow);
  --WindowDepth;
}

void CloseAllWindows() {
  while (TopWindow != nullptr) CloseWindow();
}

bool HideWindow(WindowRecord& window) {
  if (!window.background_saved) return false;  // not on the screen
  const int border = CurrentMetrics.border;
  const int title_h = CurrentMetrics.title_height;
  vpc::ViewPortType viewport;
  vpc::GetViewSettings(viewport);
  FullScreenViewport(false);
  const int left = window.x1 + border + 2;
  const int top = window.y1 + 2 * border + title_h + 2;
  const std::string content = ContentFile(window);
  if (!SaveAreaToFile(left, top, left + window.w - 1, top + window.h - 1, content.c_str())) {
    window_detail::RestoreViewport(viewport);
    return false;
  }
  window.content_saved = true;
  // The window vanishes; its background file stays for the next ShowWindow to overwrite.
  RestoreAreaFromFile(window.x1, window.y1, BackgroundFile(window).c_str());
  window.background_saved = false;
  window_detail::RestoreText(window.saved_text);
  window_detail::RestoreFill(window.saved_fill, window.saved_fill_pattern);
  window_detail::RestoreViewport(window.saved_viewport);
  return true;
}

bool HideAllWindows() {
  // Top down. A window that cannot be hidden (its content file cannot be written) brings back
  // the ones already hidden, so that every window stays on the screen and the caller, told so,
  // repaints nothing beneath them.
  for (WindowRecord* window = TopWindow; window != nullptr; window = window->next) {
    if (HideWindow(*window)) continue;
    if (window != TopWindow) UnhideDownTo(TopWindow, window);
    return false;
  }
  return true;
}

void ShowAllWindows() {
  // Bottom up: collect the stack first (it is singly linked from the top).
  int count = 0;
  for (WindowRecord* window = TopWindow; window != nullptr; window = window->next) ++count;
  for (int from_top = count - 1; from_top >= 0; --from_top) {
    WindowRecord* window = TopWindow;
    for (int i = 0; i < from_top; ++i) window = window->next;
    if (window->background_saved) continue;  // never hidden
    // Each title goes inactive before the next window is drawn over it.
    if (ShowWindow(*window) && window != TopWindow) DeactivateTitle(*window);
  }
}

WindowRectangle WindowRect(const WindowRecord& window) {
  return {window.x1, window.y1, window.w, window.h};
}

bool MouseIn(int x, int y, int w, int h) {
  const ScreenPoint p = MouseGetPos();
  return x <= p.x && p.x < x + w && y <= p.y && p.y < y + h;
}

bool PointIn(int x, int y, int w, int h, int px, int py) {
  px &= 0x7FFF;
  py &= 0x7FFF;
  return x <= px && px < x + w && y <= py && py < y + h;
}

bool IsCloseEvent(uint8_t event, uint16_t& code, const EventPoint& /*point*/) {
  if (event == kEventClose) return true;
  if ((event != kEventPrimaryDown && event != kEventSecondaryDown) || code != 0) return false;
  if (TopWindow != nullptr && CloseBoxClicked(*TopWindow)) {
    code = kCloseByBox;
    return true;
  }
  if (TopWindow != nullptr && DragWindow(*TopWindow)) return false;
  if (ExitButtonClicked()) {
    if (QuitHandler != nullptr) QuitHandler();
    return false;
  }
  while (MouseButtonDown(0) || MouseButtonDown(1)) vpc::CpuRelax();
  return false;
}
