#pragma once
// The engine's kernel tables as the C++ text of their definitions, recomputed from first
// principles, each with the header of src/formula that holds it.

#include <string>
#include <vector>

struct KernelTable {
  std::string header;       // file name in src/formula
  std::string declaration;  // the definition's first line, which ends with "= {"
  std::string text;         // the whole definition, the first line through "};"
};

std::vector<KernelTable> KernelTables();
