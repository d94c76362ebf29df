// Window events of the window side: the Pause key pressed after a number
// of drawing calls, and messages posted to windows.
#include <gtest/gtest.h>

#include <string>

#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

namespace {

struct WindowEvents : ::testing::Test {
  void SetUp() override { osgw_reset(); }
  void TearDown() override { osgw_reset(); }
};

// The key goes down once the calls that drew reach the count (a skipped
// call does not count), and a poll takes the press.
TEST_F(WindowEvents, PauseKeyAfterDrawingCalls) {
  const int32_t s = osgw_surface_create(20, 20);
  OsgRecord rec{};
  OSG_ACCESS_STT(s, 0, &rec);
  EXPECT_EQ(osgw_async_key_state(0x13), 0);
  osgw_pause_after(2);
  OSG_LINE(0, 0, 5, 5, 0, 1, &rec);
  OsgRecord stranger{};
  OSG_ACCESS_STT(9999, 0, &stranger);
  OSG_LINE(0, 0, 5, 5, 0, 1, &stranger);  // skipped: unknown surface
  EXPECT_EQ(osgw_async_key_state(0x13), 0);
  OSG_POINT(1, 1, 1, &rec);
  EXPECT_EQ(osgw_async_key_state(0x41), 0);  // only the Pause key
  EXPECT_NE(osgw_async_key_state(0x13) & 0x8000, 0);
  EXPECT_EQ(osgw_async_key_state(0x13), 0);
  osgw_pause_after(0);
  osgw_pause_after(-1);  // taken back
  EXPECT_EQ(osgw_async_key_state(0x13), 0);
}

// Posted messages are kept in order and written to the device log.
TEST_F(WindowEvents, PostedMessagesAreKeptAndLogged) {
  qortest::TempDir dir;
  const auto path = dir.path() / "device.log";
  ASSERT_TRUE(osgw_device_log(path.c_str()));
  const int32_t h = osgw_window_create(1, 10, 10);
  EXPECT_TRUE(osgw_post_message(h, 0x1000, 0, 0));
  EXPECT_FALSE(osgw_post_message(0, 0x1000, 1, -2));
  osgw_device_log(nullptr);
  ASSERT_EQ(osgw_posted_count(), 2);
  int32_t handle = 0;
  uint32_t msg = 0;
  int64_t w = 0, l = 0;
  ASSERT_TRUE(osgw_posted_get(1, &handle, &msg, &w, &l));
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(msg, 0x1000u);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(l, -2);
  EXPECT_FALSE(osgw_posted_get(2, &handle, &msg, &w, &l));
  EXPECT_EQ(qortest::read_file(path),
            "POST_MESSAGE " + std::to_string(h) + " 4096 0 0\nPOST_MESSAGE 0 4096 1 -2\n");
  osgw_posted_clear();
  EXPECT_EQ(osgw_posted_count(), 0);
}

}  // namespace
