// Work packages as the work-package library answers them: indexes and
// entries set in the operation-record server's state, the snapshot between
// init and finish, the search of a work number and the command names.
#include "y4apopac/y4apopac.h"

#include <gtest/gtest.h>

#include <string>

#include "oplogsrv/oplogsrv.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

class Packages : public ::testing::Test {
 protected:
  void SetUp() override {
    oplogsrv::add_work_entry(1, 101, 11);
    oplogsrv::add_work_entry(1, 102, 12);
    oplogsrv::add_work_entry(3, 301, 31);  // index 2 is made empty
    oplogsrv::set_current_index(1);
  }
  qortest::TempWorkspace ws;
  uint8_t ocb[64] = {};
};

TEST_F(Packages, IndexesEntriesAndTheirEdges) {
  AP_OPRC_INIT(ocb);
  EXPECT_EQ(OP_GET_CUR_INDEX(), 1);
  EXPECT_EQ(OP_GET_INDEX_MAX(), 3);
  struct {
    int32_t index, position, id, wkno, flag;
  } cases[] = {
      {1, 1, 101, 11, 0}, {1, 2, 102, 12, 0}, {3, 1, 301, 31, 0},
      {1, 3, -1, -1, 1},  {2, 1, -1, -1, 1},  {0, 1, -1, -1, 1}, {4, 1, -1, -1, 1},
  };
  for (const auto& c : cases) {
    int32_t id = 0, wkno = 0, flag = 0;
    OP_GET_OPRC_INF(c.index, c.position, &id, &wkno, &flag);
    EXPECT_EQ(id, c.id) << c.index << "," << c.position;
    EXPECT_EQ(wkno, c.wkno) << c.index << "," << c.position;
    EXPECT_EQ(flag, c.flag) << c.index << "," << c.position;
    EXPECT_EQ(OP_GET_OPID(c.index, c.position), c.id);
    EXPECT_EQ(OP_GET_WKNO(c.index, c.position), c.wkno);
  }
  EXPECT_EQ(OP_GET_IDXDAT_MAX(1), 2);
  EXPECT_EQ(OP_GET_IDXDAT_MAX(2), 0);
  EXPECT_EQ(OP_GET_IDXDAT_MAX(9), 0);
  AP_OPRC_FINISH(ocb);
}

TEST_F(Packages, TheBracketReadsItsSnapshotAndOutsideReadsAfresh) {
  AP_OPRC_INIT(ocb);
  oplogsrv::add_work_entry(1, 103, 13);
  EXPECT_EQ(OP_GET_IDXDAT_MAX(1), 2);
  AP_OPRC_FINISH(ocb);
  EXPECT_EQ(OP_GET_IDXDAT_MAX(1), 3);
}

TEST_F(Packages, WorkNumberSearchGivesTheFirstEntry) {
  oplogsrv::add_work_entry(2, 201, 31);  // the same work number earlier
  int32_t index = -1, position = -1;
  EXPECT_TRUE(OP_SCH_WKNO(31, &index, &position));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(position, 1);
  EXPECT_FALSE(OP_SCH_WKNO(99, &index, &position));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(position, 0);
}

TEST_F(Packages, CommandNamesOfProgramNumbers) {
  oplogsrv::set_command_name(8801, "YOTENINP");
  CMD_DATA_FILE_OPEN();
  struct {
    const char* text;
    bool found;
    const char* name;
  } cases[] = {
      {"8801", true, "YOTENINP"}, {" 8801 ", true, "YOTENINP"}, {"8802", false, ""},
      {"88x1", false, ""},        {"", false, ""},
  };
  for (const auto& c : cases) {
    qor::PStr text(c.text);
    uint8_t name[81] = {9, 'x'};
    bool found = !c.found;
    GET_NAME_TO_CMD(text.raw(), name, &found);
    EXPECT_EQ(found, c.found) << c.text;
    EXPECT_EQ(std::string(qor::pstr_view(name)), c.name) << c.text;
  }
  CMD_DATA_FILE_CLOSE();
}

}  // namespace
