// Dimension groups: recording through the command interpreter, reference
// points on the measured lines, the chained drawing of the dimension lines
// of a group (device log) and the search buffer of hidden texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "elem_bytes.h"
#include "engine.h"
#include "open_drawing.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4newosg/y4newosg.h"

using namespace dbeng;
using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.141592653589793;

struct Dims : ::testing::Test, OpenDrawing {
  void SetUp() override { open_new(); }

  void args_clear() { std::memset(blk.at(286), 0, 736 - 286); }
  // A new element at the end, finished by the move to the next one (14,
  // or 15 with `update`); its number.
  int32_t append(const Bytes& e, bool update = false) {
    cmd(13);
    for (size_t done = 0; done < e.b.size();) {
      size_t n = std::min<size_t>(e.b.size() - done, 448);
      qor::st_u16(blk.at(286), uint16_t(n));
      std::memcpy(blk.at(288), e.b.data() + done, n);
      cmd(18);
      done += n;
    }
    cmd(22);
    const int32_t n = i32(286);
    cmd(update ? 15 : 14);
    return n;
  }
  std::vector<uint8_t> read(int32_t number) {
    s32(286, number);
    cmd(11);
    std::vector<uint8_t> out;
    cmd(28);
    size_t left = qor::ld_u16(blk.at(290));
    while (left > 0) {
      size_t n = std::min<size_t>(left, 448);
      qor::st_u16(blk.at(286), uint16_t(n));
      cmd(17);
      out.insert(out.end(), blk.at(288), blk.at(288) + n);
      left -= n;
    }
    return out;
  }
  // Starts recording; the number of the group element (the cursor stands
  // on the new slot after it).
  int32_t start(int16_t kind) {
    args_clear();
    s16(286, kind);
    cmd(1456);
    cmd(22);
    return i32(286) - 1;
  }
  void ref_point(double x, double y) {
    sf(286, x);
    sf(294, y);
    cmd(1457);
  }
  void end() { cmd(1458); }
  struct Ref {
    int index = 0;
    double x = 0, y = 0;
    int ok = 0;
  };
  Ref ref_get(int32_t number) {
    args_clear();
    s32(286, number);
    cmd(1475);
    return {blk.at(290)[0], f64(291), f64(299), blk.at(307)[0]};
  }
  int ref_put(int32_t number, uint8_t index, double x, double y) {
    args_clear();
    s32(286, number);
    blk.at(290)[0] = index;
    sf(291, x);
    sf(299, y);
    cmd(1476);
    return blk.at(307)[0];
  }
  static Bytes line(double x1, double y1, double x2, double y2) { return Bytes(2).f({x1, y1, x2, y2}); }
  static Bytes dim(double x1, double y1, double x2, double y2, int16_t attr = 0, int16_t arrows = 0) {
    return Bytes(11, 1, attr).i16(arrows).f({x1, y1, x2, y2});
  }
  // Rewrites the four reals of a line in place.
  void move_line(int32_t number, double x1, double y1, double x2, double y2) {
    s32(286, number);
    cmd(11);
    std::vector<uint8_t> e = line(x1, y1, x2, y2).b;
    qor::st_u16(blk.at(286), uint16_t(e.size()));
    std::memcpy(blk.at(288), e.data(), e.size());
    cmd(18);
    cmd(14);
  }
};

std::vector<int32_t> members_of(const std::vector<uint8_t>& g) {
  std::vector<int32_t> m;
  for (size_t at = kDimGroupRecord; at + 4 <= g.size(); at += 4) m.push_back(qor::ld_i32(g.data() + at));
  return m;
}

std::string name_of(const std::vector<uint8_t>& g) {
  return std::string(qor::pstr_view(g.data() + kDimGroupName));
}

