#pragma once
// Picture files and animated icons. Every picture is one image in the graphics library's
// GetImage layout: width - 1 and height - 1 as 16-bit words, then each row as four plane
// segments (plane 3 first) of (width + 7) div 8 bytes, then two unused bytes.
//   ".bin": exactly one picture, read whole and drawn as it is.
//   ".ani": N pictures of the same size back to back, nothing else; N = file size / picture size.
// Paths are DOS paths (code page 852, zero-terminated).

#include <array>
#include <cstdint>

// Draws the picture file `path` with its top-left corner at viewport position (x, y). False
// when the file cannot be opened or read, is empty, or there is no memory for it.
bool ShowImageFile(int x, int y, const char* path);

// Width and height of the (first) picture of `path`: its header words, each plus 1. False when
// the file cannot be opened or is shorter than a header; width and height are then left alone.
bool PictureSize(const char* path, int& width, int& height);

// Frame slots of an animated icon.
inline constexpr int kIconMaxFrames = 24;

// An animated icon: its frames as ready PutImage buffers on the program heap.
struct AnimIcon {
  bool centred = false;         // x, y name the centre until the icon is loaded
  int16_t x = 0;                // top-left corner used for drawing
  int16_t y = 0;
  uint16_t frame_size = 0;      // bytes per frame (ImageSize of one frame)
  std::array<uint8_t*, kIconMaxFrames> frames{};  // frames 1..24; nullptr when absent
  uint8_t frame_count = 0;      // N
  uint8_t ticks_per_frame = 0;  // timer ticks each frame stays
  bool loaded = false;          // the frames are in memory
  uint8_t current_frame = 0;    // frame last drawn, 0 before the first
  uint8_t tick_counter = 0;     // ticks since the last frame change
  int16_t centre_x = 0;         // the position given to IconInit, kept for every load
  int16_t centre_y = 0;
};

// Sets up an empty icon; the first IconAnimate after loading draws frame 1 at once.
void IconInit(int x, int y, int ticks_per_frame, bool centred, AnimIcon& icon);
// Reads the frames of the ".ani" file `path` (at most kIconMaxFrames; the rest of a longer
// file is ignored). False when the file cannot be opened or read, its size is not a multiple
// of the frame size, or memory runs out; frames already read stay until IconFree.
bool IconLoad(const char* path, AnimIcon& icon);
// Frees every frame; the icon is empty again (position and timing stay).
void IconFree(AnimIcon& icon);
// Draws frame n (1..frame count) at the icon's corner; nothing for a frame not in memory.
void IconDrawFrame(int n, const AnimIcon& icon);
// One timer tick of the animation (the caller hides the mouse): changes to the next frame every
// ticks_per_frame calls. True when the last frame has just been drawn (a full cycle).
bool IconAnimate(AnimIcon& icon);
