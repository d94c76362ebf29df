// Dimensions of the DXF reader built from their definition points: the
// straight layout in JIS style 1, JIS style 2 and ANSI as a case table, and
// whole DXF texts of every dimension kind read into a fixture drawing with
// their set records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "dxfin_support.h"
#include "cnvrtr/dxf_cond.h"
#include "core/shape_io.h"
#include "dxfin/dims.h"
#include "dxfin/driver.h"
#include "y4dbcal/elements.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::dxfin;
using cnvtest::CondDrawing;

constexpr double kEps = 1e-6;

// Arrows of kind 1 and size 3, text height 3; l1 1, l2 0.5, l3 1.5, l4 4,
// clearance 0.5 (1.5 at this height), outer run 1 text height.
dimmode settings(int16_t style) {
  dimmode dm{};
  auto& ar = dm.dim_mode1_rec.dim_arrow_rec;
  ar.dim_kind = style;
  ar.arw_kind = 1;
  ar.arw_size = 3;
  ar.str_size = 3;
  ar.str_flg = true;
  dm.dim_mode1_rec.assist_rec.flg = true;
  dm.dim_mode2_rec = {1, 0.5, 1.5, 4, 0, 0.5, 1};
  return dm;
}

// One record of the dimension buffer: kind, arrow position (text: -1) and
// its start and end.
struct Rec {
  int16_t pkd, arwp;
  double xs, ys, xe, ye;
};

Rec rec_of(const shape& s) {
  if (s.prm_kind == PKD_STRING) return {PKD_STRING, -1, s.str.sx, s.str.sy, s.str.ex, s.str.ey};
  if (s.prm_kind == PKD_Line) return {PKD_Line, -1, s.line.xs, s.line.ys, s.line.xe, s.line.ye};
  if (s.prm_kind == PKD_CSZLine)
    return {PKD_CSZLine, s.ameasure.arwp, s.ameasure.xs, s.ameasure.ys, s.ameasure.xe, s.ameasure.ye};
  return {s.prm_kind, s.measure.arwp, s.measure.xs, s.measure.ys, s.measure.xe, s.measure.ye};
}

void expect_recs(const std::vector<Rec>& got, const std::vector<Rec>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].pkd, want[i].pkd);
    EXPECT_EQ(got[i].arwp, want[i].arwp);
    EXPECT_NEAR(got[i].xs, want[i].xs, kEps);
    EXPECT_NEAR(got[i].ys, want[i].ys, kEps);
    EXPECT_NEAR(got[i].xe, want[i].xe, kEps);
    EXPECT_NEAR(got[i].ye, want[i].ye, kEps);
  }
}

std::vector<Rec> buffer() {
  std::vector<Rec> out;
  for (const DimRecord& r : DIMENSIONBUFF()) out.push_back(rec_of(r.s));
  return out;
}

constexpr int16_t T7 = PKD_STRING, D11 = PKD_SZLine;

