// textconv IN OUT — converts a UTF-8 text source into the code page 852 data file the program
// reads. Line ends become CR LF, as DOS editors wrote them. A character the code page lacks
// stops the build with its line number, so no text silently loses a letter.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "codepage/cp852.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: textconv IN.utf8 OUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "textconv: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string out;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int bad = 0;
    out += codepage::Utf8ToCp852(line, '?', &bad);
    if (bad > 0) {
      std::cerr << argv[1] << ":" << line_number << ": character not in code page 852\n";
      return 1;
    }
    out += "\r\n";
  }
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  return file ? 0 : 1;
}
