// The shared checks: the packed sheet angle, the text helpers and the
// parcel attributes from code tables made in a temporary workspace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "arearslt/checks.h"
#include "arearslt/print_fields.h"
#include "survcalc/constants.h"
#include "tables_fixture.h"
#include "y4appkit/survey.h"

namespace {

using namespace landreg_test;

double rad(double d, double m, double s) {
  return (d + m / 60 + s / 3600) * survcalc::kPi / 180;
}

TEST(AngCho, PackedAngles) {
  struct Case { const char* what; int32_t mode; int32_t digits; double angle; double packed; };
  const Case cases[] = {
      {"59.96 seconds carry into the minute", 1, 1, rad(0, 59, 59.96), 1.0},
      {"right angle", 1, 0, rad(90, 0, 0), 90.0},
      {"seconds kept to one digit", 1, 1, rad(30, 15, 20.5), 30.15205},
      {"a full turn normalised to 0", 1, 0, 2 * survcalc::kPi, 0.0},
      {"just below zero normalised below 2π", 1, 4, -1e-8, 359.59599979},
      {"just below zero kept negative", 2, 4, -1e-8, -0.00000021},
  };
  for (const Case& c : cases) {
    double a = c.angle;
    arearslt::ANG_CHO(c.mode, c.digits, 1, &a);
    EXPECT_NEAR(a, c.packed, 1e-10) << c.what;
  }
}

// An angle at a point or a direction as the lists get it: rounded by the
// angle condition as the computation does (ANG_MAR), stored in the packed
// form (ANG_CHO) and printed from it (DMS_RAD, ANGPR). Angles exact in their
// digits keep them at every digit count, rounded up as half up; only what
// lies past the last digit is rounded, up or half up.
TEST(AngCho, AnglesExactInTheirDigitsKeepThem) {
  struct Case { int32_t digits; uint8_t method; double d, m, s; double packed; const char* text; };
  const Case cases[] = {
      {3, 3, 270, 0, 0, 270.0, "270-00-00.000"},
      {3, 1, 270, 0, 0, 270.0, "270-00-00.000"},
      {4, 1, 270, 0, 0, 270.0, "270-00-00.0000"},  // the conditions a new site has
      {3, 3, 90, 0, 0, 90.0, "90-00-00.000"},
      {3, 3, 0, 0, 0, 0.0, "0-00-00.000"},
      {3, 3, 163, 18, 2.721, 163.1802721, "163-18-02.721"},
      {3, 3, 286, 41, 57.279, 286.4157279, "286-41-57.279"},
      {3, 3, 0, 0, 0.001, 0.0000001, "0-00-00.001"},
      {2, 3, 2, 0, 2.05, 2.000205, "2-00-02.05"},
      {1, 3, 359, 59, 59.9, 359.59599, "359-59-59.9"},
      {0, 3, 270, 0, 0, 270.0, "270-00-00"},
      {4, 3, 45, 0, 0.0001, 45.00000001, "45-00-00.0001"},
      {3, 3, 270, 0, 0.0001, 270.0000001, "270-00-00.001"},  // past the digits: up
      {3, 3, 270, 0, 0.0009, 270.0000001, "270-00-00.001"},
      {3, 1, 270, 0, 0.0004, 270.0, "270-00-00.000"},        // half up
      {3, 1, 270, 0, 0.0006, 270.0000001, "270-00-00.001"},
      {2, 3, 12, 34, 56.781, 12.345679, "12-34-56.79"},
      {0, 3, 12, 34, 56.2, 12.3457, "12-34-57"},
  };
  for (const Case& c : cases) {
    double a = rad(c.d, c.m, c.s);
    ANG_MAR(c.digits, c.method, &a);
    arearslt::ANG_CHO(1, c.digits, c.method, &a);
    EXPECT_NEAR(a, c.packed, 1e-11) << c.text;
    uint8_t t[81] = {};
    ANGPR(arearslt::DMS_RAD(a, c.digits, c.method), 9, c.digits, 1, t);
    std::string shown(reinterpret_cast<const char*>(t + 1), t[0]);
    shown.erase(0, shown.find_first_not_of(' '));
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, c.text);
  }
}

