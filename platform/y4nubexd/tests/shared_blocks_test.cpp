// Named shared blocks of any size and the session's named mutexes.
#include <gtest/gtest.h>

#include <cstring>

#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

TEST(SharedBlocks, OneBlockPerNameAndSession) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(nubex::shared_block("RB_TEST", 100000, false), nullptr);  // nobody made it
  auto* a = static_cast<char*>(nubex::shared_block("RB_TEST", 100000, true));
  auto* b = static_cast<char*>(nubex::shared_block("RB_TEST", 100000, false));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a[99999], 0);
  std::strcpy(a + 99990, "shared");
  EXPECT_STREQ(b + 99990, "shared");
  // A block smaller than asked is not grown by a process that only opens it.
  EXPECT_EQ(nubex::shared_block("RB_TEST", 200000, false), nullptr);
  nubex::release_shared_block(a, 100000);
  nubex::release_shared_block(b, 100000);
  // Names never leave the folder.
  EXPECT_NE(nubex::shared_block("../x", 16, true), nullptr);
  EXPECT_TRUE(std::filesystem::exists(ws.root() / "run" / "shm" / "%%%x"));
}

TEST(SharedBlocks, SessionMutexIsOpenedOnlyWhenMade) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(nubex::open_session_mutex("SEM_T"), nullptr);
  nubex::session_mutex_lock(nullptr);  // nothing to do, no crash
  nubex::session_mutex_unlock(nullptr);
  ASSERT_TRUE(nubex::create_session_mutex("SEM_T"));
  void* m = nubex::open_session_mutex("SEM_T");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(nubex::open_session_mutex("SEM_T"), m);
  EXPECT_TRUE(nubex::create_session_mutex("SEM_T"));  // again: the same one
  EXPECT_EQ(nubex::open_session_mutex("SEM_T"), m);
  nubex::session_mutex_lock(m);
  nubex::session_mutex_unlock(m);
}
