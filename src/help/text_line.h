#pragma once
// Line n of a description file (the plotter's "grafopis.gad", the calculators' "opisKalk.gad").

#include <string>

// Longest text returned.
inline constexpr int kTextLineLength = 105;

// Line n (from 1) of the text file `path`, at most 105 characters; empty for 0 or beyond the
// end. The last path, line number and text found are remembered for the life of the program:
// asking the same again answers without opening the file. A file that cannot be opened gives
// an empty text and ErrorBeep (and is not remembered).
std::string ReadTextLine(const char* path, int n);

// Forgets the remembered line (tests).
void ForgetTextLine();