TEST_F(Dims, RecordingMakesANamedGroupOfTheElementsFinished) {
  const int32_t g = start(1);
  const int32_t a = append(line(0, 0, 10, 0));
  const int32_t d = append(dim(0, -3, 10, -3), true);  // finished by the skip with update
  const int32_t t = append(Bytes(7).f({0, 1, 4, 1, 0}).i16(2).pad(2));
  ref_point(0, 0);
  end();
  EXPECT_EQ(blk.rtn1(), 1);  // the cursor is handed back at the end
  const auto rec = read(g);
  ASSERT_GE(rec.size(), size_t(kDimGroupRecord));
  EXPECT_EQ(qor::ld_i16(rec.data()), 13);
  EXPECT_EQ(qor::ld_i16(rec.data() + 2), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data() + 4), 16), std::string("寸法") + std::string(12, ' '));
  EXPECT_EQ(name_of(rec), "DIMLINE");
  EXPECT_TRUE(Engine::dim_group_is(rec.data()));
  EXPECT_EQ(members_of(rec), (std::vector<int32_t>{a, d, t}));
  // Elements written after the end belong to no group.
  append(line(5, 5, 6, 6));
  EXPECT_EQ(members_of(read(g)).size(), 3u);
}

TEST_F(Dims, EveryKindIsNamedAndOnlyLinearAndArcKeepReferencePoints) {
  const struct {
    int16_t kind;
    const char* name;
    const char* text;
    bool items;
  } cases[] = {{1, "DIMLINE", "寸法", true},        {2, "DIMARC", "寸法", true},
               {3, "DIMRADIUS", "寸法", false},     {4, "DIMDIAMETAR", "寸法", false},
               {5, "DIMDRAGLINE", "引き出し", false}, {9, "DIMOTHER", "寸法", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t g = start(c.kind);
    const int32_t a = append(line(0, 0, 10, 0));
    ref_point(4, 0);
    end();
    const auto rec = read(g);
    EXPECT_EQ(name_of(rec), c.name);
    std::string text(reinterpret_cast<const char*>(rec.data() + 4), 16);
    EXPECT_EQ(text.substr(0, std::strlen(c.text)), c.text);
    EXPECT_EQ(Engine::dim_group_is(rec.data()), c.kind != 5);
    EXPECT_EQ(ref_get(a).ok, c.items ? 1 : 0);
  }
}

TEST_F(Dims, ADimensionOfManyElementsKeepsEveryOne) {
  const int32_t g = start(1);
  std::vector<int32_t> expect;
  for (int k = 0; k < 250; ++k) expect.push_back(append(Bytes(1).f({double(k), 0})));
  end();
  const auto rec = read(g);
  EXPECT_EQ(rec.size(), size_t(kDimGroupRecord + 4 * 250));
  EXPECT_EQ(members_of(rec), expect);
  EXPECT_EQ(name_of(rec), "DIMLINE");
}

// Which measured line each reference point is tied to.
TEST_F(Dims, ReferencePointsTakeTheLineNearestAnEnd) {
  start(1);
  const int32_t a = append(line(0, 0, 10, 0));
  const int32_t b = append(line(0, 0, 30, 0));
  const int32_t off = append(line(0, 5, 10, 5));
  const int32_t d = append(dim(40, 0, 40, 20));
  ref_point(2, 0);  // on a and b, 2 from their first ends
  ref_point(5, 0);  // on a and b too, farther from an end: moves to b
  end();
  Ref r = ref_get(a);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.index, 1);
  EXPECT_DOUBLE_EQ(r.x, 2);
  EXPECT_DOUBLE_EQ(r.y, 0);
  r = ref_get(b);
  EXPECT_EQ(r.index, 2);
  EXPECT_DOUBLE_EQ(r.x, 5);
  EXPECT_EQ(ref_get(off).ok, 0);
  EXPECT_EQ(ref_get(d).ok, 0);

  // Both points on the one line there is: the farther gets nothing; a
  // third point overwrites the second; a point on no line gets nothing.
  start(1);
  const int32_t c = append(line(0, 0, 10, 0));
  const int32_t e = append(dim(0, 8, 10, 8));
  ref_point(7, 3);
  ref_point(2, 0);
  ref_point(9, 8);
  end();
  r = ref_get(c);
  EXPECT_EQ(r.index, 0);
  EXPECT_EQ(r.ok, 0);
  r = ref_get(e);
  EXPECT_EQ(r.index, 2);
  EXPECT_DOUBLE_EQ(r.x, 9);
  EXPECT_DOUBLE_EQ(r.y, 8);
}

