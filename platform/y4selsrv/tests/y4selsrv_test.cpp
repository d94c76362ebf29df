// The selection service's walks over the session's selection buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oplogsrv/oplogsrv.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4selsrv/y4selsrv.h"

namespace {

int32_t record_of(int32_t eid) {
  std::string r(42, '\0');
  qor::st_i32(r.data() + 3, eid);
  return oplogsrv::add_record(r);
}

std::vector<int32_t> walk(int32_t mode) {
  std::vector<int32_t> ids;
  if (EDB_SELREP_STT(mode) != 0) return ids;
  for (int32_t id = EDB_SELREP_MDL(); id > 0; id = EDB_SELREP_MDL()) ids.push_back(id);
  EDB_SELREP_END();
  return ids;
}

TEST(Y4selsrv, ModesReadTheirBuffersInOrder) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(EDB_SELREP_STT(1), -1);  // not started
  ASSERT_EQ(EDB_SELECT_STT(nullptr, nullptr), 0);
  oplogsrv::fill_selection(1, {record_of(7), record_of(3), 9999 /* no record */});
  oplogsrv::fill_selection(3, {record_of(11)});
  int32_t handle = -1;
  EDB_SELKND_SET(&handle, 4, 37);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(walk(1), (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(walk(3), (std::vector<int32_t>{11}));
  EXPECT_TRUE(walk(4).empty());  // an empty buffer
  EXPECT_TRUE(walk(2).empty());  // not a mode
  EDB_SELECT_END();
  EXPECT_TRUE(walk(1).empty());
}

}  // namespace
