// Conversion of older drawing versions: version classes, the whole-drawing
// copy and the element copy with its record changes. The older drawings are
// made here from the head sizes of their element records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "drwload/aid_get.h"
#include "load_support.h"
#include "drwload/db_vcvt.h"
#include "drwload/dbcopy.h"
#include "drwload/get_ver.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

constexpr const char* kWork = "M:OLD.0A1";

std::vector<uint8_t> rec(int16_t kind, size_t size, int16_t pen, int16_t second = 0, int16_t vfno = 3) {
  std::vector<uint8_t> r(size, 0);
  int16_t w[5] = {kind, 1, vfno, pen, second};
  std::memcpy(r.data(), w, size < 10 ? size : 10);
  for (size_t i = 10; i < size; ++i) r[i] = static_cast<uint8_t>(i);
  return r;
}

struct Pt {
  double x, y;
};

class ConvertTest : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    std::filesystem::create_directories(ws.root() / "drives" / "M");
    drwopenr::set_engine_library("liby4dbeng3.so");  // without the marker export
    // Elements keep their view-field numbers only on the older product's
    // system.
    qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  }
  void TearDown() override {
    if (open_) DB_CLOSE(db);
    drwopenr::set_engine_library("");
    contest::ConsoleTest::TearDown();
  }
  // Starts the older drawing of `version` with a paper frame.
  void begin(int16_t version) {
    ASSERT_EQ(DB_OPEN_LONG(db, kWork), 0);
    open_ = true;
    SET_VERSION(db, version);
    SET_PFRAME(db, 10, 20, 430, 317);
    line_attr = ATT_LINE(db, 2, 1, 0, 0, 0);
    face_attr = ATT_FACE(db, 3, 5);
  }
  int32_t put(const std::vector<uint8_t>& head, const void* data = nullptr, size_t len = 0) {
    DB_EOF(db);
    int32_t n = 0;
    DB_RTN(db, &n);
    DB_PUT(db, head.data(), static_cast<int16_t>(head.size()));
    if (len) DB_PUT(db, data, static_cast<int16_t>(len));
    DB_SKP(db);
    return n;
  }
  int32_t spline(const std::vector<Pt>& pts) {
    std::vector<uint8_t> data(pts.size() * 16);
    std::memcpy(data.data(), pts.data(), data.size());
    DB_EOF(db);
    int32_t n = 0;
    DB_RTN(db, &n);
    auto head = rec(15, 28, line_attr, face_attr);
    DB_PUT(db, head.data(), 28);
    for (size_t i = 0; i < pts.size(); ++i) DB_PUT(db, data.data() + i * 16, 16);
    DB_SKP(db);
    return n;
  }
  void end() {
    DB_CLOSE(db);
    open_ = false;
  }
  int32_t convert() {
    int32_t result = 99;
    CONVERT_OLD_VERSION(kWork, &result);
    return result;
  }
  void reopen() {
    ASSERT_EQ(DB_OPEN_LONG(db, kWork), 0);
    open_ = true;
  }
  std::vector<uint8_t> element(int32_t n) {
    std::vector<uint8_t> out;
    if (DB_SEEK(db, n) != 0) return out;
    int16_t rest = 0;
    DB_REST_RECORD(db, &rest);
    out.resize(static_cast<uint16_t>(rest));
    for (size_t at = 0; at < out.size(); at += 16384)
      DB_GET(db, out.data() + at, static_cast<int16_t>(std::min<size_t>(16384, out.size() - at)));
    return out;
  }
  // The nine reals of view field n of the drawing open.
  std::array<double, 9> view_field(int16_t n) {
    DBCAL_VFIELD f{};
    REP_VFIELD(db, n, &f);
    std::array<double, 9> block;
    std::memcpy(block.data(), f.block, sizeof block);
    return block;
  }
  // The copy leaves none of its work files (point buffer, attribute map).
  void expect_no_work_files() {
    for (auto& e : std::filesystem::directory_iterator(ws.root() / "drives" / "C" / "TEMP"))
      EXPECT_NE(e.path().extension(), ".WF") << e.path();
  }
  int16_t version_word() {
    std::string f = qortest::read_file(qor::host_path(kWork).path);
    return f.size() >= 2 ? qor::ld_i16(f.data()) : 0;
  }
  static int count_shown(const char* cp932) { return drwopenr_test::count_shown(cp932, "DSP_STRING"); }
  qortest::TempWorkspace ws;
  uint8_t db[kDbcalDbcbSize] = {};
  bool open_ = false;
  int16_t line_attr = 0, face_attr = 0;
};

