// The copies of the input sheet and the operation test of the sheet run.
#include <gtest/gtest.h>

#include "framework/framework.h"
#include "radial_fixture.h"

namespace radtest {
namespace {

using radtrav::kCalcLayout;
using radtrav::kInputLayout;

// Both tests go one way: input() stores sheet 50, copy() carries it into sheet 51 and returns 51
// as reread from the store, so the checks see what was really written.
class Copy : public Radial {
 protected:
  // Input sheet 50 with a known pattern in the fields nothing reads.
  void input(int back) {
    // With back 0, head() writes no backsight name and the field stays zero bytes.
    std::string h = head(kInputLayout, 5, 1, back, 12.3456, 2);
    // The bare offsets are input-layout positions. In the calculation layout these header values
    // sit 20 bytes further on (346 to 366, 370 to 390, 459 to 479), the row values 8 bytes further
    // (125 to 133, 200 to 208).
    put_real(h, 346, 7.25);       // further values
    h[370] = 3;
    put_real(h, 459, -1.5);
    // Only the first row names the instrument; with back 0 its sighted point is left empty too.
    std::vector<std::string> rs = rows(kInputLayout, 1, {{back, 20}, {11, 21}});
    for (auto& r : rs) {
      r[0] = 9;                   // row flag
      put_real(r, kInputLayout.r_angle, 33.1);
      r[125] = 4;
      put_real(r, 200, 6.5);
      put_name(r, kInputLayout.r_check, "  5mm");
    }
    store(radtrav::kInputSheet, 50, h, rs);
  }
  // input() must have run first, since sheet 50 is read here.
  shtdbmgr::Sheet copy(const char* form, bool same) {
    SHEET_REC in{}, out{};
    int32_t st = -1;
    READ_SHEET(PStr(radtrav::kInputSheet).raw(), 50, &in, &st);
    READ_SHEET(PStr(form).raw(), 51, &out, &st);
    EXPECT_TRUE(same ? radtrav::DATA_COPY_SAME(&in, &out) : radtrav::DATA_COPY(&in, &out));
    WRITE_SHEET(&out, &st);
    return stored(51);
  }
};

TEST_F(Copy, IntoTheCalculationLayout) {
  station_and_points();
  input(0);
  const auto s = copy(kCalcForm, false);
  const std::string& h = s.dbs[0].records.at(0);
  ASSERT_EQ(h.size(), 551u);
  EXPECT_EQ(text(h, 21), en(5, "R5"));
  // The display text is the number left-aligned in 5 places, a colon and the name part padded to
  // 10, while the name field keeps the " %5d#" form of en().
  EXPECT_EQ(text(h, 0), "5    :R5        ");  // the route's name part kept
  EXPECT_EQ(text(h, 83), en(1));
  EXPECT_EQ(text(h, 239), "     0#");  // no backsight: point 0
  EXPECT_EQ(text(h, 218), "");
  EXPECT_DOUBLE_EQ(real(h, 296), 12.3456);
  EXPECT_DOUBLE_EQ(real(h, 366), 7.25);
  EXPECT_EQ(h[390], 3);
  EXPECT_DOUBLE_EQ(real(h, 479), -1.5);
  EXPECT_EQ(h[549], 2);  // direction mode
  const auto& rs = s.dbs[1].records;
  ASSERT_EQ(rs.size(), 2u);
  for (const std::string& r : rs) {
    ASSERT_EQ(r.size(), 301u);
    EXPECT_EQ(r[0], 0);                  // row flag cleared
    EXPECT_EQ(text(r, 1), "");           // the calculation fills row 1's
    EXPECT_DOUBLE_EQ(real(r, 125), 33.1);
    EXPECT_EQ(r[133], 4);
    EXPECT_DOUBLE_EQ(real(r, 208), 6.5);
    EXPECT_EQ(text(r, 294), "  5mm");
  }
  EXPECT_EQ(text(rs[1], 84), en(11));
  EXPECT_EQ(text(rs[1], 63), "11   :          ");
  EXPECT_EQ(text(rs[1], 237), en(21));
  EXPECT_EQ(text(rs[0], 22), en(1));
}

TEST_F(Copy, RecordForRecord) {
  station_and_points();
  input(2);
  const auto s = copy(radtrav::kInputSheet, true);
  const std::string& h = s.dbs[0].records.at(0);
  ASSERT_EQ(h.size(), 531u);
  // input() fills names only, so a text in this form is made on the way through copy().
  EXPECT_EQ(text(h, 206), "2    :          ");
  EXPECT_EQ(h[529], 2);
  const auto& rs = s.dbs[1].records;
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0][0], 9);  // the row flag and the instrument's display keep theirs
  EXPECT_EQ(text(rs[0], 1), "1    :          ");
  EXPECT_EQ(text(rs[1], 59), "11   :          ");
  EXPECT_DOUBLE_EQ(real(rs[1], 117), 33.1);
}

// A calculation task that cannot be started is a failure, never an answer 0.
TEST_F(Radial, TaskThatCannotBeStarted) {
  SHEET_REC input{};
  EXPECT_EQ(radtrav::AWAKE_CAL_TSK(&input), -1);
  // Starts at 0 so that the check below fails if the call leaves the answer untouched.
  int32_t answer = 0;
  EXPECT_FALSE(radtrav::NET_REMOVE(&input, &answer));
  EXPECT_NE(answer, 0);
}

TEST_F(Radial, OperationOfTheRadialTraverse) {
  OPRC_LNK(&PROGRAM_OCB);
  struct Case {
    uint8_t kind;
    int16_t program;
    const char* text;
    bool ours;
  };
  // Kind 0 is judged by the program number, kind 2 by the number in the text, where the leading
  // zero of 08646 does not matter; kind 1 is refused even with 8646.
  const Case cases[] = {{0, 8646, "", true},        {0, 8833, "", false},
                        {2, 0, "RUN 08646", true},  {2, 0, "RUN 8833", false},
                        {1, 8646, "", false}};
  for (const Case& c : cases) {
    std::string rec(42, '\0');
    rec[0] = char(c.kind);
    std::memcpy(rec.data() + 1, &c.program, 2);
    const int32_t value = 77;
    std::memcpy(rec.data() + 7, &value, 4);
    std::memcpy(rec.data() + 11, c.text, std::strlen(c.text));
    const int32_t id = oplogsrv::add_record(rec);
    int32_t sheet = 0;
    EXPECT_EQ(radtrav::GET_OPRC_ID_PGM(id, &sheet), c.ours) << int(c.kind) << c.text;
    // The sheet number is expected for refused records as well, so only the return value tells
    // whose operation it is.
    EXPECT_EQ(sheet, 77);
  }
  OPRC_UNLNK(&PROGRAM_OCB);
}

}  // namespace
}  // namespace radtest
