#include "formula/formula_memory.h"

#include <cstdlib>

namespace {

long successes_left = -1;

bool MayAllocate() {
  if (successes_left < 0) return true;
  if (successes_left == 0) return false;
  --successes_left;
  return true;
}

}  // namespace

void* FormulaAllocate(size_t size_bytes) {
  if (!MayAllocate()) return nullptr;
  // A zero-size request still gets a real block, so null always means failure.
  return std::malloc(size_bytes == 0 ? 1 : size_bytes);
}

void* FormulaReallocate(void* block, size_t size_bytes) {
  if (!MayAllocate()) return nullptr;
  return std::realloc(block, size_bytes == 0 ? 1 : size_bytes);
}

void FormulaRelease(void* block) { std::free(block); }

void SetFormulaAllocationFailure(long successes) { successes_left = successes; }