TEST_F(Dims, ReferencePointFollowsItsLine) {
  start(1);
  const int32_t a = append(line(0, 0, 10, 0));
  ref_point(2, 0);
  end();
  // Turned a quarter about its first end: the point turns with it.
  move_line(a, 0, 0, 0, 10);
  Ref r = ref_get(a);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.index, 1);
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.y, 2, 1e-12);
  // Moved along: the point moves by as much.
  move_line(a, 5, 5, 15, 5);
  r = ref_get(a);
  EXPECT_NEAR(r.x, 7, 1e-12);
  EXPECT_NEAR(r.y, 5, 1e-12);

  // 1476 puts a point on any line; only indexes 1 and 2 are taken.
  const int32_t l = append(line(0, 0, 0, -10));
  EXPECT_EQ(ref_put(l, 2, 0, -4), 1);
  move_line(l, 1, 1, 1, -9);
  r = ref_get(l);
  EXPECT_EQ(r.index, 2);
  EXPECT_NEAR(r.x, 1, 1e-12);
  EXPECT_NEAR(r.y, -3, 1e-12);
  EXPECT_EQ(ref_put(l, 3, 0, 0), 0);
  EXPECT_EQ(ref_get(l).index, 2);
  EXPECT_EQ(ref_get(999).ok, 0);
}

// Records of older releases ("prmN", the element number, the 17 bytes)
// become the element's item at open and are retired.
TEST_F(Dims, LegacyRecordsBecomeItemsAtOpen) {
  const int32_t a = append(line(0, 0, 10, 0));
  std::vector<uint8_t> rec(25, 0);
  std::memcpy(rec.data(), "prmN", 4);
  qor::st_i32(rec.data() + 4, a);
  rec[8] = 1;
  qor::st_f64(rec.data() + 9, 3);
  qor::st_f64(rec.data() + 17, 0);
  const int32_t no = eng.exd_record_add(99, 1, rec.data(), int32_t(rec.size()));
  ASSERT_GT(no, 0);
  reopen();
  Engine::ExdEnt e{};
  ASSERT_TRUE(eng.exd_entry_get(no, e));
  EXPECT_EQ(e.deleted, 1);
  move_line(a, 0, 0, 0, 10);
  Ref r = ref_get(a);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.index, 1);
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.y, 3, 1e-12);
}

TEST(DimGroupRecord, NamesADimensionByTextAndName) {
  auto rec = [](const char* text, const char* name) {
    std::vector<uint8_t> r(kDimGroupRecord, 0);
    qor::st_i16(r.data(), 13);
    qor::put_fixed(reinterpret_cast<char*>(r.data() + kDimGroupText), 16, text);
    qor::pstr_set(r.data() + kDimGroupName, name, 20);
    return r;
  };
  EXPECT_TRUE(Engine::dim_group_is(rec("寸法", "DIMLINE").data()));
  EXPECT_TRUE(Engine::dim_group_is(rec("寸法線", "DIM").data()));
  EXPECT_TRUE(Engine::dim_group_is(rec("寸法", "DIMxxxxxxxxxxxxxxxxx").data()));
  EXPECT_FALSE(Engine::dim_group_is(rec("寸法", "DI").data()));
  EXPECT_FALSE(Engine::dim_group_is(rec("寸法", "XDIMLINE").data()));
  EXPECT_FALSE(Engine::dim_group_is(rec("引き出し", "DIMDRAGLINE").data()));
  EXPECT_FALSE(Engine::dim_group_is(rec(" 寸法", "DIMLINE").data()));
}

// ------------------------------------------------------------ drawing

std::vector<std::string> log_lines(const fs::path& p, const char* prefix) {
  std::istringstream in(qortest::read_file(p));
  std::vector<std::string> v;
  for (std::string s; std::getline(in, s);)
    if (s.rfind(prefix, 0) == 0) v.push_back(s);
  return v;
}