TEST_F(ConvertTest, Version230ElementsAndViewField) {
  begin(230);
  int16_t arrow_kind = 2, arrow_pos = 3;
  int32_t l1 = put(rec(2, 40, line_attr));
  ASSERT_EQ(qor::ld_i16(element(l1).data() + 4), 3);
  int32_t gone = put(rec(2, 40, line_attr));
  int32_t l2 = put(rec(2, 40, line_attr));
  auto dim = rec(11, 44, line_attr, arrow_pos);
  std::memcpy(dim.data() + 10, &arrow_kind, 2);
  int32_t d = put(dim);
  int32_t closed = spline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  int32_t tiny = spline({{0, 0}, {5, 5}, {0, 0}});
  DB_IDDEL(db, gone);
  end();
  // The mode information of a converted drawing comes from the system's file.
  uint8_t folder[256];
  DRIVETESTDIRECTORY(0, folder);
  qortest::write_suite_file((std::string(qor::pstr_view(folder)) + "MODEINF.BIN").c_str(), std::string(2048, '\x07'));

  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(count_shown("Ｄ２.？ → Ｘ "), 1);
  EXPECT_EQ(version_word(), 260);
  EXPECT_EQ(drwopenr::aid_defines(), 2);  // the line and the face attribute, once each
  reopen();
  // Numbers kept, the deleted one a gap; the view field cleared; the line
  // attribute registered once for both lines.
  EXPECT_EQ(element(gone).size(), 0u);
  auto a = element(l1), b = element(l2);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(qor::ld_i16(a.data() + 4), 0);
  EXPECT_EQ(qor::ld_i16(a.data() + 6), qor::ld_i16(b.data() + 6));
  EXPECT_EQ(std::memcmp(a.data() + 8, rec(2, 40, 0).data() + 8, 32), 0);
  // The dimension line: 44 -> 42 bytes, one arrow attribute of size 1.3.
  auto dm = element(d);
  ASSERT_EQ(dm.size(), 42u);
  int16_t kind = 0, code = 0;
  double size = 0;
  GET_ATT_ARROW(db, qor::ld_i16(dm.data() + 8), &kind, &code, &size);
  EXPECT_EQ(kind, arrow_kind);
  EXPECT_EQ(code, arrow_pos);
  EXPECT_DOUBLE_EQ(size, 1.3);
  EXPECT_EQ(std::memcmp(dm.data() + 10, dim.data() + 12, 32), 0);
  // The closed spline: a contour of 5 vertices, the last the first again.
  auto ct = element(closed);
  ASSERT_EQ(ct.size(), 8u + 5 * 32);
  EXPECT_EQ(qor::ld_i16(ct.data()), 17);
  EXPECT_EQ(std::memcmp(ct.data() + 8, ct.data() + 8 + 4 * 32, 32), 0);
  double v2[3];
  float dist[2];
  std::memcpy(v2, ct.data() + 8 + 32, 24);
  std::memcpy(dist, ct.data() + 8 + 32 + 24, 8);
  EXPECT_DOUBLE_EQ(v2[0], 10);
  EXPECT_NEAR(v2[2], M_PI / 4, 1e-9);  // the corner (10, 0) halves its turn
  EXPECT_FLOAT_EQ(dist[0], 10);
  // Two points left: deleted.
  EXPECT_EQ(element(tiny).size(), 0u);
  // View field 1 from the paper frame.
  auto block = view_field(1);
  EXPECT_EQ(block[0], 10);
  EXPECT_EQ(block[3], 317);
  int16_t layer = 0;
  GET_MODE_INF(db, 512, &layer, 2);
  EXPECT_EQ(layer, 1);
  int16_t list = 0;
  GET_MODE_INF(db, 1038, &list, 2);
  EXPECT_EQ(list, -1);
}

