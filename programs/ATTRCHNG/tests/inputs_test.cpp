// The value inputs of the kind screens on a lent drawing: the limits of
// each typed value, the values taken from picked elements, and the string
// extent.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "values.h"
#include "y4dbcal/fonts.h"

namespace {

using namespace attrtest;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179587;

// A value input at (row 0, column 9) from a start value: the value it
// leaves.
using Field = std::function<double(CMCB*, int32_t*)>;
Field integer_field(void (*f)(CMCB*, int32_t, int32_t, int32_t*, int32_t*), int32_t start = 3) {
  return [f, start](CMCB* c, int32_t* code) {
    int32_t v = start;
    f(c, 0, 9, &v, code);
    return double(v);
  };
}
Field real_field(void (*f)(CMCB*, int32_t, int32_t, double*, int32_t*), double start = 3.0) {
  return [f, start](CMCB* c, int32_t* code) {
    double v = start;
    f(c, 0, 9, &v, code);
    return v;
  };
}

class Inputs : public Fixture {
 protected:
  void build(drawfix::Builder& b) override {
    near_ = add_text(b, 200, 0, kHalfPi + 2e-6, "AB");
    far_ = add_text(b, 200, 20, kHalfPi + 2e-5, "AB");
    spaced_ = add_text(b, 200, 40, 0.0, "AB");
    // A dimension (300,0)-(310,0) with arrow 5 of size 2.5 at its start.
    db_element_ex dim = drawfix::line_rec(300, 0, 310, 0);
    dim.kind = 11;
    uint8_t* d = reinterpret_cast<uint8_t*>(&dim);
    qor::st_i16(d + 307, 5), qor::st_i16(d + 309, 1), qor::st_f64(d + 311, 2.5);
    qor::st_i16(d + 319, 3), qor::st_i16(d + 321, 1), qor::st_f64(d + 323, 2.0);
    qor::st_f64(d + 331, 300), qor::st_f64(d + 347, 310);
    b.add(dim);
    // A line of kind 3 (L1 4, L2 1, L3 2) at (0,60)-(10,60).
    db_element_ex dashed = drawfix::line_rec(0, 60, 10, 60);
    qor::st_i16(reinterpret_cast<uint8_t*>(&dashed) + 8, 3);
    reinterpret_cast<uint8_t*>(&dashed)[10] = 4;
    const float segs[10] = {4, 1, 2, 1};
    std::memcpy(reinterpret_cast<uint8_t*>(&dashed) + 11, segs, sizeof segs);
    b.add(dashed);
  }
  void SetUp() override {
    Fixture::SetUp();
    // The third string's spacing is -0.01.
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    const int16_t att = ATT_SYMB_DETAIL(dbcb, 1, 100, 3.0, 1.0, 0.0, 0, -0.01);
    uint8_t head[8];
    DB_SEEK(dbcb, spaced_);
    DB_GET(dbcb, head, 8);
    qor::st_i16(head + 6, att);
    DB_SEEK(dbcb, spaced_);
    DB_PUT(dbcb, head, 8);
    DB_CLOSE(dbcb);
  }

  // One input between the command's start and end: the code it ended with.
  int32_t input(const std::string& script, const std::function<void(CMCB*, int32_t*)>& routine) {
    qor::con::reset();
    qor::con::use_script(script);
    attrchng::INIT(0);
    int32_t code = -1;
    routine(&attrchng::cmcb, &code);
    attrchng::FINISH();
    return code;
  }