// The sheet editions' forms: ANG_CHG mode 2 for the angles of the rows
// (whole seconds half up, their fraction kept), RADDEG_TUIKA for the angle
// sum (seconds rounded to four decimals, whatever the digit count).
TEST(AngChg, SheetEditionAngleForms) {
  struct Case { const char* what; bool sum; int32_t digits; double angle; double packed; double tol; };
  const Case cases[] = {
      {"right angle", false, 0, rad(90, 0, 0), 90.0, 1e-8},
      {"fraction of the second kept", false, 0, rad(30, 15, 20.5), 30.15205, 1e-8},
      {"59.6 seconds stay in the minute", false, 1, rad(0, 59, 59.6), 0.59596, 1e-8},
      {"a full turn sum is 360.0", true, 4, 2 * survcalc::kPi, 360.0, 0.0},
      {"four right angles add up to 360.0", true, 0,
       rad(90, 0, 0) + rad(90, 0, 0) + rad(90, 0, 0) + rad(90, 0, 0), 360.0, 0.0},
      {"sum over 360 kept", true, -60, rad(1080, 0, 0), 1080.0, 0.0},
      {"seconds to four decimals", true, 0, rad(179, 59, 59.99996), 180.0, 0.0},
      {"seconds below the fourth decimal dropped", true, 2, rad(45, 30, 10.12341), 45.30101234,
       1e-11},
  };
  for (const Case& c : cases) {
    double a = c.angle;
    if (c.sum)
      arearslt::RADDEG_TUIKA(&a, c.digits, 1);
    else
      arearslt::ANG_CHG(2, &a, c.digits, 1);
    EXPECT_NEAR(a, c.packed, c.tol) << c.what;
  }
  // Mode 1 turns the packed form back into radians.
  double back = 90.0;
  arearslt::ANG_CHG(1, &back, 4, 1);
  EXPECT_NEAR(back, survcalc::kPi / 2, 1e-12);
}

TEST(Texts, TrimAndCut) {
  uint8_t t[81];
  qor::pstr_set(t, "  東京都  ");
  arearslt::RTRIM(t);
  EXPECT_EQ(str(t), "  東京都");
  arearslt::SPACE_CUT(t);
  EXPECT_EQ(str(t), "東京都");
  qor::pstr_set(t, "   ");
  arearslt::SPACE_CUT(t);
  EXPECT_EQ(str(t), "");
}

class Attributes : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    make_tables();
    FUD_STT();
    CKU_STT();
    TKD_STT();
    MAN_STT();
    ADR_STT();
    CMK_STT();
    int32_t st = -1;
    man("OWNER00001", "山田太郎", "ヤマダタロウ");
    man("TAXPAY0001", "鈴木花子", "スズキハナコ");
    adr("OWNER000010", "105-0001", "東京都  ", "港区 ", "1-2-3");
    adr("OWNER000012", "100-0002", "千代田区", "", "");
    adr("TAXPAY00010", "200-0003", "横浜市", "中区", "4-5");
    const CKU_REC d1 = cku(12003, "南町");
    CKU_PUT(12003, &d1, &st);
    ASSERT_EQ(st, 0);
    TKD_REC t{};
    t.code = 3;
    qor::pstr_set(t.name, "宅地造成", 80);
    TKD_PUT(3, &t, &st);
    CMK_REC k{};
    k.code = 10;
    qor::pstr_set(k.name, "宅地", 80);
    CMK_PUT(10, &k, &st);
    k.code = 20;
    qor::pstr_set(k.name, "畑", 80);
    CMK_PUT(20, &k, &st);
    ASSERT_EQ(st, 0);
    parcel(12003);
    end_all();
  }
  void end_all() {
    CMK_END();
    ADR_END();
    MAN_END();
    TKD_END();
    CKU_END();
    FUD_END();
  }
  void man(const char* code, const char* name, const char* reading) {
    MAN_REC m{};
    qor::pstr_set(m.code, code, 80);
    qor::pstr_set(m.name, name, 80);
    qor::pstr_set(m.reading, reading, 80);
    int32_t st = -1;
    MAN_PUT(m.code, &m, &st);
    ASSERT_EQ(st, 0);
  }
  void adr(const char* key, const char* post, const char* l1, const char* l2, const char* l3) {
    ADR_REC a{};
    qor::pstr_set(a.key, key, 80);
    qor::pstr_set(a.postcode, post, 80);
    qor::pstr_set(a.line1, l1, 80);
    qor::pstr_set(a.line2, l2, 80);
    qor::pstr_set(a.line3, l3, 80);
    int32_t st = -1;
    ADR_PUT(a.key, &a, &st);
    ASSERT_EQ(st, 0);
  }
  void parcel(int32_t district) {
    FUD_REC f{};
    f.number = 123;
    f.kind = 3;
    f.district = district;
    f.present = 10;
    f.registered = 20;
    qor::pstr_set(f.owner, "OWNER00001", 80);
    qor::pstr_set(f.address, "2", 80);
    qor::pstr_set(f.taxpayer, "TAXPAY0001", 80);
    f.area = 321.5;
    int32_t st = -1;
    FUD_PUT(123, &f, &st);
    ASSERT_EQ(st, 0);
  }
  void district(int32_t code, const char* name) {
    CKU_STT();
    const CKU_REC d = cku(code, name);
    int32_t st = -1;
    CKU_PUT(code, &d, &st);
    CKU_END();
    ASSERT_EQ(st, 0);
  }
  void set_district(int32_t code) {
    FUD_STT();
    parcel(code);
    FUD_END();
  }
  arearslt::ATTR_REC attr{};
  int32_t code = -1;
  uint8_t dname[21]{};
  void get(arearslt::SecondAddress second = arearslt::SecondAddress::OwnerAddressNo) {
    arearslt::ZOK_GET2(qor::PStr("   123#1-2").raw(), &attr, &code, dname, second);
  }
};