TEST_F(ConvertTest, Version245KeepsViewFieldsAndMakesAMissingOne) {
  // Without view fields: field 1 from the paper frame.
  begin(245);
  end();
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(count_shown("Ｄ２.４ → Ｘ "), 1);
  reopen();
  auto block = view_field(1);
  EXPECT_EQ(block[0], 10);
  EXPECT_EQ(block[2], 430);
  DB_CLOSE(db);
  open_ = false;
  std::filesystem::remove(qor::host_path(kWork).path);

  // With its own view fields: copied as they are, element fields kept.
  begin(245);
  const double one[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9}, two[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  uint8_t name[17] = {4, 'V', 'I', 'E', 'W'};
  DEF_VFIELD(db, 1, name, one);
  DEF_VFIELD(db, 2, name, two);
  int32_t l = put(rec(2, 40, line_attr, 0, 2));
  end();
  EXPECT_EQ(convert(), 0);
  reopen();
  EXPECT_EQ(qor::ld_i16(element(l).data() + 4), 2);
  EXPECT_EQ(std::memcmp(view_field(1).data(), one, 72), 0);
  EXPECT_EQ(std::memcmp(view_field(2).data(), two, 72), 0);
}

TEST_F(ConvertTest, VersionWordFourAndForeignVersions) {
  begin(4);
  put(rec(2, 40, line_attr));
  end();
  std::string before = qortest::read_file(qor::host_path(kWork).path);
  // With the marker export version 4 is current: nothing changes.
  drwopenr::set_engine_library("");
  EXPECT_TRUE(CHK_VER());
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(qortest::read_file(qor::host_path(kWork).path), before);
  // Without it, it is the oldest format.
  drwopenr::set_engine_library("liby4dbeng3.so");
  EXPECT_FALSE(CHK_VER());
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(count_shown("Ｄ２.？ → Ｘ "), 1);
  EXPECT_EQ(version_word(), 260);

  // 251 on a system of version 252: refused, the file as it was.
  qor::reg::set_dword(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "CADVERSION", 252);
  begin(251);
  end();
  before = qortest::read_file(qor::host_path(kWork).path);
  EXPECT_EQ(convert(), -2);
  EXPECT_EQ(count_shown("バージョンが違う為，ロードできません"), 1);
  EXPECT_EQ(qortest::read_file(qor::host_path(kWork).path), before);
}

// An open spline: its end vertices point along the circle through the end
// point and its two neighbours, an inner one along the chord it halves.
TEST_F(ConvertTest, OpenSplineVertexDirections) {
  begin(230);
  int32_t s = spline({{0, 0}, {10, 0}, {10, 10}});
  end();
  EXPECT_EQ(convert(), 0);
  reopen();
  auto ct = element(s);
  ASSERT_EQ(ct.size(), 8u + 3 * 32);
  struct {
    double x, y, direction;
    float distance;
  } want[] = {{0, 0, 7 * M_PI / 4, 10}, {10, 0, M_PI / 4, 10}, {10, 10, 3 * M_PI / 4, 10}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    double v[3];
    float d[2];
    std::memcpy(v, ct.data() + 8 + i * 32, 24);
    std::memcpy(d, ct.data() + 8 + i * 32 + 24, 8);
    EXPECT_EQ(v[0], want[i].x);
    EXPECT_EQ(v[1], want[i].y);
    EXPECT_NEAR(v[2], want[i].direction, 1e-9);
    EXPECT_FLOAT_EQ(d[0], want[i].distance);
    EXPECT_FLOAT_EQ(d[1], want[i].distance);
  }
}

TEST_F(ConvertTest, LongSplineGoesThroughThePointWorkFile) {
  begin(230);
  std::vector<Pt> pts;
  for (int i = 0; i < 1500; ++i) pts.push_back({i * 1.0, (i % 2) * 1.0});
  int32_t s = spline(pts);
  end();
  EXPECT_EQ(convert(), 0);
  reopen();
  auto ct = element(s);
  ASSERT_EQ(ct.size(), 8u + 1500 * 32);
  for (int i : {0, 999, 1000, 1499}) {
    double xy[2];
    std::memcpy(xy, ct.data() + 8 + i * 32, 16);
    EXPECT_EQ(xy[0], i) << i;
    EXPECT_EQ(xy[1], i % 2) << i;
  }
  expect_no_work_files();
}

TEST_F(ConvertTest, AttributeNumbersBeyondTheFirstPage) {
  begin(230);
  int16_t high = 0;
  for (int pen = 10; pen < 700; ++pen) high = ATT_LINE(db, static_cast<int16_t>(pen), 1, 0, 0, 0);
  ASSERT_GT(high, 510);
  std::vector<int32_t> lines;
  for (int16_t a : {line_attr, high, line_attr, high}) lines.push_back(put(rec(2, 40, a)));
  end();
  EXPECT_EQ(convert(), 0);
  EXPECT_EQ(drwopenr::aid_defines(), 2);
  reopen();
  auto pen_of = [&](int32_t n) {
    int16_t pen = 0, kind = 0;
    double a = 0, b = 0, c = 0;
    GET_ATT_LINE(db, qor::ld_i16(element(n).data() + 6), &pen, &kind, &a, &b, &c);
    return pen;
  };
  EXPECT_EQ(pen_of(lines[0]), 2);
  EXPECT_EQ(pen_of(lines[1]), 699);
  EXPECT_EQ(pen_of(lines[2]), 2);
  EXPECT_EQ(pen_of(lines[3]), 699);
  EXPECT_EQ(qor::ld_i16(element(lines[1]).data() + 6), qor::ld_i16(element(lines[3]).data() + 6));
  expect_no_work_files();
}

TEST_F(ConvertTest, AFailedConversionKeepsTheLoadedFile) {
  begin(230);
  put(rec(2, 40, line_attr));
  end();
  std::string before = qortest::read_file(qor::host_path(kWork).path);
  // The work folder lies on a drive that is not there: no new drawing.
  qor::dirs::set_folder(3, "Q:\\W\\");
  EXPECT_EQ(convert(), -1);
  EXPECT_EQ(count_shown("図面の変換ができません"), 1);
  EXPECT_TRUE(qortest::read_file(qor::host_path(kWork).path) == before);
}

}  // namespace

