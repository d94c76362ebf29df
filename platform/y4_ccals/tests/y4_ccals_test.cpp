// The layer table of a group from the standard's road layer records, and
// the default without them.
#include <gtest/gtest.h>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4_ccals/y4_ccals.h"

TEST(Ccals, LayerTableFromTheStandard) {
  qortest::TempWorkspace ws;
  qortest::write_file(qor::Workspace::settings_dir() / "drafting-standard.tbl",
                      "# road layers\n"
                      "roadlayer | 10 | 54 | 120 | 1\n"
                      "roadlayer | 10 | 3 | 7 | 0\n"
                      "roadlayer | 11 | 54 | 200 | 1\n"
                      "roadlayer | 10 | 150 | 9 | 1\n");
  uint8_t table[kCalsLayerTableSize];
  ASSERT_EQ(CALS_LAYJKN_GET(nullptr, 10, table, sizeof table), 0);
  EXPECT_EQ(qor::ld_i16(table + 3 * 54), 120);
  EXPECT_EQ(table[3 * 54 + 2], 1);
  EXPECT_EQ(qor::ld_i16(table + 3 * 3), 7);
  EXPECT_EQ(table[3 * 3 + 2], 0);
  EXPECT_EQ(qor::ld_i16(table + 3 * 99), 1);  // no record: layer 1, current layer
  EXPECT_EQ(table[3 * 99 + 2], 0);
  ASSERT_EQ(CALS_LAYJKN_GET(nullptr, 12, table, sizeof table), 0);
  EXPECT_EQ(qor::ld_i16(table + 3 * 54), 1);
  EXPECT_EQ(CALS_LAYJKN_GET(nullptr, 10, table, 299), -1);
}
