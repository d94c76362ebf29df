// Placements of composite figures read back from converted drawings:
// drawing parts defined once and placed by inserts, nested parts, partial
// drawings under the different-scale settings, and figures that place
// themselves.
#include <sxfimprt/figure_writing.h>
#include <sxfimprt/numeric.h>

#include <dfaccess/dfaccess.h>
#include <qcore/settings.h>
#include <qcore/text.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "conversion_fixture.h"
#include "element_readback.h"

using namespace sxfimprt;
using namespace sxfimprt_test;

namespace {

std::string line(double x0, double y0, double x1, double y1) {
  return "line_feature('1','1','1','1','" + std::to_string(x0) + "','" + std::to_string(y0) + "','" +
         std::to_string(x1) + "','" + std::to_string(y1) + "')";
}

std::string locate(int layer, const char* figure, double x, double y, double angle, double sx, double sy) {
  return "sfig_locate_feature('" + std::to_string(layer) + "','" + figure + "','" + std::to_string(x) + "','" +
         std::to_string(y) + "','" + std::to_string(angle) + "','" + std::to_string(sx) + "','" +
         std::to_string(sy) + "')";
}

// The elements of a part definition, by kind.
std::vector<db_element_ex> part_elements(const char* drawing, int32_t part) {
  std::vector<db_element_ex> out;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return out;
  if (db_get_parts_prm_start(&cb, part) == 0) {
    const int n = db_get_parts_prm_count(&cb);
    for (int i = 0; i < n; ++i) {
      db_element_ex rec{};
      int32_t number = 0;
      db_get_parts_prm(&cb, &rec, &number);
      out.push_back(rec);
    }
    db_get_parts_prm_end(&cb);
  }
  db_not_update();
  db_close(&cb);
  return out;
}

// The number of the part stored under `name` (-1 none) and the name its
// header gives back for that number.
struct NamedPart {
  int32_t number = -1;
  std::string header_name;
};
NamedPart part_named(const char* drawing, const std::string& name) {
  NamedPart out;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return out;
  const qor::PStr wanted(name);
  out.number = db_serch_parts(&cb, wanted.raw());
  uint8_t header[17] = {};
  double box[4] = {};
  if (out.number > 0 && db_get_parts_headr(&cb, out.number, header, &box[0], &box[1], &box[2], &box[3]) == 0)
    out.header_name = qor::pstr_view(header);
  db_not_update();
  db_close(&cb);
  return out;
}

template <class T>
T field(const db_element_ex& rec, size_t offset) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&rec) + offset, sizeof v);
  return v;
}

std::string logged(const char* section, const char* key) {
  return qor::ini::get_or(host("B:\\SXF.LOG"), section, key, "");
}

// The main list without the blocks of the part definitions.
std::vector<Element> drawn(const char* drawing) {
  std::vector<Element> out;
  for (const Element& e : read_elements(drawing))
    if (e.rec.kind < 50 && e.rec.kind != 28) out.push_back(e);
  return out;
}

std::vector<Element> inserts(const std::vector<Element>& all) {
  std::vector<Element> out;
  for (const Element& e : all)
    if (e.rec.kind == 25) out.push_back(e);
  return out;
}

}  // namespace

// Three placements of one part: one definition, three inserts of its
// number with their point, turn and scales; layer code 0 flagged at 8.
TEST_F(Conversion, APartPlacedThreeTimesIsDefinedOnce) {
  ASSERT_EQ(convert(drawing_file({
                line(0, 0, 10, 0),
                "sfig_org_feature('P','4')",
                locate(1, "P", 100, 50, 0, 1, 1),
                locate(0, "P", 200, 50, 90, 2, 2),
                locate(1, "P", 300, 50, 30, 1, 3),
            })),
            0);
  const std::vector<Element> e = inserts(read_elements("B:\\OUT\\T.DRW"));
  ASSERT_EQ(e.size(), 3u);
  const int32_t part = e[0].at<int32_t>(11);
  const struct {
    double x, turn, sx, sy;
    int16_t layer_zero;
  } rows[3] = {{100, 0, 1, 1, 0}, {200, kPi / 2, 2, 2, 1}, {300, 30 * kDegToRad, 1, 3, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(e[i].at<int32_t>(11), part);
    EXPECT_EQ(e[i].at<int16_t>(8), rows[i].layer_zero);
    EXPECT_EQ(e[i].at<uint8_t>(10), 1);
    EXPECT_EQ(e[i].real(15), rows[i].x);
    EXPECT_EQ(e[i].real(23), 50.0);
    EXPECT_DOUBLE_EQ(e[i].real(31), rows[i].turn);
    EXPECT_EQ(e[i].real(39), rows[i].sx);
    EXPECT_EQ(e[i].real(47), rows[i].sy);
  }
  const std::vector<db_element_ex> members = part_elements("B:\\OUT\\T.DRW", part);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].kind, 2);
  EXPECT_EQ(field<double>(members[0], 323), 10.0) << "defined unplaced";
  const NamedPart named = part_named("B:\\OUT\\T.DRW", "P");
  EXPECT_EQ(named.number, part) << "stored under the figure's name";
  EXPECT_EQ(named.header_name, "P");
}