namespace {

// The other older records whose layout or attribute words change: the
// polyline with curve and the centred dimension line get one arrow
// attribute, the user symbol grows by 8 cleared bytes, the set parameter
// keeps its words.
TEST_F(ConvertTest, OlderRecordLayouts) {
  begin(245);
  const int16_t symb = ATT_SYMB(db, 5, 1, 2.0);
  const double pts[2][2] = {{0, 0}, {3, 4}};
  int32_t curve = put(rec(10, 10, line_attr, 4), pts, sizeof pts);
  auto cen = rec(12, 60, line_attr, 2);  // arrow position 2, kind 3
  const int16_t arrow_kind = 3;
  std::memcpy(cen.data() + 10, &arrow_kind, 2);
  int32_t centred = put(cen);
  auto user = rec(19, 26, symb);
  int32_t symbol = put(user);
  auto param = rec(13, 60, 321, 654);
  int32_t set = put(param);
  end();
  EXPECT_EQ(convert(), 0);
  reopen();
  struct {
    const char* what;
    int32_t n;
    size_t size;
    int16_t arrow_kind, arrow_code;
  } arrows[] = {
      {"polyline with curve", curve, 10 + sizeof pts, 4, 1},
      {"centred dimension line", centred, 58, arrow_kind, 2},
  };
  for (auto& c : arrows) {
    SCOPED_TRACE(c.what);
    auto e = element(c.n);
    ASSERT_EQ(e.size(), c.size);
    int16_t kind = 0, code = 0;
    double size = 0;
    GET_ATT_ARROW(db, qor::ld_i16(e.data() + 8), &kind, &code, &size);
    EXPECT_EQ(kind, c.arrow_kind);
    EXPECT_EQ(code, c.arrow_code);
    EXPECT_DOUBLE_EQ(size, 1.3);
  }
  auto cd = element(centred);
  EXPECT_EQ(std::memcmp(cd.data() + 10, cen.data() + 12, 48), 0) << "bytes 12 to 59 moved to 10";
  auto us = element(symbol);
  ASSERT_EQ(us.size(), 34u);
  EXPECT_EQ(std::memcmp(us.data() + 10, user.data() + 10, 16), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(us.data()) + 26, 8), std::string(8, '\0'));
  int16_t pen = 0, font = 0;
  double size = 0;
  GET_ATT_SYMB(db, qor::ld_i16(us.data() + 6), &pen, &font, &size);
  EXPECT_EQ(pen, 5);
  EXPECT_EQ(element(set), param);
}