TEST(DxfInDims, StraightLayoutByStyle) {
  struct Case {
    const char* name;
    int16_t style;
    double xs, ys, xe, ye;
    std::string text;
    double T;
    int16_t side;
    std::vector<Rec> want;
  };
  const std::vector<Case> cases{
      // Room for text and arrows: the text centred above the line.
      {"JIS1 100", 0, 0, 0, 100, 0, "100", 20, SIDE_C, {{T7, -1, 40, 1.5, 60, 1.5}, {D11, 3, 0, 0, 100, 0}}},
      // Room for the text only: the arrows move to the outer segments.
      {"JIS1 24", 0, 0, 0, 24, 0, "24", 20, SIDE_C,
       {{T7, -1, 2, 1.5, 22, 1.5}, {D11, 0, 0, 0, 24, 0}, {D11, 2, -4, 0, 0, 0}, {D11, 1, 24, 0, 28, 0}}},
      // No room: the text beyond the end on a longer end segment.
      {"JIS1 15", 0, 0, 0, 15, 0, "15", 20, SIDE_C,
       {{T7, -1, 22, 1.5, 42, 1.5}, {D11, 0, 0, 0, 15, 0}, {D11, 2, -4, 0, 0, 0}, {D11, 1, 15, 0, 45, 0}}},
      // Given backwards with the text beyond its first end: laid out
      // forwards with the text beyond the end.
      {"JIS1 reversed", 0, 100, 0, 0, 0, "R", 20, SIDE_S,
       {{T7, -1, 107, 1.5, 127, 1.5}, {D11, 0, 0, 0, 100, 0}, {D11, 2, -4, 0, 0, 0}, {D11, 1, 100, 0, 130, 0}}},
      // The line broken around the text, arrows at S and E.
      {"JIS2", 1, 0, 0, 100, 0, "100", 20, SIDE_C,
       {{T7, -1, 40, -1.5, 60, -1.5}, {D11, 1, 0, 0, 38.5, 0}, {D11, 2, 61.5, 0, 100, 0}}},
      // Vertical in ANSI: a horizontal text; the gap is the text height
      // plus twice the clearance.
      {"ANSI vertical", 2, 0, 0, 0, 100, "100", 20, SIDE_C,
       {{T7, -1, -10, 48.5, 10, 48.5}, {D11, 1, 0, 0, 0, 47}, {D11, 2, 0, 53, 0, 100}}},
      // No text: JIS style 1 whatever the settings say, no text record.
      {"empty ANSI", 2, 0, 0, 100, 0, "", 0, SIDE_C, {{D11, 3, 0, 0, 100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DIMENSIONBUFFINIT();
    DIM_LINE_LAYOUT(DIM_2PNT, c.xs, c.ys, c.xe, c.ye, c.text, c.T, settings(c.style), c.side);
    expect_recs(buffer(), c.want);
  }
}

TEST(DxfInDims, RadiusAndDiameterArrows) {
  DIMENSIONBUFFINIT();
  DIM_LINE_LAYOUT(DIM_RADI, 0, 0, 10, 0, "", 0, settings(0), SIDE_C);
  expect_recs(buffer(), {{D11, 2, 0, 0, 10, 0}});
  DIMENSIONBUFFINIT();
  DIM_LINE_LAYOUT(DIM_RADI, 10, 0, 0, 0, "", 0, settings(0), SIDE_C);
  expect_recs(buffer(), {{D11, 1, 0, 0, 10, 0}});
  // A diameter too short for its text: one outer segment without arrow.
  DIMENSIONBUFFINIT();
  DIM_LINE_LAYOUT(DIM_DIAM, 0, 0, 15, 0, "15", 20, settings(0), SIDE_C);
  expect_recs(buffer(), {{T7, -1, 22, 1.5, 42, 1.5}, {D11, 3, 0, 0, 15, 0}, {D11, 0, 15, 0, 45, 0}});
}

TEST(DxfInDims, ArcLayoutSplitsAroundTheText) {
  // Quarter circle of radius 10 from 0 to 90 degrees; JIS style 2 breaks
  // the arc around a text of length 4 (g = 2 + 1.5).
  DIMENSIONBUFFINIT();
  const double h = std::sqrt(0.5);
  DIM_ARC_LAYOUT(10 * h, 10 * h, 0, 0, 10, 10, 0, 0, 10, 0, M_PI / 2, "A", 4, settings(1));
  const auto got = buffer();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].pkd, T7);
  // Both arcs end on the circle 3.5 from the middle along its tangent.
  const double m = std::sqrt(100 - 3.5 * 3.5);
  EXPECT_EQ(got[1].pkd, PKD_CSZLine);
  EXPECT_EQ(got[2].pkd, PKD_CSZLine);
  EXPECT_NEAR(std::hypot(got[1].xe, got[1].ye), 10, kEps);
  EXPECT_NEAR(got[1].xs, 10, kEps);
  EXPECT_NEAR(got[1].xe, m * h + 3.5 * h, kEps);
  // The second arc's middle lies above pi / 6: it runs from E back.
  EXPECT_NEAR(got[2].xs, 0, kEps);
  EXPECT_NEAR(got[2].ys, 10, kEps);
  EXPECT_EQ(got[2].arwp, 1);
}

TEST(DxfInDims, BufferLimits) {
  DIMENSIONBUFFINIT();
  DimRecord line;
  line.s.prm_kind = PKD_Line;  // 34 bytes
  int n = 0;
  while (DIMENSIONBUFFPUT(line)) ++n;
  EXPECT_EQ(n, 2048 / 34);
  DIMENSIONBUFFINIT();
  DimRecord text;
  text.s.prm_kind = PKD_STRING;
  text.text = "A";  // 52 bytes
  n = 0;
  while (DIMENSIONBUFFPUT(text)) ++n;
  EXPECT_EQ(n, 2048 / 52);
  DIMENSIONBUFFINIT();
}

// ------------------------------------------------------------ whole files
using Pairs = std::vector<std::pair<int, std::string>>;

struct Elem {
  shape s{};
  int32_t id = 0;
  std::vector<int32_t> members;  // a set record's ids
};

class DxfInDimFiles : public cnvtest::ConvertDrawingTemp {
 protected:
  void SetUp() override {
    ConvertDrawingTemp::SetUp();
    // Dimensions built from their points, in the settings above.
    auto file = std::make_unique<dxfin::File>();
    for (int c = 0; c < 256; ++c) file->pclr.tbl[c] = {int16_t(c + 1), int16_t(c + 1)};
    file->prm.grp[dxfin::_DIMEN] = 0;
    file->dim = settings(0);
    write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  }

  std::vector<Elem> read(const Pairs& entities, const Pairs& blocks = {}) {
    std::string dxf;
    auto put = [&](int code, const std::string& v) { dxf += std::to_string(code) + "\r\n" + v + "\r\n"; };
    for (const auto& [c, v] : Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}})
      put(c, v);
    for (const auto& [c, v] : blocks) put(c, v);
    for (const auto& [c, v] : Pairs{{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) put(c, v);
    for (const auto& [c, v] : entities) put(c, v);
    put(0, "ENDSEC");
    put(0, "EOF");
    qortest::write_file(qor::host_path("B:\\T.DXF").path, dxf);
    int32_t rtn = -1;
    DXFINCONVERTSUB(dbcb, "B:\\T.DXF", false, 0, false, 1.0, &rtn);
    EXPECT_EQ(rtn, 0);
    std::vector<Elem> out;
    for (uint8_t r = ::DB_HEAD(dbcb); r == 0; r = ::DB_SKP(dbcb)) {
      Elem e;
      ::DB_RTN(dbcb, &e.id);
      if (DB_READ_EX(dbcb, &e.s) != 0) break;
      if (e.s.prm_kind == PKD_SETPRM) {
        int16_t rest = 0;
        ::DB_REST_RECORD(dbcb, &rest);
        e.members.resize(static_cast<size_t>(rest) / 4);
        if (rest > 0) ::DB_GET(dbcb, e.members.data(), rest);
      }
      out.push_back(e);
    }
    return out;
  }
};

Pairs dimension(int type, std::initializer_list<std::pair<int, double>> points, double rot = 0) {
  Pairs p{{0, "DIMENSION"}, {8, "0"}, {2, "*D9"}};
  for (const auto& [c, v] : points) p.emplace_back(c, std::to_string(v));
  p.emplace_back(70, std::to_string(type));
  p.emplace_back(50, std::to_string(rot));
  return p;
}

std::vector<Rec> shapes(const std::vector<Elem>& el) {
  std::vector<Rec> out;
  for (const Elem& e : el)
    if (e.s.prm_kind != PKD_SETPRM) out.push_back(rec_of(e.s));
  return out;
}

TEST_F(DxfInDimFiles, RotatedDimensionWithItsSetRecord) {
  const auto el = read(dimension(0, {{13, 0}, {23, 0}, {14, 100}, {24, 0}, {10, 50}, {20, 20}}));
  expect_recs(shapes(el), {{D11, 3, 0, 20, 100, 20}, {PKD_Line, -1, 0, 0.5, 0, 21}, {PKD_Line, -1, 100, 0.5, 100, 21}});
  ASSERT_EQ(el.size(), 4u);
  const set_rec set = el[3].s.set;
  EXPECT_EQ(set.pkd, PKD_SETPRM);
  EXPECT_EQ(set.set_kind, 0);
  EXPECT_EQ(std::string(set.set_name, 16), std::string(16, ' '));
  EXPECT_EQ(el[3].members, (std::vector<int32_t>{el[0].id, el[1].id, el[2].id}));
}

// An angle far beyond one turn is brought into one by its remainder, not
// a turn at a time: the dimension is read at once, drawn as at that angle.
TEST_F(DxfInDimFiles, AngleFarBeyondOneTurn) {
  for (const char* angle : {"1e300", "-1e20"}) {
    SCOPED_TRACE(angle);
    Pairs dim = dimension(0, {{13, 0}, {23, 0}, {14, 100}, {24, 0}, {10, 50}, {20, 20}});
    dim.back().second = angle;
    const auto el = read(dim);
    ASSERT_FALSE(el.empty());
    EXPECT_EQ(el.back().s.set.pkd, PKD_SETPRM);
  }
}

TEST_F(DxfInDimFiles, TextOfTheBlockComesFirstInTheSet) {
  // The block's text, its formatting codes removed; its height 7 replaces
  // the settings' 3 (str_flg is on).
  const Pairs block{{0, "BLOCK"}, {8, "0"}, {2, "*D9"}, {70, "1"}, {10, "0"}, {20, "0"}, {3, "*D9"},
                    {0, "MTEXT"}, {8, "0"}, {10, "50"}, {20, "21"}, {40, "7"}, {1, "\\A1;100"},
                    {0, "ENDBLK"}, {8, "0"}};
  const auto el = read(dimension(0, {{13, 0}, {23, 0}, {14, 100}, {24, 0}, {10, 50}, {20, 20}}), block);
  ASSERT_EQ(el.size(), 5u);
  EXPECT_EQ(el[0].s.prm_kind, PKD_STRING);
  const string_rec t = el[0].s.str;
  EXPECT_NEAR(t.size, 7, kEps);
  EXPECT_EQ(el[1].s.prm_kind, PKD_SZLine);
  EXPECT_EQ(el[4].s.prm_kind, PKD_SETPRM);
  EXPECT_EQ(el[4].members, (std::vector<int32_t>{el[0].id, el[1].id, el[2].id, el[3].id}));
  ASSERT_EQ(::DB_SEEK(dbcb, el[0].id), 0);
  shape s{};
  ASSERT_EQ(DB_READ_EX(dbcb, &s), 0);
  uint8_t buf[84] = {};
  ::DB_STR_READ(dbcb, buf);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buf + 1), buf[0]), "100");

  // With str_flg off the settings' height stays.
  auto file = std::make_unique<dxfin::File>();
  for (int c = 0; c < 256; ++c) file->pclr.tbl[c] = {int16_t(c + 1), int16_t(c + 1)};
  file->prm.grp[dxfin::_DIMEN] = 0;
  file->dim = settings(0);
  file->dim.dim_mode1_rec.dim_arrow_rec.str_flg = false;
  write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  const auto again = read(dimension(0, {{13, 0}, {23, 0}, {14, 100}, {24, 0}, {10, 50}, {20, 20}}), block);
  ASSERT_EQ(again.size(), 10u);
  EXPECT_EQ(again[5].s.prm_kind, PKD_STRING);
  const double size = again[5].s.str.size;
  EXPECT_NEAR(size, 3, kEps);
}

