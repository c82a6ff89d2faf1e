#pragma once
// The bevelled outlines and panels that give windows and controls their 3-D look, the 50 %
// dithered drop shadow, group frames, the growing frame of an opening window, and the wait for
// the vertical retrace. Coordinates are relative to the current viewport.

#include <string_view>

// Bevel kinds: which colours the bottom/right and the top/left edges get.
inline constexpr int kBevelRaised = 1;        // 0 / 15
inline constexpr int kBevelSunken = 2;        // 15 / 0
inline constexpr int kBevelSoftRaised = 3;    // 1 / 3 (hover, focus)
inline constexpr int kBevelSoftSunken = 4;    // 3 / 1
inline constexpr int kBevelRaisedDark = 5;    // 1 / 15
inline constexpr int kBevelSunkenDark = 6;    // 15 / 1

void Bevel(int x1, int y1, int x2, int y2, int kind);
// A bevel with a second, dark inner line on its shadowed sides.
void BevelFrame(int x1, int y1, int x2, int y2, int kind);

// Panel kinds.
inline constexpr int kPanelRaised = 1;
inline constexpr int kPanelEntryField = 2;  // kind 0 draws this too
inline constexpr int kPanelSunkenFace = 4;
inline constexpr int kPanelSunkenLight = 7;

void Panel(int x, int y, int w, int h, int kind);
// The window body: a raised outline two pixels outside (x, y, w, h) around a face of colour 2.
void RaisedPanel(int x, int y, int w, int h);
// A 50 % checkerboard of the current colour over w x h pixels.
void ShadowStrip(int x, int y, int w, int h);
// A double outline with its caption (no markup) over the top edge.
void GroupBox(int x, int y, int w, int h, std::string_view caption);

using FrameRoutine = void (*)(int x, int y, int w, int h);
// Calls `draw` with the rectangle growing from its top-left corner in 11 retrace-paced steps,
// then with the full size.
void ExplodeFrame(int x, int y, int w, int h, FrameRoutine draw);

// Waits for the start of the next vertical retrace (input status 3DAh bit 3).
void WaitRetrace();
