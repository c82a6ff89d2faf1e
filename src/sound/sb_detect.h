#pragma once
// Where the sound card is: read from the BLASTER environment variable, found by trying the
// usual base ports and provoking interrupts and DMA transfers, or a given configuration tested
// the same way. Every wait is bounded by the BIOS timer tick, and every vector, mask bit and
// DMA channel an operation touches is put back before it returns.

#include <cstdint>

// Type markers written into SbConfig.type.
inline constexpr int16_t kBlasterTypeMissing = -6;   // no variable
inline constexpr int16_t kBlasterTypeNoT = -21;      // variable without "T"
inline constexpr int16_t kBlasterTypeInvalid = -22;  // "T" outside 1..6

// 0 found and complete, -6 no variable, -7 A, I or D missing.
int ParseBlasterVariable();
bool FindBasePort();
bool FindIrq();
bool FindDma8();
bool FindDma16();
// 0, -1 no card, -2 no interrupt, -3 no 8-bit DMA.
int AutoDetect(bool keep_on_failure);
// 0, -1 reset failed, -2 no interrupt, -3 no 8-bit transfer, -4 no 16-bit transfer.
int TestCard(bool reset, bool irq_test, bool dma8_test, bool dma16_test);
void SaveSbConfig();
void RestoreSbConfig();

// The counters the detection handlers keep, one per IRQ 0..15 (for inspection).
uint8_t IrqDetectionCount(int irq);