// The geometry and arrow fields of a dimension line's log line (without
// the arrow-head angles, line type, colour and surface).
std::string dim_fields(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  if (w.size() < 11) return s;
  return w[1] + " " + w[2] + " " + w[3] + " " + w[4] + " | " + w[5] + " " + w[6] + " | " + w[8] + " " + w[9];
}

// The colour field of a dimension line's log line.
std::string colour_field(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w.size() >= 2 ? w[w.size() - 2] : std::string();
}

struct DimView : Dims {
  qortest::TempDir tmp;
  int16_t solid = 0;
  void SetUp() override {
    osgw_reset();
    ASSERT_NE(osgw_window_create(2, 200, 160), 0);
    open_new();
    qor::st_i16(blk.dbcb() + kDbIdOff, 2);
    cmd(201);
    args_clear();
    s16(286, 1);
    cmd(1404);
    solid = i16(332);
  }
  void TearDown() override {
    cmd(202);
    osgw_reset();
  }
  int16_t arrows(int16_t k0, int16_t p0, int16_t k1, int16_t p1, double size = 3) {
    args_clear();
    s16(288, k0);
    s16(290, p0);
    sf(292, size);
    s16(300, k1);
    s16(302, p1);
    sf(304, size);
    cmd(1511);
    return i16(286);
  }
  // A dimension of kind 1 made of the given dimension lines; their numbers.
  std::vector<int32_t> group(const std::vector<Bytes>& lines, int32_t& g) {
    g = start(1);
    std::vector<int32_t> n;
    for (const Bytes& b : lines) n.push_back(append(b));
    end();
    return n;
  }
  // The colour the dimension line `n` is drawn in when it is captured in a
  // level with these overrides.
  std::string colour_of(int32_t n, int16_t layer = -1, int16_t pen = -1) {
    const fs::path lp = tmp.path() / "colour.log";
    EXPECT_TRUE(osgw_device_log(lp.c_str()));
    eng.dim_level_begin(layer, pen);
    EXPECT_TRUE(eng.dim_line_capture(Engine::id_conv(n, 1)));
    eng.dim_level_end();
    osgw_device_log(nullptr);
    const auto v = log_lines(lp, "OSG_DIM_LINE");
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? std::string() : colour_field(v[0]);
  }
  // One capture level around the group and its lines, as a redraw makes
  // it; the dimension lines of the device log.
  // The device log lines starting with `prefix` of group `g` and its
  // `lines` captured in one level.
  std::vector<std::string> captured(int32_t g, const std::vector<int32_t>& lines, const char* prefix,
                                    bool with_group = true) {
    const fs::path lp = tmp.path() / "dim.log";
    EXPECT_TRUE(osgw_device_log(lp.c_str()));
    eng.dim_level_begin(-1, -1);
    if (with_group) eng.dim_group_capture(Engine::id_conv(g, 1));
    for (int32_t n : lines) EXPECT_TRUE(eng.dim_line_capture(Engine::id_conv(n, 1)));
    eng.dim_level_end();
    osgw_device_log(nullptr);
    return log_lines(lp, prefix);
  }
  std::vector<std::string> draw(int32_t g, const std::vector<int32_t>& lines, bool with_group = true) {
    auto v = captured(g, lines, "OSG_DIM_", with_group);
    std::vector<std::string> out;
    for (const auto& s : v) out.push_back(dim_fields(s));
    return out;
  }
};

