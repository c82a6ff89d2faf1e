#pragma once
// Small helpers the sound windows share: their UTF-8 literals in code page 852, and whether the
// screen is in the program's graphics mode (the notices need it; text mode gets a beep).

// The literal `utf8` in code page 852, converted at its first use and kept for the run (the
// result is found again by the literal's address).
const char* SoundText(const char* utf8);

// The BIOS video mode is 12h (640 x 480, 16 colours).
bool InGraphicsMode();
