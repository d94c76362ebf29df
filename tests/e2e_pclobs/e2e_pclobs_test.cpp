// The parcel survey observation books PCLOBSB1 and PCLOBSB2 run by name
// under qorhost (MPE_AP: tag, selection kind 7, form id) on parcel work
// sheets filed into the session's workspace: the printed books, the new
// points read back from the drawing and checked against plain polar
// arithmetic, and the observation, check-point and point-attribute tables
// through the dBASE reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "pclobs_fixture.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "radial_host.h"

namespace pcltest {
namespace {

namespace fs = std::filesystem;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Point {
  double x, y;
};

double rounded(double v, int d = 3) {
  const double f = std::pow(10.0, d);
  return std::floor(v * f + 0.5) / f;
}

class E2ePclobs : public radtest::HostSession<ParcelData> {
 protected:
  void file() {
    with_servers([&] {
      drawing();
      point_attributes();
      parcels();
    });
  }
  void select(const std::vector<std::pair<int, int32_t>>& parcels) {
    std::vector<std::string> items;
    with_servers([&] {
      for (auto [n, sheet] : parcels)
        items.push_back(operation_item(parcel(n, sheet), pclobs::kProgram));
    });
    oplogsrv::set_selection(7, items);
  }
  qortest::Run run(const char* program) {
    return run_tagged("PCLOBS", program, 7, kBookFormId);
  }
  static void answered(const qortest::Run& r) {
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00"), std::string::npos) << r.out;
  }
  std::string books() {
    std::string out;
    for (const auto& s : sheets_of(kBookForm)) out += radtest::RadialData::book_text(s, 64);
    return out;
  }
  // The point of a name in the drawing.
  std::optional<Point> drawn(const std::string& name) {
    std::optional<Point> out;
    with_servers([&] {
      int32_t jid = 0, fk = 0, fip = 0, op = -1;
      RDA_INF_FM_ENM(edb, 101, qor::PStr(name).raw(), &jid, &fk, &fip, &op);
      if (fip <= 0) return;
      COD_REC c{};
      RD_FDB_PNT(edb, &fip, &c);
      out = Point{c.x, c.y};
    });
    return out;
  }
  std::string points(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
      char line[96];
      if (auto p = drawn(n))
        std::snprintf(line, sizeof line, "%s %.3f %.3f\n", n.c_str(), p->x, p->y);
      else
        std::snprintf(line, sizeof line, "%s none\n", n.c_str());
      out += line;
    }
    return out;
  }
  fs::path table(const std::u8string& name) {
    for (const auto& e : fs::recursive_directory_iterator(host.dir()))
      if (e.path().filename() == fs::path(name)) return e.path();
    return {};
  }
  std::string tables() {
    std::vector<fs::path> files;
    for (const auto* n : {u8"角度ＤＢ.DBF", u8"距離ＤＢ.DBF", u8"点属性.DBZ", u8"地籍点検.DBF"}) {
      const fs::path p = table(n);
      EXPECT_FALSE(p.empty()) << reinterpret_cast<const char*>(n);
      files.push_back(p);
    }
    auto dump = qortest::dbf_dump(files, host.dir() / "tables.txt");
    return dump ? *dump : "no reader";
  }
};

// Plain polar arithmetic: the instrument point, the direction to the
// back-sight, the readings, the horizontal distance of the zenith or
// altitude angle, the elevation and scale corrections.
Point polar(Point inst, Point back, double hb, const Sight& s, double h, double m) {
  const double t0 = std::atan2(back.y - inst.y, back.x - inst.x);
  double t = t0 + (s.h - hb);
  t = std::fmod(t + 4 * kPi, 2 * kPi);
  const double a = s.v > 0 ? kPi / 2 - s.v : std::fabs(s.v);
  double d = rounded(s.s * std::cos(a));
  if (h != 0) d += rounded(-(h * s.s / 6370000.0));
  d = rounded(d);
  if (m != 0) d = rounded(d + (m - 1) * d);
  return {rounded(inst.x + d * std::cos(t)), rounded(inst.y + d * std::sin(t))};
}

void expect_at(const std::optional<Point>& got, Point want, const std::string& name) {
  ASSERT_TRUE(got.has_value()) << name;
  EXPECT_NEAR(got->x, want.x, 1e-9) << name;
  EXPECT_NEAR(got->y, want.y, 1e-9) << name;
}

TEST_F(E2ePclobs, TwoParcelsInBothBuilds) {
  file();
  select({{501, 71}, {502, 72}, {506, 75}});
  answered(run("PCLOBSB2"));
  const std::string b2 = books();
  qortest::expect_golden_file(std::string(PCLOBS_GOLDEN) + "/pclobsb2.txt", b2);

  const std::vector<std::string> names = {en(101, "N101"), en(102, "N102"), en(103, "N103"),
                                          en(201, "N201"), en(15, "N15")};
  const std::string drawn_points = points(names);
  qortest::expect_golden_file(std::string(PCLOBS_GOLDEN) + "/pclobs_points.txt", drawn_points);
  // New points of kinds 0 and 1 where plain polar arithmetic puts them;
  // parcel 2's point, sighted before its back-sight row, from parcel 2's
  // own back-sight.
  const auto rows = ParcelData::parcel1_rows();
  const Point k1{1000, 1000}, b2p{1100, 1000};
  for (int r : {1, 2, 3}) expect_at(drawn(rows[size_t(r)].name), polar(k1, b2p, rows[0].h, rows[size_t(r)], 0, 0), rows[size_t(r)].name);
  const auto rows2 = ParcelData::parcel2_rows(false);
  expect_at(drawn(rows2[0].name), polar(b2p, k1, rows2[1].h, rows2[0], 50.0, 0.9999), rows2[0].name);
  // A check point writes no point.
  EXPECT_FALSE(drawn(en(15, "N15")).has_value());

  // The remarks: the back-sight 2 mm, C12 3 mm, C13 -5 seconds, C14 999
  // mm, N15 a check point without point; parcel 4's back-sight without
  // distance 0 mm.
  EXPECT_NE(b2.find("mm"), std::string::npos);
  for (const char8_t* remark : {u8" 2  mm", u8" 3  mm", u8" -5 \"", u8" 999mm", u8"点検",
                                  u8" 0  mm"})
    EXPECT_NE(b2.find(utf8(remark)), std::string::npos) << utf8(remark);

  const std::string t = tables();
  qortest::expect_golden_file(std::string(PCLOBS_GOLDEN) + "/pclobs_tables.txt", t);
  if (t != "no reader") {
    for (const char* row : {"\n101|0|0|61\n", "\n102|0|0|53\n", "\n103|0|0|61\n", "\n201|0|0|61\n"})
      EXPECT_NE(t.find(row), std::string::npos) << row << t;
    EXPECT_NE(t.find("\n15|1|2|2|"), std::string::npos) << t;
    EXPECT_NE(t.find("\n12|1|2|2|"), std::string::npos) << t;
  }

  // PCLOBSB1 on the same parcels: the header blocks and the one heading
  // differ, nothing else.
  answered(run("PCLOBSB1"));
  const auto sheets = sheets_of(kBookForm);
  ASSERT_EQ(sheets.size(), 2u);
  const std::string b1a = radtest::RadialData::book_text(sheets[0], 64);
  const std::string b1b = radtest::RadialData::book_text(sheets[1], 64);
  const std::string b1 = b1a == b2 ? b1b : b1a;
  qortest::expect_golden_file(std::string(PCLOBS_GOLDEN) + "/pclobsb1.txt", b1);
  std::istringstream s1(b1), s2(b2);
  std::string l1, l2;
  int differing = 0;
  while (std::getline(s1, l1) && std::getline(s2, l2)) {
    if (l1 == l2) continue;
    ++differing;
    bool header = false;
    for (const char8_t* m : {u8"[ 測  点 ]", u8"後視点", u8"開始時刻", u8"天候", u8"視準点"})
      header = header || l1.find(utf8(m)) != std::string::npos;
    EXPECT_TRUE(header) << l1 << "\n" << l2;
  }
  EXPECT_GT(differing, 0);
  EXPECT_FALSE(std::getline(s1, l1)) << "PCLOBSB1's book is longer";
  // PCLOBSB1 stores the instrument height of the sheet, PCLOBSB2 none.
  const std::string t1 = tables();
  if (t1 != "no reader") {
    EXPECT_NE(t1.find("\n1|101|90.0|50.0|1.45|0.0|0.0|50.0|0.0|0.0\n"), std::string::npos) << t1;
    EXPECT_NE(t.find("\n1|101|90.0|50.0|0.0|0.0|0.0|50.0|0.0|0.0\n"), std::string::npos) << t;
  }
}

// A parcel that does not fit the rest of the page starts a new one; one
// longer than a page repeats the title, header block and headings.
TEST_F(E2ePclobs, PageBreaks) {
  file();
  select({{501, 71}, {507, 76}});
  answered(run("PCLOBSB2"));
  const std::string b = books();
  qortest::expect_golden_file(std::string(PCLOBS_GOLDEN) + "/pclobsb2_pages.txt", b);
  const std::string title = utf8(u8"一筆地測量観測手簿");
  size_t titles = 0;
  for (size_t at = b.find(title); at != std::string::npos; at = b.find(title, at + 1)) ++titles;
  EXPECT_EQ(titles, 3u);
  EXPECT_NE(b.find("=== page 3"), std::string::npos);
}

// A parcel without rows prints its header block and headings only; a
// name the drawing knows under another name is printed and checked under
// the drawing's name.
TEST_F(E2ePclobs, EmptyParcelAndRenamedPoint) {
  file();
  select({{508, 77}, {509, 78}});
  answered(run("PCLOBSB2"));
  const std::string b = books();
  const std::string heading = utf8(u8"視準点");
  const size_t first = b.find(heading), second = b.find(heading, first + 1);
  ASSERT_NE(second, std::string::npos) << b;
  // Between the first headings and the second parcel's header: nothing but
  // the empty line before it.
  const size_t next = b.find(utf8(u8"[ 測  点 ]"), first);
  EXPECT_EQ(std::count(b.begin() + long(first), b.begin() + long(next), '\n'), 2) << b;
  EXPECT_EQ(b.find("OLD12"), std::string::npos) << b;
  EXPECT_NE(b.find("12:C12"), std::string::npos) << b;
  EXPECT_NE(b.find(utf8(u8"3  mm")), std::string::npos) << b;
}

// The back-sight row first or last gives the same new point.
TEST_F(E2ePclobs, BacksightRowOrderDoesNotMatter) {
  file();
  select({{502, 72}});
  answered(run("PCLOBSB2"));
  const auto last = drawn(en(201, "N201"));
  ASSERT_TRUE(last.has_value());
  select({{503, 73}});
  answered(run("PCLOBSB2"));
  const auto first = drawn(en(201, "N201"));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->x, last->x);
  EXPECT_EQ(first->y, last->y);
}

