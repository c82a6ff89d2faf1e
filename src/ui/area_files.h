#pragma once
// Screen rectangles saved to files and drawn back (the windows' save-under): four horizontal
// bands, each one image in the graphics library's GetImage layout, top band first, nothing
// before, between or after them, so no image exceeds 64 KB.

// Saves (x1, y1)..(x2, y2) of the current viewport to `path` (created or truncated). False
// when the file cannot be created or a band cannot be allocated or written; the file is then
// deleted. A rectangle needs at least five rows (one per band, two in the first).
bool SaveAreaToFile(int x1, int y1, int x2, int y2, const char* path);

// Draws the four bands of `path` back with their top-left corner at (x, y). False when the
// file cannot be opened, is empty, or a band cannot be read or allocated. The caller deletes
// the file.
bool RestoreAreaFromFile(int x, int y, const char* path);
