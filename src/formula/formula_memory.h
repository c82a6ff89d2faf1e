#pragma once
// Memory for the expression engine's arrays. A failed request returns null, which every caller
// checks and turns into error 2, so running out of memory never ends the program.

#include <cstddef>

void* FormulaAllocate(size_t size_bytes);
void* FormulaReallocate(void* block, size_t size_bytes);
void FormulaRelease(void* block);

// For tests of the out-of-memory paths: after `successes` more successful requests, every
// request fails until this is called again; a negative count means requests never fail.
void SetFormulaAllocationFailure(long successes);