// Two collinear dimension lines that meet: one dimension line with the
// outer arrows only, when the arrows at the joint are the same.
TEST_F(DimView, ChainedLinesShareOneLineWithOuterArrows) {
  const struct {
    const char* what;
    int16_t k0, p0, k1, p1;
    double x2a, x2b;  // second line from, to
    std::vector<std::string> expect;
  } cases[] = {
      {"dots either way", 2, 1, 2, 1, 10, 25, {"0 0 25 0 | 2 3 | 2 3"}},
      {"second written backwards", 2, 1, 2, 1, 25, 10, {"0 0 25 0 | 2 3 | 2 3"}},
      {"arrows pointing the same way", 1, 1, 1, 2, 10, 25, {"0 0 25 0 | 1 3 | -1 3"}},
      {"arrows meeting head on", 1, 1, 1, 1, 10, 25, {"0 0 10 0 | 1 3 | 1 3", "10 0 25 0 | 1 3 | 1 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int16_t arw = arrows(c.k0, c.p0, c.k1, c.p1);
    int32_t g = 0;
    auto n = group({dim(0, 0, 10, 0, solid, arw), dim(c.x2a, 0, c.x2b, 0, solid, arw)}, g);
    EXPECT_EQ(draw(g, n), c.expect);
    // The group is pickable from the view.
    std::vector<int32_t> ids(size_t(std::max(eng.pick_list().count(), 0)));
    eng.pick_list().copy(ids.data(), int32_t(ids.size()));
    EXPECT_NE(std::find(ids.begin(), ids.end(), Engine::id_conv(g, 1)), ids.end());
  }
}

// Arcs on one circle chain the same way: an angle dimension through three
// points and an arc dimension stored clockwise make one arc.
TEST_F(DimView, ArcsOnOneCircleChain) {
  const int16_t arw = arrows(2, 1, 2, 1);
  const double h = 10 / std::sqrt(2.0);
  int32_t g = 0;
  auto n = group({Bytes(12, 1, solid).i16(arw).f({10, 0, h, h, 0, 10}),
                  Bytes(31, 1, solid).i16(arw).f({0, 0, 10, kPi, kPi / 2}).u8(0)},
                 g);
  const auto v = captured(g, n, "OSG_DIM_");
  ASSERT_EQ(v.size(), 1u);
  std::istringstream in(v[0]);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  ASSERT_GE(w.size(), 8u);
  EXPECT_EQ(w[0], "OSG_DIM_ARC");
  EXPECT_NEAR(std::stod(w[3]), 10, 1e-9);
  EXPECT_NEAR(std::stod(w[4]), 0, 1e-9);
  EXPECT_NEAR(std::stod(w[5]), kPi, 1e-9);
  EXPECT_EQ(w[6] + " " + w[7], "2 3");
}

TEST_F(DimView, LinesOutsideAChainAreDrawnAlone) {
  const int16_t arw = arrows(2, 1, 2, 1);
  int32_t g = 0;
  // not collinear, a line of no length, a line outside the group
  auto n = group({dim(0, 0, 10, 0, solid, arw), dim(10, 0, 20, 5, solid, arw), dim(3, 3, 3, 3, solid, arw)}, g);
  const int32_t alone = append(dim(10, 0, 30, 0, solid, arw));
  n.push_back(alone);
  auto v = draw(g, n);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<std::string>{"0 0 10 0 | 2 3 | 2 3", "10 0 20 5 | 2 3 | 2 3", "10 0 30 0 | 2 3 | 2 3"}));

  // A group of more than eight lines is no group: each line alone.
  std::vector<Bytes> nine;
  for (int k = 0; k < 9; ++k) nine.push_back(dim(10.0 * k, 50, 10.0 * k + 10, 50, solid, arw));
  n = group(nine, g);
  EXPECT_EQ(draw(g, n).size(), 9u);
  // Without its group the lines are drawn alone as well.
  n = group({dim(0, 0, 10, 0, solid, arw), dim(10, 0, 25, 0, solid, arw)}, g);
  EXPECT_EQ(draw(g, n, false).size(), 2u);
}

