#include "plotter/plotter_texts.h"

#include <map>

#include "codepage/cp852.h"

const char* PlotterText(std::string_view utf8) {
  // A map keeps its nodes in place, so the pointers handed out stay valid.
  static std::map<std::string, std::string, std::less<>> texts;
  auto found = texts.find(utf8);
  if (found == texts.end()) {
    found = texts.emplace(std::string(utf8), codepage::Utf8ToCp852(utf8)).first;
  }
  return found->second.c_str();
}