  int32_t near_ = 0, far_ = 0, spaced_ = 0;
};

TEST_F(Inputs, TypedValuesWithinTheirLimits) {
  struct Case {
    const char* name;
    std::string script;
    Field run;  // the value afterwards
    int32_t code;
    double value;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"arrow kind 17", "type 17\n", integer_field(INP_AKD2), 0, 17, {}},
      {"arrow kind 18 refused", "type 18\n", integer_field(INP_AKD2), 7, 3, {"0"}},
      {"mark 0 refused", "type 0\n", integer_field(INP_MKKD), 7, 3, {"0"}},
      {"mark 15", "type 15\n", integer_field(INP_MKKD), 0, 15, {}},
      {"line kind 5", "type 5\n", integer_field(INP_LKD2), 0, 5, {}},
      {"line kind 6 refused", "type 6\n", integer_field(INP_LKD2), 7, 3, {"0"}},
      {"direction 1", "type 1\n", integer_field(INP_STDR), 0, 1, {}},
      {"direction 2 refused", "type 2\n", integer_field(INP_STDR), 7, 3, {"0"}},
      {"mark size 0 refused", "type 0\n", real_field(INP_MKSZ), 7, 3.0, {"0"}},
      {"arrow size 2.5", "type 2.5\n", real_field(INP_ARSZ), 0, 2.5, {}},
      {"symbol size -1 refused", "type -1\n", real_field(INP_SYSZ), 7, 3.0, {"0"}},
      {"spacing 0", "type 0\n", real_field(INP_SPC), 0, 0.0, {}},
      {"spacing -0.005", "type -0.005\n", real_field(INP_SPC), 0, -0.005, {}},
      {"spacing -0.01 refused with the buzzer", "type -0.01\n", real_field(INP_SPC), 7, 3.0, {}},
      {"a key is the caller's", "key 3\n", real_field(INP_STSZ), 3, 3.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = 0;
    const int32_t code = input(c.script, [&](CMCB* cmcb, int32_t* k) { value = c.run(cmcb, k); });
    EXPECT_EQ(code, c.code);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(errors(), c.errors);
  }
  input("type -0.01\n", [](CMCB* c, int32_t* k) {
    double v = 0;
    INP_SPC(c, 0, 9, &v, k);
  });
  EXPECT_EQ(logged("BUZZER").size(), 1u);
}

TEST_F(Inputs, ValuesTakenFromPickedElements) {
  int32_t direction = -1;
  auto pick_direction = [&](const std::string& script) {
    direction = -1;
    return input(script, [&](CMCB* c, int32_t* k) { INP_STDR(c, 0, 9, &direction, k); });
  };
  EXPECT_EQ(pick_direction("pick 201 0 0.5\n"), 0);
  EXPECT_EQ(direction, 1);  // pi/2 + 2e-6: vertical
  EXPECT_EQ(pick_direction("pick 201 20 0.5\n"), 0);
  EXPECT_EQ(direction, 0);  // pi/2 + 2e-5: not
  EXPECT_EQ(pick_direction("pick 500 500 0.5\n"), 7);
  EXPECT_EQ(errors(), std::vector<std::string>{"0"});

  // Values taken from a picked element: the code is 0 though no key was
  // typed.
  struct Picked {
    const char* name;
    const char* script;
    Field run;
    double value;
  };
  const Picked picked[] = {
      {"spacing -0.01 of a string", "pick 201 40 0.5\n", real_field(INP_SPC, 1.0), -0.01},
      {"arrow kind of a dimension", "pick 305 0 0.5\n", integer_field(INP_AKD2, 0), 5},
      {"arrow size of a dimension", "pick 305 0 0.5\n", real_field(INP_ARSZ, 1.0), 2.5},
      {"line kind of a line", "pick 5 60 0.5\n", integer_field(INP_LKD2, 0), 3},
      {"mark kind", "pick 80 0 0.5\n", integer_field(INP_MKKD, 0), 3},
  };
  for (const Picked& c : picked) {
    SCOPED_TRACE(c.name);
    double value = 0;
    EXPECT_EQ(input(c.script, [&](CMCB* cmcb, int32_t* k) { value = c.run(cmcb, k); }), 0);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_TRUE(errors().empty());
  }
  // Intervals from a line of the same kind; another kind gives 301 and
  // the field is read again.
  double l[3] = {9, 9, 9};
  auto intervals = [&](int32_t kind, const std::string& script) {
    l[0] = l[1] = l[2] = 9;
    return input(script, [&](CMCB* c, int32_t* k) { INP_LKD(c, kind, 1, 8, 17, 26, &l[0], &l[1], &l[2], 1, k); });
  };
  EXPECT_EQ(intervals(3, "pick 5 60 0.5\n"), 0);
  EXPECT_EQ(std::vector<double>(l, l + 3), (std::vector<double>{4, 1, 2}));
  EXPECT_EQ(intervals(4, "pick 5 60 0.5\nkey 7\n"), 7);
  EXPECT_EQ(std::vector<double>(l, l + 3), (std::vector<double>{9, 9, 9}));
  EXPECT_EQ(errors(), std::vector<std::string>{"301"});
}

TEST_F(Inputs, AnglesAreBroughtIntoRange) {
  // 7.0 radians typed in degrees, minutes and seconds.
  const double degrees = 7.0 * 180.0 / 3.141592653589793;  // 401 deg 04' 13.64"
  const int d = int(degrees), m = int((degrees - d) * 60);
  const double sec = ((degrees - d) * 60 - m) * 60;
  char packed[64];
  std::snprintf(packed, sizeof packed, "%d.%02d%08.5f", d, m, sec);
  std::string typed = packed;
  typed.erase(typed.find('.', typed.find('.') + 1), 1);  // D.MMSSsssss
  double radians = 0;
  ASSERT_TRUE(qor::con::parse_dms(typed, radians)) << typed;
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "direction angle" : "plain angle");
    double angle = 0;
    EXPECT_EQ(input("type " + typed + "\n",
                    [&](CMCB* c, int32_t* k) { INP_STAN(c, 0, 9, direct, &angle, k); }),
              0);
    EXPECT_NEAR(angle, direct ? radians : radians - kTwoPi, 1e-12);
  }
}