// A line drawn through the capture looks as drawn at once, whichever way
// it was written and whatever its arrows.
TEST_F(DimView, ACapturedLineIsDrawnAsAtOnce) {
  for (const auto& v : {std::vector<double>{30, 12, 4, 12}, {4, 12, 30, 12}, {5, 5, 20, 30}, {20, 30, 5, 5}}) {
    const int16_t arw = arrows(1, 1, 3, 2);
    const int32_t n = append(dim(v[0], v[1], v[2], v[3], solid, arw));
    const fs::path once = tmp.path() / "once.log", captured = tmp.path() / "captured.log";
    ASSERT_TRUE(osgw_device_log(once.c_str()));
    eng.vo_dim_line(1, solid, arw, v.data());
    osgw_device_log(nullptr);
    ASSERT_TRUE(osgw_device_log(captured.c_str()));
    eng.dim_level_begin(-1, -1);
    EXPECT_TRUE(eng.dim_line_capture(Engine::id_conv(n, 1)));
    eng.dim_level_end();
    osgw_device_log(nullptr);
    ASSERT_EQ(log_lines(once, "OSG_DIM_LINE").size(), 1u);
    EXPECT_EQ(log_lines(captured, "OSG_DIM_LINE"), log_lines(once, "OSG_DIM_LINE"));
  }
}

// Levels nest; lines captured inside a level are drawn at its end, and a
// level beyond the sixteenth captures nothing, its lines drawn at once.
TEST_F(DimView, CaptureLevelsNestUpToSixteen) {
  EXPECT_FALSE(eng.dim_line_capture(1));
  const int16_t arw = arrows(2, 1, 2, 1);
  const int32_t a = append(dim(0, 0, 10, 0, solid, arw));
  const int32_t b = append(dim(0, 5, 10, 5, solid, arw));
  const fs::path lp = tmp.path() / "levels.log";
  ASSERT_TRUE(osgw_device_log(lp.c_str()));
  for (int k = 0; k < 16; ++k) eng.dim_level_begin(-1, -1);
  EXPECT_TRUE(eng.dim_line_capture(Engine::id_conv(a, 1)));
  eng.dim_level_begin(-1, -1);  // the seventeenth
  EXPECT_FALSE(eng.dim_line_capture(Engine::id_conv(b, 1)));
  eng.dim_level_end();
  EXPECT_TRUE(log_lines(lp, "OSG_DIM_LINE").empty());  // the sixteenth is still open
  eng.dim_level_end();
  osgw_device_log(nullptr);
  auto v = log_lines(lp, "OSG_DIM_LINE");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(dim_fields(v[0]), "0 0 10 0 | 2 3 | 2 3");
  for (int k = 0; k < 15; ++k) eng.dim_level_end();
  EXPECT_FALSE(eng.dim_line_capture(Engine::id_conv(a, 1)));
}