// An instrument point missing from the drawing: the parcel is printed
// without coordinates and registers no point.
TEST_F(E2ePclobs, MissingInstrumentPointWritesNoCoordinates) {
  file();
  select({{504, 74}});
  answered(run("PCLOBSB1"));
  EXPECT_FALSE(drawn(en(901, "N901")).has_value());
  const std::string b = books();
  EXPECT_NE(b.find("N901"), std::string::npos) << b;
  EXPECT_EQ(b.find("1000.000"), std::string::npos) << b;
}

// A work sheet of more rows than the buffer holds: that parcel is skipped
// with the message, the next one printed.
TEST_F(E2ePclobs, SheetBeyondTheRowBufferIsSkipped) {
  file();
  select({{505, 79}, {501, 71}});
  answered(run("PCLOBSB2"));
  EXPECT_NE(console().find(utf8(u8"入力データに誤りがあります")), std::string::npos);
  const std::string b = books();
  size_t headers = 0;
  for (size_t at = b.find(utf8(u8"[ 測  点 ]")); at != std::string::npos;
       at = b.find(utf8(u8"[ 測  点 ]"), at + 1))
    ++headers;
  EXPECT_EQ(headers, 1u) << b;
  EXPECT_NE(b.find("K1"), std::string::npos) << b;
}

// A work sheet the sheet server refuses to open: nothing is printed from
// the buffers, nothing registered.
TEST_F(E2ePclobs, UnreadableSheetIsSkipped) {
  file();
  select({{501, 71}});
  std::ofstream(shtdbmgr::forms_file(), std::ios::app) << "\n[test]\nfailopens=08651_00\n";
  answered(run("PCLOBSB2"));
  EXPECT_NE(console().find(utf8(u8"入力データに誤りがあります")), std::string::npos);
  EXPECT_EQ(books().find(utf8(u8"[ 測  点 ]")), std::string::npos) << books();
  EXPECT_FALSE(drawn(en(101, "N101")).has_value());
}

// Only selection kind 7 is served.
TEST_F(E2ePclobs, OtherSelectionKindsAreLeftAlone) {
  file();
  select({{501, 71}});
  const qortest::Run r = run_tagged("PCLOBS", "PCLOBSB1", 2, kBookFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(sheets_of(kBookForm).empty());
}

}  // namespace
}  // namespace pcltest