// A part holding a placement of another: the inner part is defined first
// and placed inside the outer one by an insert.
TEST_F(Conversion, NestedPartsDefineTheInnerPartFirst) {
  ASSERT_EQ(convert(drawing_file({
                line(0, 0, 5, 0),
                "sfig_org_feature('IN','4')",
                line(0, 0, 0, 7),
                locate(1, "IN", 20, 0, 0, 1, 1),
                "sfig_org_feature('OUT','4')",
                locate(1, "OUT", 100, 0, 0, 1, 1),
                locate(1, "IN", 0, 100, 0, 1, 1),
            })),
            0);
  const std::vector<Element> e = inserts(read_elements("B:\\OUT\\T.DRW"));
  ASSERT_EQ(e.size(), 2u);
  const int32_t outer = e[0].at<int32_t>(11), inner = e[1].at<int32_t>(11);
  EXPECT_NE(outer, inner);
  const std::vector<db_element_ex> out = part_elements("B:\\OUT\\T.DRW", outer);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, 2);
  ASSERT_EQ(out[1].kind, 25);
  EXPECT_EQ(field<int32_t>(out[1], 11), inner);
  EXPECT_EQ(field<double>(out[1], 15), 20.0);
  const std::vector<db_element_ex> in = part_elements("B:\\OUT\\T.DRW", inner);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(field<double>(in[0], 323), 5.0);
  EXPECT_EQ(part_named("B:\\OUT\\T.DRW", "OUT").number, outer);
  EXPECT_EQ(part_named("B:\\OUT\\T.DRW", "IN").number, inner);
}

// A partial drawing placed with scales 2 and 1: under MODE 0 its line and
// circle are written through the stretched placement; under MODE 2 the
// circle goes into a temporary part that an insert stretches. A drawing
// part inside it at 90 degrees takes the two scales swapped (MODE 0).
TEST_F(Conversion, PartialDrawingsUnderDifferentScales) {
  const std::string file = drawing_file({
      line(0, 0, 1, 0),
      "sfig_org_feature('P','4')",
      line(0, 0, 10, 0),
      "circle_feature('1','1','1','1','0.0','0.0','3.0')",
      locate(1, "P", 0, 0, 90, 1, 1),
      "sfig_org_feature('D','1')",
      locate(1, "D", 100, 50, 0, 2, 1),
  });
  ASSERT_EQ(convert(file), 0);
  std::vector<Element> e = drawn("B:\\OUT\\T.DRW");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].rec.kind, 2);
  EXPECT_EQ(e[0].real(307), 100.0);
  EXPECT_EQ(e[0].real(323), 120.0);
  EXPECT_EQ(e[0].real(331), 50.0);
  EXPECT_EQ(e[1].rec.kind, 4);
  EXPECT_EQ(logged("USER", "DIFSCALE_1"), "異縮尺部分図上に円がありました。");
  ASSERT_EQ(e[2].rec.kind, 25);
  EXPECT_EQ(e[2].real(39), 1.0) << "the Y scale at 90 degrees";
  EXPECT_EQ(e[2].real(47), 2.0);

  ASSERT_EQ(convert(file, "-lB:\\SXF.LOG", "[SXF_DIFFSCALE]\r\nMODE=2\r\n"), 0);
  e = drawn("B:\\OUT\\T.DRW");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].rec.kind, 2);
  ASSERT_EQ(e[1].rec.kind, 25) << "the circle wrapped";
  EXPECT_EQ(e[1].real(39), 2.0);
  EXPECT_EQ(e[1].real(47), 1.0);
  ASSERT_EQ(e[2].rec.kind, 25) << "the part wrapped in its turn";
  const std::vector<db_element_ex> circle = part_elements("B:\\OUT\\T.DRW", e[1].at<int32_t>(11));
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(field<double>(circle[0], 323), 3.0);
  EXPECT_EQ(part_named("B:\\OUT\\T.DRW", kWrapPartName).number, e[1].at<int32_t>(11))
      << "the temporary part under its own name";
}