TEST_F(DxfInDimFiles, EveryKindAndTheDroppedOnes) {
  struct Case {
    const char* name;
    Pairs dim;
    std::vector<Rec> want;
  };
  const double r = std::sqrt(50.0);
  const std::vector<Case> cases{
      // Turned by 90: the dimension line is vertical through K.
      {"rotated 90", dimension(32, {{13, 0}, {23, 0}, {14, 10}, {24, 30}, {10, -5}, {20, 0}}, 90),
       {{D11, 3, -5, 0, -5, 30}, {PKD_Line, -1, -0.5, 0, -6, 0}, {PKD_Line, -1, 9.5, 30, -6, 30}}},
      // 33: aligned, the line parallel to the origins 10 to their left.
      {"aligned 33", dimension(33, {{13, 0}, {23, 0}, {14, 30}, {24, 40}, {10, -8}, {20, 6}}),
       {{D11, 3, -8, 6, 22, 46}, {PKD_Line, -1, -0.4, 0.3, -8.8, 6.6}, {PKD_Line, -1, 29.6, 40.3, 21.2, 46.6}}},
      {"diameter", dimension(3, {{10, -10}, {20, 0}, {15, 10}, {25, 0}}), {{D11, 3, -10, 0, 10, 0}}},
      {"radius", dimension(4, {{10, 0}, {20, 0}, {15, 10}, {25, 0}}), {{D11, 2, 0, 0, 10, 0}}},
      // Three points: the arc through K, turned to run from E to S; an
      // extension line from the point farther out than the arc.
      {"angular 3 points", dimension(5, {{15, 0}, {25, 0}, {13, 10}, {23, 0}, {14, 0}, {24, r}, {10, 5}, {20, 5}}),
       {{PKD_CSZLine, 3, 0, r, r, 0}, {PKD_Line, -1, 9.5, 0, r - 1, 0}}},
      // Two lines crossing at the origin: the same arc.
      {"angular 2 lines",
       dimension(2, {{10, 10}, {20, 0}, {15, 20}, {25, 0}, {13, 0}, {23, 10}, {14, 0}, {24, 20}, {16, 5}, {26, 5}}),
       {{PKD_CSZLine, 3, 0, r, r, 0}, {PKD_Line, -1, 19.5, 0, r - 1, 0}, {PKD_Line, -1, 0, 19.5, 0, r - 1}}},
      {"ordinate 6", dimension(6, {{13, 0}, {23, 0}, {14, 10}, {24, 0}, {10, 5}, {20, 5}}), {}},
      {"user text 128", dimension(128, {{13, 0}, {23, 0}, {14, 10}, {24, 0}, {10, 5}, {20, 5}}), {}},
      // Origins that project onto one point write nothing.
      {"coinciding feet", dimension(0, {{13, 5}, {23, 0}, {14, 5}, {24, 9}, {10, 0}, {20, 20}}), {}},
  };
  // One drawing for all: each case checks what its read added.
  size_t seen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto el = read(c.dim);
    el.erase(el.begin(), el.begin() + static_cast<std::ptrdiff_t>(seen));
    seen += el.size();
    expect_recs(shapes(el), c.want);
    EXPECT_EQ(el.size(), c.want.empty() ? 0u : c.want.size() + 1);
  }
}

