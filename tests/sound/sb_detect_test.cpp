/*
 * Checks three ways the program comes by a Sound Blaster's settings: reading the BLASTER variable,
 * probing for the card, and testing settings already in SbConfig. Boot builds a new machine around
 * a simulated card, the function under test works on SbConfig, and the result code and fields are
 * compared with that card. Boot has to come first, because it replaces the machine and resets the
 * sound layer; FreshProgram or ConfigureProgram then prepares the program's side. Snapshots taken
 * before and after a probe show that interrupt vectors, interrupt masks and DMA masks were put
 * back.
 */
#include "sound/sb_detect.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/machine/current.h"
#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

using vpc::SoundBlasterKind;

// One BLASTER text, the expected result of ParseBlasterVariable and the settings it must leave.
// Rows that fail (-6 or -7) all expect the same settings as no variable at all, so a failed parse
// keeps nothing it has read: "A220 I5 D4 H5 T6" names IRQ 5 but leaves IRQ 7.
struct BlasterCase {
  const char* blaster;  // nullptr: no variable
  int result;
  // A type of -21 means T gave no number, -22 a number outside 1 to 6; both still return 0, with
  // kind 2 and version 0201h. The mixer is at the base port for kinds 3 and 4 unless M names
  // another, and -1 for kinds 1 and 2.
  int16_t base, irq, dma8, dma16, mixer, type;
  CardKind kind;
  uint16_t version;
};

class ParseBlasterTest : public SoundFixture {};

