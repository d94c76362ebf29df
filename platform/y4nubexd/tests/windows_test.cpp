// The window record reports the windows of the graphics library's window
// side in this process.
#include <gtest/gtest.h>

#include <cstring>

#include "qcore/record.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Takes the window record with no windows open, with windows 1 and 6 open, and after 6 is
// destroyed, checking its slots against the osgw calls' own answers.
TEST(WindowInfo, ReportsTheWindowsOfTheProcess) {
  osgw_reset();
  uint8_t info[120];
  // A non-zero fill, so the zero check below proves that the call writes all 120 bytes.
  std::memset(info, 0x5A, sizeof info);
  ASSERT_EQ(GET_WINDOW_INFO(info), 0);
  for (uint8_t b : info) ASSERT_EQ(b, 0);

  ASSERT_NE(osgw_window_create(1, 300, 200), 0);
  ASSERT_NE(osgw_window_create(6, 50, 40), 0);
  ASSERT_EQ(GET_WINDOW_INFO(info), 0);
  for (int k : {1, 6}) {
    // Handles lie 4 bytes apart from 8, surface pairs 8 apart from 36: window 6 has its handle at
    // 32, surfaces at 84 and 88.
    int32_t h = qor::ld_i32(info + 8 + 4 * k);
    EXPECT_EQ(h, osgw_window_handle(k));
    EXPECT_EQ(qor::ld_i32(info + 36 + 8 * k), osgw_window_surface(k, 0));
    EXPECT_EQ(qor::ld_i32(info + 40 + 8 * k), osgw_window_surface(k, 1));
    EXPECT_NE(qor::ld_i32(info + 36 + 8 * k), 0);
    int32_t w = 0, ht = 0;
    ASSERT_TRUE(osgw_client_rect(h, &w, &ht));
    EXPECT_EQ(w, k == 1 ? 300 : 50);
    EXPECT_EQ(ht, k == 1 ? 200 : 40);
  }
  for (int k : {0, 2, 3, 4, 5}) {
    EXPECT_EQ(qor::ld_i32(info + 8 + 4 * k), 0) << k;
    EXPECT_EQ(qor::ld_i32(info + 36 + 8 * k), 0) << k;
  }
  osgw_window_destroy(6);
  // The buffer still holds window 6's old handle, so a zero there must come from this call.
  ASSERT_EQ(GET_WINDOW_INFO(info), 0);
  EXPECT_EQ(qor::ld_i32(info + 8 + 4 * 6), 0);
  EXPECT_NE(qor::ld_i32(info + 8 + 4 * 1), 0);
  osgw_reset();
  EXPECT_EQ(GET_WINDOW_INFO(nullptr), 4);
}

}  // namespace