// A session through the slot's exports: a dimension recorded by a program,
// then the redraw draws its two lines as one; hidden texts the redraw met
// are found by 431.
TEST(DimSession, RedrawDrawsTheRecordedChainAndCollectsHiddenTexts) {
  qortest::TempWorkspace ws;
  qortest::TempDir tmp;
  osgw_reset();
  ASSERT_NE(osgw_window_create(3, 200, 160), 0);
  write_file(ws.drive('B') / "PLAN.DWG", new_drawing());
  Caller c = slot3();
  qor::st_i16(c.blk.dbcb() + kDbIdOff, 3);
  c.open("B:\\PLAN.DWG");
  auto args = [&] { std::memset(c.blk.at(286), 0, 736 - 286); };
  c.cmd(201);
  args();
  VoWMatrix w{};
  w.tag = kWMatrixTag;
  w.part[2] = 200;
  w.part[3] = 160;
  const double m[9] = {4, 0, 40, 0, -4, 120, 0, 0, 1};
  std::memcpy(w.m, m, sizeof m);
  qor::st_rec(c.blk.at(286), w);
  c.cmd(706);
  args();
  qor::st_i16(c.blk.at(286), 1);
  c.cmd(1404);
  const int16_t solid = qor::ld_i16(c.blk.at(332));
  args();
  qor::st_i16(c.blk.at(286), 2);
  qor::st_i16(c.blk.at(288), 3);
  qor::st_f64(c.blk.at(290), 2.0);
  c.cmd(41);
  const int16_t arw = qor::ld_i16(c.blk.at(298));
  args();
  qor::st_i16(c.blk.at(286), 1);
  qor::st_i16(c.blk.at(288), 1);
  qor::st_f64(c.blk.at(290), 3.0);
  c.cmd(37);
  const int16_t symb = qor::ld_i16(c.blk.at(298));

  args();
  qor::st_i16(c.blk.at(286), 1);
  c.cmd(1456);
  for (auto [x0, x1] : {std::pair{0.0, 10.0}, {10.0, 25.0}}) {
    c.append(Bytes(11, 1, solid).i16(arw).f({x0, 0, x1, 0}).b);
    c.cmd(14);
  }
  c.cmd(1458);
  std::vector<int32_t> hidden;
  for (double x : {0.0, 12.0}) {
    c.append(Bytes(-7, 1, symb).f({x, 5, x + 6, 5, 0}).i16(2).pad(2).b);
    c.cmd(22);
    hidden.push_back(qor::ld_i32(c.blk.at(286)));
    c.cmd(14);
  }

  const fs::path lp = tmp.path() / "redraw.log";
  ASSERT_TRUE(osgw_device_log(lp.c_str()));
  c.cmd(1001);
  osgw_device_log(nullptr);
  auto v = log_lines(lp, "OSG_DIM_");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(dim_fields(v[0]), "0 0 25 0 | 2 2 | 2 2");

  auto pick = [&](double x, double y, int32_t after) {
    args();
    PickRegion reg{};
    reg.mode = kPickPoint;
    reg.x0 = x;
    reg.y0 = y;
    reg.r = 1;
    qor::st_rec(c.blk.at(286), reg);
    qor::st_i32(c.blk.at(328), after);
    c.cmd(431);
    return qor::ld_i32(c.blk.at(328));
  };
  EXPECT_EQ(pick(3, 6, 0), hidden[0]);
  EXPECT_EQ(pick(3, 6, hidden[0]), -1);
  EXPECT_EQ(pick(13, 6, 0), hidden[1]);
  c.cmd(202);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  osgw_reset();
}

// The level's overrides (an insert's layer and pen) replace the line's own.
TEST_F(DimView, LevelOverridesGiveLayerAndPen) {
  const int16_t arw = arrows(2, 1, 2, 1);
  const int32_t n = append(dim(0, 0, 10, 0, solid, arw));
  // pen 5 in colour 5
  args_clear();
  s16(286, 5);
  std::memcpy(blk.at(288), "\x00\x96\x00", 3);
  cmd(1433);
  args_clear();
  s16(286, 5);
  s16(288, 5);
  cmd(1431);
  auto colour_under = [&](int16_t layer, int16_t pen) { return colour_of(n, layer, pen); };
  EXPECT_EQ(colour_under(-1, -1), std::to_string(eng.vo_color_get(1, 1)));
  EXPECT_EQ(colour_under(-1, 5), std::to_string(eng.vo_color_get(1, 5)));
  EXPECT_EQ(colour_under(0, -1), std::to_string(eng.vo_color_get(0, 1)));
  EXPECT_NE(eng.vo_color_get(1, 1), eng.vo_color_get(1, 5));
  EXPECT_NE(eng.vo_color_get(1, 1), eng.vo_color_get(0, 1));
}

// Lines of the layer group (layer 32765) take the colour of the layer their
// group number gives (extended item -1, one row of colours over), whether
// they chain or stand alone; an insert's layer still overrides.
TEST_F(DimView, LayerGroupLinesTakeTheGroupsColour) {
  s16(286, 2);  // colours by the element's own pen: its layer
  cmd(901);
  const int16_t arw = arrows(2, 1, 2, 1);
  int32_t g = 0;
  const auto n = group({Bytes(11, 32765, solid).i16(arw).f({0, 0, 10, 0}),
                        Bytes(11, 32765, solid).i16(arw).f({10, 0, 25, 0})},
                       g);
  uint8_t v[4];
  qor::st_i32(v, 13);  // colour row of 10: layer 3
  for (int32_t k : n) ASSERT_EQ(eng.pex_put(k, -1, v, 4), 4);
  const int32_t alone = append(Bytes(11, 32765, solid).i16(arw).f({0, 20, 10, 20}));
  ASSERT_EQ(eng.pex_put(alone, -1, v, 4), 4);
  const std::string three = std::to_string(eng.vo_color_get(3, solid));
  ASSERT_NE(three, std::to_string(eng.vo_color_get(32765, solid)));
  EXPECT_EQ(colour_of(alone), three);
  EXPECT_EQ(colour_of(alone, 5), std::to_string(eng.vo_color_get(5, solid)));

  const auto lines = captured(g, n, "OSG_DIM_LINE");
  ASSERT_EQ(lines.size(), 1u);  // one chain
  EXPECT_EQ(dim_fields(lines[0]), "0 0 25 0 | 2 3 | 2 3");
  EXPECT_EQ(colour_field(lines[0]), three) << lines[0];
}