// Between drawings of the current format the records stay as they are but
// for their attribute numbers, which are registered anew in the target.
TEST_F(ConvertTest, CurrentFormatCopyRenumbersAttributesOnly) {
  begin(260);
  // Numbers the new drawing will give otherwise.
  for (int pen = 20; pen < 25; ++pen) ATT_LINE(db, static_cast<int16_t>(pen), 1, 0, 0, 0);
  const int16_t pen7 = ATT_LINE(db, 7, 2, 0, 0, 0);
  const int16_t arrow = ATT_ARROW(db, 3, 2, 2.5);
  const int16_t symb = ATT_SYMB(db, 4, 2, 3.5);
  int16_t layer = 7;
  PUT_MODE_INF(db, 512, &layer, 2);
  int32_t line = put(rec(2, 40, pen7, 0, 2));
  int32_t dim = put(rec(11, 42, pen7, arrow));
  auto text = rec(7, 50, symb);
  int16_t length = 5;
  std::memcpy(text.data() + 48, &length, 2);
  int32_t str = put(text, "HELLO", 5);
  int32_t spl = spline({{0, 0}, {5, 0}, {5, 5}, {0, 0}});

  uint8_t target[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(target, "M:NEW.001"), 0);
  SET_VERSION(target, 260);
  int32_t result = 99;
  DBCOPY_MAIN(true, db, target, &result);
  EXPECT_EQ(result, 0);
  DB_CLOSE(target);
  end();

  ASSERT_EQ(DB_OPEN_LONG(db, "M:NEW.001"), 0);
  open_ = true;
  auto l = element(line), d = element(dim), t = element(str), s = element(spl);
  ASSERT_EQ(l.size(), 40u);
  EXPECT_EQ(qor::ld_i16(l.data() + 4), 2) << "view field kept";
  EXPECT_NE(qor::ld_i16(l.data() + 6), pen7) << "numbered anew";
  int16_t pen = 0, kind = 0, code = 0, font = 0;
  double a = 0, b = 0, c = 0;
  GET_ATT_LINE(db, qor::ld_i16(l.data() + 6), &pen, &kind, &a, &b, &c);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(kind, 2);
  ASSERT_EQ(d.size(), 42u) << "no layout change";
  GET_ATT_ARROW(db, qor::ld_i16(d.data() + 8), &kind, &code, &a);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(code, 2);
  EXPECT_DOUBLE_EQ(a, 2.5);
  EXPECT_EQ(std::memcmp(d.data() + 10, rec(11, 42, 0).data() + 10, 32), 0);
  ASSERT_EQ(t.size(), 55u);
  GET_ATT_SYMB(db, qor::ld_i16(t.data() + 6), &pen, &font, &a);
  EXPECT_EQ(pen, 4);
  EXPECT_DOUBLE_EQ(a, 3.5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.data()) + 50, 5), "HELLO");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(qor::ld_i16(s.data()), 15) << "no spline conversion";
  EXPECT_EQ(s.size(), 28u + 4 * 16);
  int16_t copied_layer = 0;
  GET_MODE_INF(db, 512, &copied_layer, 2);
  EXPECT_EQ(copied_layer, 7) << "mode information copied";
}

TEST_F(ConvertTest, CopyRefusesAWrongTargetOrANewerSource) {
  struct {
    int16_t source, target;
    int32_t result;
    const char* message;
  } cases[] = {
      {230, 250, -1, "コピー先図面のバージョンが違います"},
      {300, 260, -2, "バージョンが違う為，ロードできません"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    qor::con::reset();
    begin(c.source);
    uint8_t target[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN(target, "M:NEW.001"), 0);
    SET_VERSION(target, c.target);
    int32_t result = 99;
    DBCOPY_MAIN(true, db, target, &result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(count_shown(c.message), 1);
    DB_CLOSE(target);
    end();
  }
}

}  // namespace