// A figure that places itself, directly or through another (a part, a
// partial drawing, a drawing group), fails the run with the write phase's
// code, a log line and no drawing left.
TEST_F(Conversion, AFigureThatPlacesItselfFailsTheRun) {
  const std::vector<std::vector<std::string>> files = {
      {line(0, 0, 1, 0), locate(1, "P", 5, 0, 0, 1, 1), "sfig_org_feature('P','4')", locate(1, "P", 0, 0, 0, 1, 1)},
      {line(0, 0, 1, 0), locate(1, "D", 5, 0, 0, 1, 1), "sfig_org_feature('D','1')", locate(1, "D", 0, 0, 0, 1, 1)},
      {locate(1, "B", 0, 0, 0, 1, 1), "sfig_org_feature('A','4')", locate(1, "A", 0, 0, 0, 1, 1),
       "sfig_org_feature('B','4')", locate(1, "A", 0, 0, 0, 1, 1)},
      {line(0, 0, 1, 0), locate(0, "G", 0, 0, 0, 1, 1), "sfig_org_feature('G','3')", locate(0, "G", 0, 0, 0, 1, 1)},
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(convert(drawing_file(files[i])), 70);
    EXPECT_FALSE(fs::exists(host("B:\\OUT\\T.DRW")));
    EXPECT_NE(logged("USER", "SFIG_1").find("自分自身を配置"), std::string::npos);
  }
}

namespace {

// The whole name a group header keeps as extended data of a tag ("" none).
std::string kept_name(const char* drawing, int32_t position, int32_t tag) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing, 0, 1) != 0) return "(no drawing)";
  uint8_t buf[300] = {};
  const int16_t n = db_get_prim_exdata(&cb, position, tag, buf, sizeof buf);
  db_not_update();
  db_close(&cb);
  if (n < 2) return "";
  int16_t count = 0;
  std::memcpy(&count, buf, 2);
  return std::string(reinterpret_cast<const char*>(buf + 2), static_cast<size_t>(count));
}

}  // namespace

// Drawing groups: a header "GROUPSET" with its members, the name cut to
// 16 bytes on a character and kept whole when it does not fit; contour
// groups "等高線" with the height of their name.
TEST_F(Conversion, DrawingGroupsAndContourGroups) {
  const struct {
    const char* name;
    std::string field;
    std::string kept;
    int32_t tag;
    float height;
  } rows[] = {
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "", -3, 0},
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", -3, 0},
      {"ABCDEFGHIJKLMNOあ", "ABCDEFGHIJKLMNO ", "ABCDEFGHIJKLMNOあ", -3, 0},
      {"$$CONTOUR$$120.5$$A", "等高線          ", "$$CONTOUR$$120.5$$A", -4, 120.5f},
      {"$$CONTOUR$$", "等高線          ", "$$CONTOUR$$", -4, 0},
  };
  std::vector<std::string> e;
  for (const auto& r : rows) {
    e.push_back(line(0, 0, 10, 0));
    e.push_back(std::string("sfig_org_feature('") + r.name + "','3')");
  }
  for (const auto& r : rows) e.push_back(locate(0, r.name, 0, 0, 0, 1, 1));
  ASSERT_EQ(convert(drawing_file(e)), 0);
  const std::vector<Element> all = drawn("B:\\OUT\\T.DRW");
  ASSERT_EQ(all.size(), 2 * std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    const Element& header = all[2 * i];
    ASSERT_EQ(header.rec.kind, 13);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header.rec) + 4, 16), rows[i].field);
    EXPECT_EQ(kept_name("B:\\OUT\\T.DRW", header.position, rows[i].tag), rows[i].kept);
    if (rows[i].tag == -4) {
      EXPECT_EQ(header.at<float>(20), rows[i].height);
      EXPECT_EQ(header.at<int32_t>(24), 1);
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&header.rec) + 21, header.at<uint8_t>(20)), "GROUPSET");
    }
    ASSERT_EQ(header.data.size(), 4u) << "one member";
    EXPECT_EQ(header.data_at<int32_t>(0), all[2 * i + 1].position);
  }
}