TEST_F(ParseBlasterTest, EveryEdgeCase) {
  // T is not the card kind itself: T3 gives kind 2, while T2, T4 and T5 give kind 3.
  const BlasterCase cases[] = {
      {"A220 I5 D1 H5 T6", 0, 0x220, 5, 1, 5, 0x220, 6, 4, 0x0401},
      {"A240 I7 D3 T4", 0, 0x240, 7, 3, -1, 0x240, 4, 3, 0x0301},
      {"A220 D1 T3", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {"a220 I5 D1", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {"A2G0 I5 D1", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {nullptr, -6, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {"A220 I5 D1 T0", 0, 0x220, 5, 1, -1, -1, -22, 2, 0x0201},
      {"A220 I5 D1 T7", 0, 0x220, 5, 1, -1, -1, -22, 2, 0x0201},
      {"A220 I5 D1", 0, 0x220, 5, 1, -1, -1, -21, 2, 0x0201},
      {"A220 I5 D1 T-", 0, 0x220, 5, 1, -1, -1, -21, 2, 0x0201},
      {"A220 I5 D1 T1", 0, 0x220, 5, 1, -1, -1, 1, 1, 0x0101},
      {"A220 I5 D1 T2", 0, 0x220, 5, 1, -1, 0x220, 2, 3, 0x0301},
      {"A220 I5 D1 T5", 0, 0x220, 5, 1, -1, 0x220, 5, 3, 0x0301},
      {"A220 I5 D1 T3", 0, 0x220, 5, 1, -1, -1, 3, 2, 0x0201},
      // The 16-bit channel follows the 8-bit one on a 16 without H; M names its own mixer.
      {"A220 I10 D3 M230 T6", 0, 0x220, 10, 3, 3, 0x230, 6, 4, 0x0401},
      // Unknown letters are skipped to the next blank; several blanks are one.
      {"P330 A220   I5 X? D1 T6", 0, 0x220, 5, 1, 1, 0x220, 6, 4, 0x0401},
      // Channels no card can use count as not given: 2 is the diskette's, 4 the cascade.
      {"A220 I5 D4 H5 T6", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {"A220 I5 D2 T3", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
      {"A220 I5 D1 H4 T6", 0, 0x220, 5, 1, 1, 0x220, 6, 4, 0x0401},
      // A number that stops on something else than a blank is not stored.
      {"A220 I5, D1 T6", -7, 0x220, 7, 1, -1, -1, -6, 2, 0x0201},
  };
  for (const BlasterCase& c : cases) {
    Options options;
    // BLASTER is the second entry, so the parser has to search past PATH to find it.
    if (c.blaster) options.environment = {"PATH=C:\\DOS", std::string("BLASTER=") + c.blaster};
    // No card is fitted, so the expected values cannot come from hardware, and the reset in Boot
    // keeps one row's settings out of the next.
    Boot(Card(SoundBlasterKind::kNone), options);
    // No row expects 99, so the rows with -1 prove that the parser writes this field even when it
    // fails.
    SbConfig.dma16 = 99;
    const std::string name = c.blaster ? c.blaster : "(none)";
    EXPECT_EQ(ParseBlasterVariable(), c.result) << name;
    EXPECT_EQ(SbConfig.base_port, c.base) << name;
    EXPECT_EQ(SbConfig.irq, c.irq) << name;
    EXPECT_EQ(SbConfig.dma8, c.dma8) << name;
    EXPECT_EQ(SbConfig.dma16, c.dma16) << name;
    EXPECT_EQ(SbConfig.mixer_port, c.mixer) << name;
    EXPECT_EQ(SbConfig.type, c.type) << name;
    EXPECT_EQ(SbConfig.card_kind, c.kind) << name;
    EXPECT_EQ(SbConfig.dsp_version, c.version) << name;
  }
}

// What detection and tests must leave as they found it.
struct InterruptState {
  std::array<vpc::InterruptHandler, 256> vectors{};
  uint8_t master_mask = 0;
  uint8_t slave_mask = 0;
  std::array<bool, 8> dma_masked{};
  // Compares member by member, so a single changed vector or mask bit makes two snapshots differ.
  bool operator==(const InterruptState&) const = default;
};

class DetectTest : public SoundFixture {
 protected:
  // Asks the device objects directly instead of going through the I/O ports. All eight DMA
  // channels are included, so a change to the cascade, channel 4, shows up too.
  InterruptState Snapshot() {
    InterruptState s;
    for (int v = 0; v < 256; ++v) s.vectors[v] = machine->vectors().Get(static_cast<uint8_t>(v));
    s.master_mask = machine->pic().master().mask();
    s.slave_mask = machine->pic().slave().mask();
    for (int ch = 0; ch < 8; ++ch) s.dma_masked[ch] = dma->Masked(ch);
    return s;
  }
  // The program's settings as the BLASTER-less start leaves them.
  void FreshProgram() { ResetSoundLayer(); }
};

TEST_F(DetectTest, FindBasePortFindsACardAt240h) {
  Boot(Card(SoundBlasterKind::kSbPro, 0x240, 7, 3));
  FreshProgram();
  const uint32_t ticks = ReadTicks();
  EXPECT_TRUE(FindBasePort());
  EXPECT_EQ(SbConfig.base_port, 0x240);
  EXPECT_EQ(SbConfig.dsp_version, 0x0302);
  EXPECT_EQ(SbConfig.card_kind, kCardSbPro);
  EXPECT_EQ(SbConfig.mixer_port, 0x240);
  // Three empty ports before it, two tick changes at most each.
  EXPECT_LE(ReadTicks() - ticks, 6u);
  // At least one tick change for each of the same three ports: a search that gave up on a port
  // without waiting would be too quick.
  EXPECT_GE(ReadTicks() - ticks, 3u);
}

TEST_F(DetectTest, WithoutACardTheSearchEndsAt280hWithinTwoTicksAPort) {
  Boot(Card(SoundBlasterKind::kNone));
  FreshProgram();
  const uint32_t ticks = ReadTicks();
  EXPECT_EQ(AutoDetect(false), -1);
  // The base port stays where the search stopped, one step past the last port tried. From 210h to
  // 270h there are seven ports, and two ticks for each give the limit of 14.
  EXPECT_EQ(SbConfig.base_port, 0x280);
  EXPECT_LE(ReadTicks() - ticks, 14u);
}

TEST_F(DetectTest, FindIrqFindsLine7AndRestoresEveryVectorAndMask) {
  Boot(Card(SoundBlasterKind::kSb2, 0x220, 7, 1));
  FreshProgram();
  // Starts from a wrong line, so the 7 expected below must come from the search.
  SbConfig.irq = 3;
  const InterruptState before = Snapshot();
  EXPECT_TRUE(FindIrq());
  EXPECT_EQ(SbConfig.irq, 7);
  EXPECT_GE(IrqDetectionCount(7), 5);
  EXPECT_EQ(IrqDetectionCount(5), 0);
  EXPECT_EQ(Snapshot(), before);
  // An in-service bit left set would mean a missing end-of-interrupt, and the controller would
  // then hold back that line and those of lower priority.
  EXPECT_EQ(machine->pic().master().in_service(), 0);
}

TEST_F(DetectTest, FindIrqOnTheSlaveController) {
  Boot(Card(SoundBlasterKind::kSb16, 0x220, 10, 1, 5));
  FreshProgram();
  const InterruptState before = Snapshot();
  EXPECT_TRUE(FindIrq());
  EXPECT_EQ(SbConfig.irq, 10);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DetectTest, FindIrqFailsOnALineItDoesNotProbe) {
  Boot(Card(SoundBlasterKind::kSb16, 0x220, 12, 1, 5));
  FreshProgram();
  SbConfig.irq = 5;
  const InterruptState before = Snapshot();
  EXPECT_FALSE(FindIrq());
  // A failed search leaves the line that was set before it.
  EXPECT_EQ(SbConfig.irq, 5);
  EXPECT_EQ(Snapshot(), before);
}

// A card on a shared line: every interrupt it gives arrives on IRQ 3 and IRQ 5 at once.
class SharedLineCard : public vpc::PortDevice {
 public:
  explicit SharedLineCard(vpc::Machine& machine) : machine_(machine) {
    // Takes over the reset, read, write and status ports of a card at 220h, the base the program
    // starts with.
    for (uint16_t p : {0x226, 0x22A, 0x22C, 0x22E}) machine_.io().Map(p, p, this);
  }
  uint8_t PortRead(uint16_t port) override {
    if (port == 0x22A) {
      answer_ = false;
      return 0xAA;
    }
    if (port == 0x22E) {
      // Reading the status port acknowledges the interrupt, so both lines drop here; otherwise
      // they would stay high and the next interrupt would bring no new edge.
      Lines(false);
      return answer_ ? 0xFF : 0x7F;
    }
    // Bit 7 clear on the write port means the card can take the next byte.
    return 0x7F;
  }
  void PortWrite(uint16_t port, uint8_t value) override {
    if (port == 0x226) {
      // Writing 0 ends the reset pulse; the card then has its AAh answer waiting until port 22Ah
      // is read.
      if (value == 0) answer_ = true;
      return;
    }
    if (port != 0x22C) return;
    bytes_.push_back(value);
    // Command length including the command byte: 40h takes one parameter and 80h two, so 80h acts
    // on its third byte. Other commands are taken as a single byte.
    const size_t needed = bytes_[0] == 0x40 ? 2 : bytes_[0] == 0x80 ? 3 : 1;
    if (bytes_.size() < needed) return;
    if (bytes_[0] == 0x80) {
      // The interrupt comes 1000 us later by machine time, not from inside the port write.
      machine_.scheduler().Schedule(machine_.now_us() + 1000, [this] { Lines(true); });
    }
    bytes_.clear();
  }

 private:
  void Lines(bool high) {
    machine_.SetIrqLine(3, high);
    machine_.SetIrqLine(5, high);
  }
  vpc::Machine& machine_;
  bool answer_ = false;
  std::vector<uint8_t> bytes_;
};

TEST_F(DetectTest, OnASharedLineTheLowerNumberWinsEqualCounts) {
  Boot(Card(SoundBlasterKind::kNone));
  FreshProgram();
  // Must follow Boot, since it maps its ports on the machine that Boot has just made.
  SharedLineCard card(*machine);
  EXPECT_TRUE(FindIrq());
  EXPECT_EQ(IrqDetectionCount(3), IrqDetectionCount(5));
  EXPECT_GT(IrqDetectionCount(3), 0);
  EXPECT_EQ(SbConfig.irq, 3);
}

TEST_F(DetectTest, FindDmaChannelsAndLeavesThemMasked) {
  Boot(Card(SoundBlasterKind::kSb16, 0x220, 7, 3, 6));
  FreshProgram();
  // FindBasePort and FindIrq are not run here, so the test supplies the interrupt line and card
  // kind they would have found.
  SbConfig.irq = 7;
  SetCardKind(kCardSb16);
  const InterruptState before = Snapshot();
  EXPECT_TRUE(FindDma8());
  EXPECT_EQ(SbConfig.dma8, 3);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(FindDma16());
  EXPECT_EQ(SbConfig.dma16, 6);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(DetectTest, FindDma8FailsOnAChannelItDoesNotTry) {
  Boot(Card(SoundBlasterKind::kSb2, 0x220, 5, 2));
  FreshProgram();
  SbConfig.irq = 5;
  const InterruptState before = Snapshot();
  EXPECT_FALSE(FindDma8());
  EXPECT_EQ(SbConfig.dma8, 1);
  EXPECT_EQ(Snapshot(), before);
}

struct AutoCase {
  const char* name;
  vpc::SoundBlasterConfig card;
  int result;
  int16_t base, irq, dma8, dma16;
  CardKind kind;
};

TEST_F(DetectTest, AutoDetectFindsWhatTheCardIs) {
  // For the 16 whose 16-bit channel equals its 8-bit one, detection must report that channel twice
  // (0 and 0). The kinds below 16 expect -1, no 16-bit channel.
  const AutoCase cases[] = {
      {"Pro at 240h, IRQ 7, DMA 3", Card(SoundBlasterKind::kSbPro, 0x240, 7, 3), 0, 0x240, 7, 3, -1, kCardSbPro},
      {"16 at 220h, IRQ 5, DMA 1 and 5", Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5), 0, 0x220, 5, 1, 5,
       kCardSb16},
      {"16 without a 16-bit channel", Card(SoundBlasterKind::kSb16, 0x210, 10, 0, 0), 0, 0x210, 10, 0, 0,
       kCardSb16},
      {"1.x at 210h, IRQ 3", Card(SoundBlasterKind::kSb1, 0x210, 3, 1), 0, 0x210, 3, 1, -1, kCardSb1},
  };
  for (const AutoCase& c : cases) {
    Boot(c.card);
    FreshProgram();
    const InterruptState before = Snapshot();
    EXPECT_EQ(AutoDetect(false), c.result) << c.name;
    EXPECT_EQ(SbConfig.base_port, c.base) << c.name;
    EXPECT_EQ(SbConfig.irq, c.irq) << c.name;
    EXPECT_EQ(SbConfig.dma8, c.dma8) << c.name;
    EXPECT_EQ(SbConfig.dma16, c.dma16) << c.name;
    EXPECT_EQ(SbConfig.card_kind, c.kind) << c.name;
    EXPECT_EQ(Snapshot(), before) << c.name;
  }
}

TEST_F(DetectTest, AutoDetectFailuresWithAndWithoutKeepingTheConfiguration) {
  struct FailCase {
    const char* name;
    vpc::SoundBlasterConfig card;
    int result;
  };
  const FailCase cases[] = {
      {"no interrupt", Card(SoundBlasterKind::kSb16, 0x210, 12, 1, 5), -2},
      {"no 8-bit DMA", Card(SoundBlasterKind::kSbPro, 0x210, 5, 2), -3},
  };
  for (const FailCase& c : cases) {
    Boot(c.card);
    FreshProgram();
    // Base 220h and kind Sb2 match neither card, both of which sit at 210h, so a field that was
    // not restored would show.
    SetSbParam(kSbParamBase, 0x220);
    SetCardKind(kCardSb2);
    const SbConfiguration kept = SbConfig;
    EXPECT_EQ(AutoDetect(true), c.result) << c.name;
    EXPECT_EQ(SbConfig.base_port, kept.base_port) << c.name;
    EXPECT_EQ(SbConfig.irq, kept.irq) << c.name;
    EXPECT_EQ(SbConfig.dma8, kept.dma8) << c.name;
    EXPECT_EQ(SbConfig.dma16, kept.dma16) << c.name;
    EXPECT_EQ(SbConfig.mixer_port, kept.mixer_port) << c.name;
    EXPECT_EQ(SbConfig.card_kind, kept.card_kind) << c.name;
    EXPECT_EQ(SbConfig.dsp_version, kept.dsp_version) << c.name;

    // Clears the settings kept above, so that what the second search finds can be told apart from
    // them.
    FreshProgram();
    EXPECT_EQ(AutoDetect(false), c.result) << c.name;
    // What was found so far stays.
    EXPECT_EQ(SbConfig.base_port, 0x210) << c.name;
    EXPECT_EQ(SbConfig.card_kind, KindOf(c.card.kind)) << c.name;
  }
}

class TestCardTest : public DetectTest {};

TEST_F(TestCardTest, RightSettingsPassEveryTest) {
  const vpc::SoundBlasterConfig cards[] = {
      Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5), Card(SoundBlasterKind::kSb16, 0x240, 10, 3, 7),
      Card(SoundBlasterKind::kSbPro, 0x240, 7, 3), Card(SoundBlasterKind::kSb1, 0x220, 2, 0)};
  for (const auto& card : cards) {
    Boot(card);
    ConfigureProgram(card);
    if (card.irq == 2) {
      // On an AT the card's IRQ 2 arrives as IRQ 9; the program uses the line the test found.
      SbConfig.irq = 9;
    }
    const InterruptState before = Snapshot();
    // The flags select the reset, interrupt, 8-bit and 16-bit tests in that order; the first one
    // to fail gives -1, -2, -3 or -4.
    EXPECT_EQ(TestCard(true, true, true, true), 0) << card.base << " " << card.irq;
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(TestCardTest, WrongSettingsFailAsOnHardware) {
  struct Case {
    const char* name;
    int16_t irq, dma8, dma16;
    int result;
  };
  const Case cases[] = {
      {"wrong IRQ", 7, 1, 5, -2},
      {"wrong 8-bit DMA", 5, 3, 5, -3},
      {"wrong 16-bit DMA", 5, 1, 6, -4},
      {"16-bit on the 8-bit channel of a card that has its own", 5, 1, 1, -4},
  };
  for (const Case& c : cases) {
    const auto card = Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5);
    Boot(card);
    ConfigureProgram(card);
    // One setting is wrong in each case, so the tests before it pass and the result names the
    // failing one. In the last case channel 1 passes the 8-bit test but fails the 16-bit one,
    // because the card uses channel 5 for that.
    SbConfig.irq = c.irq;
    SbConfig.dma8 = c.dma8;
    SbConfig.dma16 = c.dma16;
    const InterruptState before = Snapshot();
    EXPECT_EQ(TestCard(true, true, true, true), c.result) << c.name;
    EXPECT_EQ(Snapshot(), before) << c.name;
    EXPECT_FALSE(sb->status().transfer_active) << c.name;  // nothing left armed
    EXPECT_EQ(machine->pic().master().in_service(), 0) << c.name;
  }
}

TEST_F(TestCardTest, ATestOnTheCascadeChannelLeavesEveryOtherChannelWorking) {
  const auto card = Card(SoundBlasterKind::kSb16, 0x220, 5, 1, 5);
  Boot(card);
  ConfigureProgram(card);
  const InterruptState before = Snapshot();
  SbConfig.dma16 = 4;
  EXPECT_EQ(TestCard(true, true, true, true), -4);
  SbConfig.dma8 = 4;
  EXPECT_EQ(TestCard(true, true, true, false), -3);
  EXPECT_EQ(Snapshot(), before) << "channel 4 is still the unmasked cascade";
  SbConfig.dma8 = 1;
  SbConfig.dma16 = 5;
  EXPECT_EQ(TestCard(true, true, true, true), 0) << "the right channels work after channel 4 was tried";
}

TEST_F(TestCardTest, NoCardFailsTheResetAndTouchesNothingElse) {
  Boot(Card(SoundBlasterKind::kNone));
  ConfigureProgram(Card(SoundBlasterKind::kSb16));
  const InterruptState before = Snapshot();
  EXPECT_EQ(TestCard(true, true, true, true), -1);
  EXPECT_EQ(Snapshot(), before);
  // With every test switched off the result is 0 even without a card.
  EXPECT_EQ(TestCard(false, false, false, false), 0);
}

TEST_F(TestCardTest, OnAProOnlyTheResetAndTheEightBitTestRun) {
  const auto card = Card(SoundBlasterKind::kSbPro, 0x220, 5, 1);
  Boot(card);
  ConfigureProgram(card);
  SpyOnDsp();
  // The interrupt test is off, which is why no silence command is expected. The 16-bit test is on,
  // but for a Pro it is passed over without an error.
  EXPECT_EQ(TestCard(true, false, true, true), 0);
  const std::vector<uint8_t> bytes = DspBytes();
  // Rate, then one byte of 8-bit output; no silence and no SB16 command.
  const std::vector<uint8_t> expected = {0x40, 0x9C, 0x14, 0x00, 0x00};
  EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace sound_test
