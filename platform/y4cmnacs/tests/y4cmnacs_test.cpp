// Mode items and selection buffers as the host set them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4cmnacs/y4cmnacs.h"

namespace {

TEST(Y4cmnacs, ModeItemsAsTheHostKeepsThem) {
  qortest::TempWorkspace ws;
  oplogsrv::set_mode_item(16, 2);
  oplogsrv::set_mode_item(128, -5);
  struct Case { int32_t item, value; } cases[] = {
      {16, 2}, {128, -5}, {17, 0},
      // Outside the host's 16-bit item numbers: never an alias of item 16.
      {0x10010, 0}, {-0x10000 + 16, 0}};
  for (auto c : cases) {
    // Starting from 99 shows that the zero cases are really written by the call and not left over.
    int32_t v = 99;
    DRFB_MODE_GET(c.item, &v);
    EXPECT_EQ(v, c.value) << c.item;
  }
}

TEST(Y4cmnacs, SelectionBufferItems) {
  qortest::TempWorkspace ws;
  int32_t count = -1;
  SB_CNT(2, &count);
  EXPECT_EQ(count, 0);

  std::string a(32, '\0'), b(32, '\0');
  a[0] = 2;
  qor::st_i32(a.data() + 1, 4711);
  // The only byte set is the last of the 32, so a copy that stopped at a zero byte or ran short
  // would not match.
  b[31] = 'z';
  oplogsrv::set_selection(2, {a, b});
  SB_CNT(2, &count);
  EXPECT_EQ(count, 2);

  uint8_t item[32];
  SB_REP(2, 1, item);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(item), 32), a);
  SB_REP(2, 2, item);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(item), 32), b);
  // 0 and 3 lie just outside the two stored items; 65537 would read item 1 if the index were cut
  // to 16 bits.
  for (int32_t index : {0, 3, -1, 65537}) {
    // The fill pattern makes sure the zeros compared below come from SB_REP itself.
    std::memset(item, 0xAA, sizeof item);
    SB_REP(2, index, item);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(item), 32), std::string(32, '\0')) << index;
  }
}

}  // namespace
