#pragma once
// The extended-memory driver's services as the sound layer uses them. Handle 0 stands for
// conventional memory, with a far pointer (XmsConventional) as the offset.

#include <cstdint>

#include "sound/far_pointer.h"

// Finds the driver once (INT 2Fh 4300h, 4310h); false when there is none.
bool XmsInit();
// A block of at least `bytes`, in whole KiB; 0 when it cannot be had.
uint16_t XmsAlloc(uint32_t bytes);
void XmsFree(uint16_t handle);
// Moves `length` bytes. The driver moves only even lengths: an odd last byte goes through the
// aligned word that holds it. Callable at interrupt time once XmsInit has succeeded.
bool XmsMove(uint16_t source_handle, uint32_t source_offset, uint16_t dest_handle, uint32_t dest_offset,
             uint32_t length);
// The offset that names conventional memory at `p` in a move (segment in the high word).
inline uint32_t XmsConventional(FarPtr p) { return (static_cast<uint32_t>(p.segment) << 16) | p.offset; }
// Forgets the driver (the start of a run).
void XmsForget();