// ------------------------------------------------------------ search buffer

TEST(SchBuffer, HoldsAscendingIdsUpToAThousand) {
  qortest::TempWorkspace ws;
  Engine eng{SlotConfig{3, false, false}};
  eng.sch_buffer_reset();
  for (int32_t id : {5, 3, 9, 9}) eng.sch_buffer_add(id);
  EXPECT_EQ(eng.sch_buffer().ids, (std::vector<int32_t>{5, 9}));
  eng.sch_buffer_reset();
  EXPECT_FALSE(eng.sch_buffer().allocated);
  for (int32_t id = 1; id <= 1100; ++id) eng.sch_buffer_add(id);
  ASSERT_EQ(eng.sch_buffer().ids.size(), 1000u);
  EXPECT_EQ(eng.sch_buffer().ids.back(), 1000);
  eng.sch_buffer_free();
  EXPECT_FALSE(eng.sch_buffer().allocated);
  EXPECT_TRUE(eng.sch_buffer().ids.empty());
}

struct HiddenTexts : Dims {
  int16_t symb = 0;
  void SetUp() override {
    Dims::SetUp();
    args_clear();
    s16(286, 1);
    s16(288, 1);
    sf(290, 4.0);
    cmd(37);
    symb = i16(298);
  }
  Bytes text(int16_t kind, double x, double y) {
    return Bytes(kind, 1, symb).f({x, y, x + 8, y, 0}).i16(2).pad(2);
  }
  Bytes ctext(int16_t kind, double x, double y) { return Bytes(kind, 1, symb).f({x, y, 0}).i16(2).pad(2); }
  int32_t pick(double x, double y, double r, int32_t after) {
    args_clear();
    PickRegion reg{};
    reg.mode = kPickPoint;
    reg.x0 = x;
    reg.y0 = y;
    reg.r = r;
    qor::st_rec(blk.at(286), reg);
    s32(328, after);
    cmd(431);
    return i32(328);
  }
};

TEST_F(HiddenTexts, Command431FindsTheNextHiddenTextUnderTheRegion) {
  const int32_t t1 = append(text(-7, 0, 0));
  const int32_t shown = append(text(7, 0, 0));
  const int32_t pt = append(Bytes(-1, 1).f({1, 1}));
  const int32_t c1 = append(ctext(-8, 2, 1));
  const int32_t far = append(text(-7, 100, 100));
  const int32_t t2 = append(text(-7, 1, 0));
  EXPECT_EQ(pick(2, 1, 1, 0), -1);  // nothing collected yet
  for (int32_t n : {t1, pt, c1, far, t2}) eng.sch_buffer_add(Engine::id_conv(n, 1));
  (void)shown;
  EXPECT_EQ(pick(2, 1, 1, 0), t1);
  EXPECT_EQ(pick(2, 1, 1, t1), c1);
  EXPECT_EQ(pick(2, 1, 1, c1), t2);
  EXPECT_EQ(pick(2, 1, 1, t2), -1);
  EXPECT_EQ(pick(101, 101, 1, 0), far);
  // A deleted text is passed over.
  s32(286, c1);
  cmd(21);
  EXPECT_EQ(pick(2, 1, 1, t1), t2);
}

}  // namespace