TEST_F(DxfInDimFiles, ArcDimensionFromTheFirstArcOfItsBlock) {
  // The block's line is not drawn; its arc, placed by the insert, becomes
  // an arc dimension with the reader's arrows.
  const Pairs block{{0, "BLOCK"}, {8, "0"}, {2, "QOR-DIMARC1"}, {70, "0"}, {10, "0"}, {20, "0"},
                    {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"},
                    {0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"},
                    {0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "3"}, {50, "0"}, {51, "90"},
                    {0, "ENDBLK"}, {8, "0"}};
  const Pairs ins{{0, "INSERT"}, {8, "0"}, {2, "QOR-DIMARC1"}, {10, "100"}, {20, "50"}, {41, "2"}, {42, "2"}};
  const auto el = read(ins, block);
  ASSERT_EQ(el.size(), 1u);
  const ameasure_rec a = el[0].s.ameasure;
  EXPECT_EQ(a.pkd, PKD_CSZLine);
  EXPECT_EQ(a.arwk, 1);
  EXPECT_EQ(a.arws, 3.0);
  EXPECT_EQ(a.arwp, 3);
  EXPECT_NEAR(a.xs, 120, kEps);
  EXPECT_NEAR(a.ys, 50, kEps);
  EXPECT_NEAR(a.xt, 100 + 20 * std::sqrt(0.5), kEps);
  EXPECT_NEAR(a.yt, 50 + 20 * std::sqrt(0.5), kEps);
  EXPECT_NEAR(a.xe, 100, kEps);
  EXPECT_NEAR(a.ye, 70, kEps);
}

}  // namespace
