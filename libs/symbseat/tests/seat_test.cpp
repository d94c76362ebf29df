// The two sheet libraries over their files: where the sheet is looked for,
// the copy from the master folder, and each library's own state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using seatfix::Prim;

std::string name_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

struct PName {
  explicit PName(const std::string& s) {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  uint8_t b[256] = {};
};

class SeatFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    qor::dirs::set_folder(72, "B:\\SHEET\\");
    std::filesystem::create_directories(qor::host_path("B:\\WORK\\").path);
  }
  void write(const char* folder, const std::string& name, const seatfix::Sheet& s) {
    std::string base = std::string(folder) + name;
    qortest::write_suite_file((base + ".IDX").c_str(), s.idx());
    qortest::write_suite_file((base + ".DAT").c_str(), s.dat);
  }
  static seatfix::Sheet sheet(int16_t no, const std::string& name, float r1, float r2) {
    seatfix::Sheet s;
    s.add({no, name, r1, r2, {{1, {r1, r2, 0, 0, 0, 0}}}});
    return s;
  }

  qortest::TempWorkspace ws;
  SEAT_CURSOR cur{};
  SEAT_CURSOR lcur{};
};

TEST_F(SeatFiles, DefaultSheetInTheWorkFolder) {
  write("B:\\WORK\\", "SYMBSEAT", sheet(5, "CROSS", 1, 2));
  for (const char* given : {"", "********", "SYMBSEAT"}) {
    SYMBSEAT(&cur, PName(given).b, 0);
    EXPECT_EQ(std::string(cur.seat_name, 8), "SYMBSEAT") << given;
    uint8_t nm[17] = {};
    double x = 0, y = 0;
    int16_t count = -1, err = -1;
    SYMBSEATFOUND(&cur, 5, nm, &x, &y, &count, &err);
    EXPECT_EQ(err, 0) << given;
    EXPECT_EQ(name_of(nm), "CROSS");
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(count, 1);
    PRM_REC p{};
    SYMBSEATGETPRM(&cur, &p);
    EXPECT_EQ(p.prm_kind, 1);
    EXPECT_EQ(p.v[1], 2.0f);
    int16_t max = 0;
    SYMBSEATMAX(&cur, &max);
    EXPECT_EQ(max, 5);
    EXPECT_TRUE(SYMBSEATNUMBERUSED(nm, 5, &cur));
    EXPECT_FALSE(SYMBSEATNUMBERUSED(nm, 6, &cur));
    int16_t no = 0;
    SYMBSEATNAMESEARCH(&cur, PName("CROSS").b, &no);
    EXPECT_EQ(no, 5);
    SYMBSEATEND(&cur);
    SYMBSEATFOUND(&cur, 5, nm, &x, &y, &count, &err);
    EXPECT_EQ(err, 1);
  }
}

TEST_F(SeatFiles, MasterCopiedOnlyWhenTheSystemAsks) {
  // The master folder's path taken on the drive of folder 11.
  qor::dirs::set_folder(11, "D:\\");
  write("D:\\SHEET\\", "SYMBSEAT", sheet(8, "MASTER", 0, 0));
  uint8_t nm[17] = {};
  double x = 0, y = 0;
  int16_t count = 0, err = 0;
  // Status 1 (unset): the work folder's own sheet, none here.
  SYMBSEAT(&cur, PName("********").b, 0);
  SYMBSEATFOUND(&cur, 8, nm, &x, &y, &count, &err);
  EXPECT_EQ(err, 1);
  int16_t max = 0;
  SYMBSEATMAX(&cur, &max);
  EXPECT_EQ(max, -1);
  SYMBSEATEND(&cur);
  // Status 250: the master files come over to the work folder first.
  qor::reg::set_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "SYSTEMSTATUS", 250);
  SYMBSEAT(&cur, PName("********").b, 0);
  SYMBSEATFOUND(&cur, 8, nm, &x, &y, &count, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(name_of(nm), "MASTER");
  SYMBSEATEND(&cur);
}

TEST_F(SeatFiles, EachLibraryKeepsItsOwnSheet) {
  write("B:\\WORK\\", "SYMBSEAT", sheet(3, "SYM", 1, 1));
  write("B:\\WORK\\", "LSYMSEAT", sheet(3, "LINE", 4, 0.5f));
  SYMBSEAT(&cur, PName("").b, 0);
  LSYMSEAT(&lcur, PName("*").b, 0);
  EXPECT_EQ(std::string(lcur.seat_name, 8), "LSYMSEAT");
  uint8_t nm[17] = {};
  double w = 0, h = 0;
  int16_t count = 0, err = 0;
  LSYMSEATFOUND(&lcur, 3, nm, &w, &h, &count, &err);
  EXPECT_EQ(name_of(nm), "LINE");
  EXPECT_EQ(h, 0.5);
  SYMBSEATEND(&cur);
  LSYMSEATFOUND(&lcur, 3, nm, &w, &h, &count, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(LSYMSEATNUMBERUSED(nm, 3, &lcur));
  EXPECT_EQ(name_of(nm), "LINE");
  SYMBSEATFOUND(&cur, 3, nm, &w, &h, &count, &err);
  EXPECT_EQ(err, 1);
  LSYMSEATEND(&lcur);
}

TEST_F(SeatFiles, RefusedModesAndNamesLeaveAnEmptySheet) {
  write("B:\\WORK\\", "SYMBSEAT", sheet(3, "SYM", 1, 1));
  write("B:\\", "ESCAPE", sheet(3, "OUT", 1, 1));
  struct {
    const char* name;
    int16_t mode;
  } cases[] = {{"SYMBSEAT", 1}, {"..\\ESCAPE", 0}, {"B:ESCAPE", 0}, {"../ESCAPE", 0}, {"..", 0}};
  for (const auto& c : cases) {
    SYMBSEAT(&cur, PName(c.name).b, c.mode);
    uint8_t nm[17] = {};
    double x = 0, y = 0;
    int16_t count = 0, err = 0;
    SYMBSEATFOUND(&cur, 3, nm, &x, &y, &count, &err);
    EXPECT_EQ(err, 1) << c.name;
    EXPECT_EQ(cur.cur_no, -1);
    SYMBSEATEND(&cur);
  }
}

}  // namespace