TEST_F(Attributes, OwnerAddressTypesAndCategories) {
  get();
  EXPECT_EQ(trimmed(attr.owner_code), "OWNER00001");
  EXPECT_EQ(trimmed(attr.owner_name), "山田太郎");
  EXPECT_EQ(trimmed(attr.owner_reading), "ヤマダタロウ");
  EXPECT_EQ(trimmed(attr.postcode), "105-0001");
  EXPECT_EQ(str(attr.address), "東京都港区1-2-3");
  EXPECT_EQ(attr.land_type, 3);
  EXPECT_EQ(trimmed(attr.land_type_name), "宅地造成");
  EXPECT_EQ(attr.present, 10);
  EXPECT_EQ(trimmed(attr.present_name), "宅地");
  EXPECT_EQ(attr.registered, 20);
  EXPECT_EQ(trimmed(attr.registered_name), "畑");
  EXPECT_EQ(trimmed(attr.taxpayer_code), "TAXPAY0001");
  EXPECT_EQ(trimmed(attr.taxpayer_name), "鈴木花子");
  EXPECT_EQ(str(attr.address2), "千代田区");  // the owner's address number 2
  EXPECT_DOUBLE_EQ(attr.registered_area, 321.5);
  EXPECT_EQ(str(attr.empty), "");
  get(arearslt::SecondAddress::TaxpayerFirst);
  EXPECT_EQ(str(attr.address2), "横浜市中区4-5");
}

TEST_F(Attributes, DistrictCodes) {
  struct Case { const char* what; int32_t parcel_district; bool with_main;
                int32_t code; const char* name; const char* main; };
  const Case cases[] = {
      {"sub-district without its main record", 12003, false, 12003, "南町", ""},
      {"sub-district with its main record", 12003, true, 12003, "南町", "港町"},
      {"main district", 12000, true, 12000, "港町", "港町"},
      {"no district", 0, true, 0, "", ""},
  };
  bool main_put = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.with_main && !main_put) {
      district(12000, "港町");
      main_put = true;
    }
    set_district(c.parcel_district);
    get();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(trimmed(dname), c.name);
    EXPECT_EQ(trimmed(attr.main_district), c.main);
  }
}

TEST_F(Attributes, MissingParcelLeavesEverythingCleared) {
  std::memset(&attr, 0x5a, sizeof attr);
  arearslt::ZOK_GET2(qor::PStr("   999#X").raw(), &attr, &code, dname,
                     arearslt::SecondAddress::OwnerAddressNo);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dname[0], 0);
  const arearslt::ATTR_REC zero{};
  EXPECT_EQ(std::memcmp(&attr, &zero, sizeof attr), 0);
}

TEST_F(Attributes, DistrictOfAParcel) {
  int32_t c = -1;
  uint8_t n[31]{};
  arearslt::GET_CKUDAT(qor::PStr("   123#1-2").raw(), &c, n);
  EXPECT_EQ(c, 12003);
  EXPECT_EQ(trimmed(n), "南町");
}

}  // namespace
