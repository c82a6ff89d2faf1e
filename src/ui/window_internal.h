#pragma once
// What the window files share among themselves: the file names of a window, the frame drawing
// and a guard that keeps the caller's graphics settings around drawing on the whole screen.

#include <string>

#include "platform/video/bgi.h"
#include "ui/windows.h"

namespace window_detail {

// "$D<depth>.tmp" (background) and "$G<depth>.tmp" (content) in the temporary directory.
std::string BackgroundFile(const WindowRecord& window);
std::string ContentFile(const WindowRecord& window);

// The window's frame, active title, shadows and client bevel; leaves the client area as the
// viewport with the window's text and fill settings.
void DrawWindowFrame(const WindowRecord& window);
// The title bar alone, active or inactive, in the current (full-screen) viewport.
void DrawTitleBar(const WindowRecord& window, bool active);
// The client area as the viewport, clipping on.
void SetClientViewport(const WindowRecord& window);

// Viewport, colour, fill, line and text settings and ShadowColour as found; the screen
// as the viewport and the mouse hidden while it lives.
class ScreenDrawing {
 public:
  ScreenDrawing();
  ~ScreenDrawing();
  ScreenDrawing(const ScreenDrawing&) = delete;
  ScreenDrawing& operator=(const ScreenDrawing&) = delete;

 private:
  vpc::ViewPortType viewport_{};
  vpc::FillSettingsType fill_{};
  vpc::FillPatternType fill_pattern_{};
  vpc::LineSettingsType line_{};
  vpc::TextSettingsType text_{};
  int colour_ = 0;
};

// Fill settings put back as they were taken (a user pattern included).
void RestoreFill(const vpc::FillSettingsType& fill, const vpc::FillPatternType& pattern);
void RestoreViewport(const vpc::ViewPortType& viewport);
void RestoreText(const vpc::TextSettingsType& text);
// The whole screen as the viewport.
void FullScreenViewport(bool clip);

}  // namespace window_detail
