// The base name of a result set from "SEIKA_DB.CTL" and the file names made
// from it.
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::string str(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class Names : public ::testing::Test {
 protected:
  void SetUp() override { SEIKA_DB_LNK(); }
  void control(const std::string& bytes) { qortest::write_suite_file("SEIKA_DB.CTL", bytes); }
  bool control_exists() { return L_FSTAT(qor::PStr("SEIKA_DB.CTL").raw()); }
  qortest::TempWorkspace ws_;
  uint8_t n_[81] = {};
};

TEST_F(Names, WithoutControlFileTheBaseIsTheWorkName) {
  MKF_KYUSEKI_LAYNM(n_);
  EXPECT_EQ(str(n_), "SEIKAWRK.QLY");
  MKF_KYUSEKI_NAME(3, n_);
  EXPECT_EQ(str(n_), "SEIKAWRK.KH3");
  GET_SEIKA_LAYOUT(n_);
  EXPECT_EQ(str(n_), "SEIKAWRK.ZTL");
}

TEST_F(Names, ControlFileLineNamesEveryFileOfTheSet) {
  std::string base = std::string(1, qor::current_drive()) + ":\\RES\\B";
  control(base + "\r\nignored\r\n");
  SEIKA_DB_LNK();
  struct Case {
    void (*make)(uint8_t*);
    const char* tail;
  } cases[] = {
      {[](uint8_t* n) { MKF_ZUSIKI_NAME(7, n); }, ".Z07"},
      {[](uint8_t* n) { MKF_ZUSIKI_NAME(12, n); }, ".Z12"},
      {[](uint8_t* n) { MKF_TERGET_NAME(3, 2, n); }, ".B03"},
      {[](uint8_t* n) { MKF_KAKSZI_NAME(1, n); }, ".Y01"},
      {[](uint8_t* n) { MKF_KYUSEKI_NAME(10, n); }, ".KH10"},
      {[](uint8_t* n) { GET_SEIKA_LAYOUT(n); }, ".ZTL"},
  };
  for (const Case& c : cases) {
    c.make(n_);
    EXPECT_EQ(str(n_), base + c.tail);
  }
}

TEST_F(Names, MissingLayoutDatabaseRemovesTheControlFile) {
  uint8_t b[81] = {};
  qor::pstr_set(b, "RES1");
  ASSERT_EQ(DEF_SEIKA_FNAME(b), 0);
  SEIKA_DB_LNK();
  GET_SEIKA_BASE(n_);
  EXPECT_EQ(str(n_), "RES1");
  EXPECT_FALSE(ZUKAKU_FNAME_EXIST());
  EXPECT_FALSE(control_exists());
  SEIKA_DB_LNK();
  GET_SEIKA_BASE(n_);
  EXPECT_EQ(str(n_), "SEIKAWRK");

  // With the layout database there, the control file stays.
  ASSERT_EQ(DEF_SEIKA_FNAME(b), 0);
  SEIKA_DB_LNK();
  qortest::write_suite_file("RES1.ZTL", std::string(512, '\0'));
  EXPECT_TRUE(ZUKAKU_FNAME_EXIST());
  EXPECT_TRUE(control_exists());
  DEL_SEIKA_FNAME();
  EXPECT_FALSE(control_exists());
  FILE_ERASE(qor::PStr("RES1.ZTL").raw());
  FILE_ERASE(qor::PStr("RES1.ZTL").raw());  // a missing file is no error
  EXPECT_FALSE(L_FSTAT(qor::PStr("RES1.ZTL").raw()));
}

// A base name that leaves the current drive or climbs out of its folders is
// not taken from the control file, nor written into it.
TEST_F(Names, BaseNameOutsideTheDriveIsRefused) {
  const char cur = qor::current_drive();
  const std::string other(1, cur == 'C' || cur == 'c' ? 'D' : 'C');
  for (const std::string& bad : {other + ":\\X\\B", std::string("..\\B"), std::string("\\RES\\..\\..\\B"),
                                 std::string(1, cur) + ":..\\B"}) {
    SCOPED_TRACE(bad);
    control(bad + "\r\n");
    EXPECT_EQ(REP_SEIKA_FNAME(n_), 1);
    EXPECT_EQ(str(n_), "SEIKAWRK");
    uint8_t b[81] = {};
    qor::pstr_set(b, bad);
    EXPECT_EQ(DEF_SEIKA_FNAME(b), 1);
    EXPECT_EQ(qortest::read_file(qor::host_path("SEIKA_DB.CTL").path), bad + "\r\n");
  }
  // A long line is cut to 80 characters.
  control(std::string(100, 'L'));
  EXPECT_EQ(REP_SEIKA_FNAME(n_), 0);
  EXPECT_EQ(str(n_), std::string(80, 'L'));
}

}  // namespace
