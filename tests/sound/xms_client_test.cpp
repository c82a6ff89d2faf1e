/*
 * Drives the extended-memory client functions against the emulated driver of a booted sound
 * machine. After XmsInit succeeds, the tests allocate, move and free by handle and check the
 * result in the driver's own free count and block bytes. In XmsMove, handle 0 means conventional
 * memory, with XmsConventional turning a far pointer into the offset.
 */
#include "sound/xms_client.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sound/sb_hardware.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class XmsClientTest : public SoundFixture {
 protected:
  void SetUp() override { Boot(Card(vpc::SoundBlasterKind::kSb16)); }
};

TEST_F(XmsClientTest, WithoutADriverEverythingFails) {
  Options options;
  options.xms_kb = 0;
  // Boots again without extended memory, after SetUp has already booted with the default options.
  Boot(Card(vpc::SoundBlasterKind::kSb16), options);
  EXPECT_FALSE(XmsInit());
  EXPECT_EQ(XmsAlloc(100), 0);
  EXPECT_FALSE(XmsMove(0, 0x10000000, 1, 0, 2));
}

TEST_F(XmsClientTest, AllocatesWholeKib) {
  ASSERT_TRUE(XmsInit());
  const struct {
    uint32_t bytes;
    uint32_t kib;
  } cases[] = {{1, 1}, {1024, 1}, {1025, 2}, {0, 1}, {200000, 196}};
  // Sizes round up to whole KiB: 200000 / 1024 is 195.3, so 196 are taken, and 0 bytes still take
  // 1.
  for (const auto& c : cases) {
    const uint32_t before = xms->free_kb();
    const uint16_t h = XmsAlloc(c.bytes);
    ASSERT_NE(h, 0) << c.bytes;
    EXPECT_EQ(before - xms->free_kb(), c.kib) << c.bytes;
    XmsFree(h);
    EXPECT_EQ(xms->free_kb(), before);
  }
  EXPECT_EQ(XmsAlloc(2000 * 1024), 0);               // more than there is
  EXPECT_EQ(XmsAlloc(0xFFFF * 1024u + 1), 0);        // more than the driver's count can ask for
}

TEST_F(XmsClientTest, OddMovesOutOfXmsLeaveTheNextByteAlone) {
  ASSERT_TRUE(XmsInit());
  const uint16_t h = XmsAlloc(1024);
  const FarPtr p = DosAlloc(64);
  uint8_t* bytes = p.data();
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  // Values 1 to 16 land at block offsets 10 to 25, so offset 11 holds 2.
  ASSERT_TRUE(XmsMove(0, XmsConventional(p), h, 10, 16));
  std::memset(bytes, 0xEE, 64);
  // 5 bytes from XMS offset 11 (odd) to conventional memory.
  ASSERT_TRUE(XmsMove(h, 11, 0, XmsConventional(p), 5));
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 6), (std::vector<uint8_t>{2, 3, 4, 5, 6, 0xEE}));
  // XMS to XMS with an odd length.
  ASSERT_TRUE(XmsMove(h, 10, h, 101, 3));
  const std::vector<uint8_t>& block = *xms->Block(h);
  EXPECT_EQ(block[101], 1);
  EXPECT_EQ(block[103], 3);
  EXPECT_EQ(block[104], 0);
  EXPECT_FALSE(XmsMove(h, 1020, 0, XmsConventional(p), 8));  // past the block
  DosFree(p);
  XmsFree(h);
}

}  // namespace
}  // namespace sound_test
