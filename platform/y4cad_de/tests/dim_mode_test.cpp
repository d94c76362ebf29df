// DIM_MODE_GET on a drawing file whose dimension settings the test writes
// byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4cad_de/y4cad_de.h"
#include "y4dbcal/y4dbcal.h"

namespace {

std::string pstr(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class DimMode : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    {
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    std::memset(mi, 0, sizeof mi);
  }
  void TearDown() override { DB_CLOSE(dbcb); }

  dimmode get() {
    PUT_MODE_INF(dbcb, 0, mi, 2048);
    dimmode m;
    std::memset(&m, 0xAA, sizeof m);
    DIM_MODE_GET(dbcb, &m);
    return m;
  }

  static constexpr const char* kPath = "B:\\DIM.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  uint8_t mi[2048];
};

TEST_F(DimMode, FieldsAndUnits) {
  qor::st_i16(mi + 768, 2);
  qor::st_i16(mi + 770, 3);
  qor::st_i16(mi + 774, 30);
  qor::st_i16(mi + 776, 25);
  mi[778] = 1;
  mi[779] = 1;
  mi[780] = 0xFF;  // -1
  mi[784] = 1;
  mi[788] = 1;
  mi[789] = 3;
  mi[791] = 3;
  qor::st_f64(mi + 796, 0.5);
  mi[804] = 1;
  qor::st_i16(mi + 805, 18);
  qor::st_f64(mi + 808, 1.25);
  qor::st_i16(mi + 862, 9);
  qor::st_i16(mi + 878, 35);
  const int16_t lengths[7] = {10, 10, 5, 60, 80, 1, 5};
  for (int i = 0; i < 7; ++i) qor::st_i16(mi + 880 + 2 * i, lengths[i]);
  dimmode m = get();
  const DimMode1Rec& r = m.dim_mode1_rec;
  EXPECT_EQ(r.dim_arrow_rec.dim_kind, 2);
  EXPECT_EQ(r.dim_arrow_rec.arw_kind, 3);
  EXPECT_EQ(r.dim_arrow_rec.arw_size, 3.0);
  EXPECT_EQ(r.dim_arrow_rec.str_size, 2.5);
  EXPECT_TRUE(r.dim_arrow_rec.str_flg);
  EXPECT_TRUE(r.assist_rec.flg);
  EXPECT_EQ(r.assist_rec.size, 1.25);
  EXPECT_EQ(r.write_way, -1);
  EXPECT_TRUE(r.dimens_put);
  EXPECT_EQ(r.len_unit_rec.unit, 1);
  EXPECT_EQ(r.len_unit_rec.figre, 3);
  EXPECT_EQ(r.ang_unit_rec.unit, 3);
  EXPECT_EQ(r.round, 0.5);
  EXPECT_TRUE(r.tick_rec.flg);
  EXPECT_DOUBLE_EQ(r.tick_rec.size, 1.8);
  EXPECT_TRUE(r.cent_rec.flg);
  EXPECT_DOUBLE_EQ(r.cent_rec.size, 0.9);
  EXPECT_DOUBLE_EQ(r.error_rec.str_high, 3.5);
  EXPECT_EQ(m.dim_mode2_rec.length_l4, 6.0);
  EXPECT_EQ(m.dim_mode2_rec.length_s2, 0.5);
  // The bytes the record is stored with: booleans 0 or 1, nothing stale.
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&m);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[22], 0);
  EXPECT_EQ(qor::ld_i16(b + 23), -1);
  EXPECT_EQ(b[46], 0);      // empty front text
  EXPECT_EQ(b[46 + 1], 0);  // and no leftover bytes after it
}

TEST_F(DimMode, TextsFlagsAndCentreMark) {
  // Front text: flag 1 but no characters is off; back text on with "ABC".
  mi[816] = 1;
  mi[817] = 0;
  std::memset(mi + 818, ' ', 20);
  mi[838] = 1;
  mi[839] = 3;
  std::memcpy(mi + 840, "ABC", 3);
  // Tolerances: flag byte 2 still on; four characters and two blanks.
  mi[864] = 2;
  std::memcpy(mi + 865, "+0.05 ", 6);
  mi[871] = 0;
  std::memcpy(mi + 872, "      ", 6);
  mi[784] = 2;  // any other flag with a 2 is off
  mi[794] = 2;
  qor::st_i16(mi + 862, -30);
  dimmode m = get();
  const DimMode1Rec& r = m.dim_mode1_rec;
  EXPECT_FALSE(r.dim_str_rec.front_flg);
  EXPECT_EQ(pstr(r.dim_str_rec.front_str), "");
  EXPECT_TRUE(r.dim_str_rec.back_flg);
  EXPECT_EQ(pstr(r.dim_str_rec.back_str), "ABC");
  EXPECT_TRUE(r.error_rec.plus_flg);
  EXPECT_EQ(pstr(r.error_rec.plus_str), "+0.05");
  EXPECT_FALSE(r.error_rec.mins_flg);
  EXPECT_EQ(pstr(r.error_rec.mins_str), "");
  EXPECT_FALSE(r.dimens_put);
  EXPECT_FALSE(r.dim_zero);
  EXPECT_FALSE(r.cent_rec.flg);
  EXPECT_EQ(r.cent_rec.size, 3.0);
  // A length byte beyond the 20 characters stored keeps to them.
  mi[817] = 200;
  m = get();
  EXPECT_EQ(m.dim_mode1_rec.dim_str_rec.front_str[0], 20);
}

}  // namespace