TEST_F(Inputs, IntervalsOfALineKind) {
  double l1 = 1, l2 = 1, l3 = 1;
  auto intervals = [&](int32_t kind, int32_t start, const std::string& script) {
    l1 = l2 = l3 = 1;
    return input(script, [&](CMCB* c, int32_t* k) {
      INP_LKD(c, kind, 1, 8, 17, 26, &l1, &l2, &l3, start, k);
    });
  };
  // Kind 2: L2 entered ends the input, L3 is never asked.
  EXPECT_EQ(intervals(2, 1, "type 4\ntype 2\ntype 9\n"), 0);
  EXPECT_EQ(std::vector<double>({l1, l2, l3}), std::vector<double>({4, 2, 1}));
  // Key 4 on L2 of kind 2 stays on L2.
  EXPECT_EQ(intervals(2, 2, "key 4\ntype 3\n"), 0);
  EXPECT_EQ(std::vector<double>({l1, l2, l3}), std::vector<double>({1, 3, 1}));
  // Kind 4 asks all three; a value not above 0 is asked again.
  EXPECT_EQ(intervals(4, 1, "type 10\ntype 0\ntype 2\ntype 1\n"), 0);
  EXPECT_EQ(std::vector<double>({l1, l2, l3}), std::vector<double>({10, 2, 1}));
  EXPECT_EQ(errors(), std::vector<std::string>{"0"});
  // Key 1 goes back to the caller.
  EXPECT_EQ(intervals(4, 3, "key 1\n"), 1);
}

TEST_F(Inputs, StringExtent) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  const int16_t font = DB_PUTQORFONTINFOMATION(dbcb, "GOTH", "GOTHIC");
  ASSERT_GT(font, 0);
  const qor::PStr text("ABCD"), one("A");
  const double length = DB_GETSTRINGLENG(dbcb, font, 0.0, 3.0, 1.0, text.raw());
  ASSERT_GT(length, 0.0);
  struct Case {
    int32_t alignment;
    const qor::PStr* text;
    double spacing;
    double xs, xe;  // along the x axis from a base line 10..30
  };
  const double one_length = DB_GETSTRINGLENG(dbcb, font, 0.0, 3.0, 1.0, one.raw());
  const Case cases[] = {
      {0, &text, 0.0, 10, 10 + length},
      {1, &text, 0.0, 30 - length, 30},
      {2, &text, 0.0, 20 - length / 2, 20 + length / 2},  // the midpoint stays
      {3, &text, 0.0, 10, 30},
      {0, &text, 0.5, 10, 10 + length + 1.5},  // three gaps of 0.5
      {0, &one, 0.5, 10, 10 + one_length},     // one character: no gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    double xs = 10, ys = 5, xe = 30, ye = 5;
    STRING_EXTENT(dbcb, c.text->raw(), &xs, &ys, &xe, &ye, c.spacing, font, 0.0, 3.0, 1.0,
                  c.alignment);
    EXPECT_NEAR(xs, c.xs, 1e-4);
    EXPECT_NEAR(xe, c.xe, 1e-4);
    EXPECT_DOUBLE_EQ(ys, 5);
    EXPECT_DOUBLE_EQ(ye, 5);
  }
  // A base line of no length keeps both points.
  double xs = 10, ys = 5, xe = 10, ye = 5;
  STRING_EXTENT(dbcb, text.raw(), &xs, &ys, &xe, &ye, 0.0, font, 0.0, 3.0, 1.0, 0);
  EXPECT_EQ(std::vector<double>({xs, ys, xe, ye}), std::vector<double>({10, 5, 10, 5}));
  DB_CLOSE(dbcb);
}

}  // namespace
