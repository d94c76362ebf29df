// ATTRCHNG under qorhost on a fixture drawing: the kind menu and the kind
// kept between runs, the part-number start, the mark option kept, and one
// change of each kind played from a script with the drawing read back
// (DFACCESS for the whole dump, the drawing interface for the values).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4cad_mo/y4cad_mo.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";
constexpr double kHalfPi = 1.5707963267948966;

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class AttrchngE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 0);     // 1
    b.line(0, 20, 10, 20);   // 2
    b.mark(80, 0, 3, 2.0);   // 3
    b.point(120, 0);         // 4
    b.close();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    uint8_t trans[72] = {};
    DEF_LAYER(dbcb, 1, qor::PStr("L").raw(), 1, 1, trans);
    DB_CLOSE(dbcb);
  }

  // One run of ATTRCHNG with a script (UTF-8) and a part number; answers
  // the console's record (the call log and the snapshots, UTF-8).
  std::string run(const std::string& script, int part = 0) {
    ++runs_;
    auto s = host_.write("session" + std::to_string(runs_) + ".txt", script);
    const auto record = host_.dir() / ("record" + std::to_string(runs_) + ".txt");
    auto r = host_.host({"run", "ATTRCHNG", "--part", std::to_string(part), "--drawing", kDrawing,
                         "--timeout", "20000"},
                        {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
    EXPECT_EQ(r.code, 0) << r.out;
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  // The drawing opened through the interface for a fixture step or a read.
  struct Open {
    Open() { ok = DB_OPEN_LONG(dbcb, kDrawing) == 0; }
    ~Open() {
      if (ok) DB_CLOSE(dbcb);
    }
    DBCAL_ELEMENT read(int32_t id) {
      DBCAL_ELEMENT rec{};
      DB_SEEK(dbcb, id);
      DB_READ_EX2(dbcb, &rec);
      return rec;
    }
    // The string's detail attribute: pen, font, size, ratio, slant, base,
    // spacing.
    struct Detail {
      int16_t pen = 0, font = 0;
      double size = 0, ratio = 0, slant = 0, spacing = 0;
      uint8_t base = 0;
    };
    Detail detail(int32_t id) {
      uint8_t head[8] = {};
      DB_SEEK(dbcb, id);
      DB_GET(dbcb, head, 8);
      Detail d;
      GET_ATT_SYMB_DETAIL(dbcb, qor::ld_i16(head + 6), &d.pen, &d.font, &d.size, &d.ratio, &d.slant, &d.base,
                          &d.spacing);
      return d;
    }
    void set_detail(int32_t id, const Detail& d) {
      uint8_t head[8] = {};
      DB_SEEK(dbcb, id);
      DB_GET(dbcb, head, 8);
      qor::st_i16(head + 6, ATT_SYMB_DETAIL(dbcb, d.pen, d.font, d.size, d.ratio, d.slant, d.base, d.spacing));
      DB_SEEK(dbcb, id);
      DB_PUT(dbcb, head, 8);
    }
    std::string font_name(int16_t font) {
      uint8_t kind = 0;
      char short_name[19] = {}, name[81] = {};
      DB_GETQORFONTINFOMATION(dbcb, font, &kind, short_name, name);
      return name;
    }
    uint8_t dbcb[kDbcalDbcbSize] = {};
    bool ok = false;
  };

  // The console errors (ERROR_DISP numbers) of a run's record, in order.
  static std::vector<std::string> errors(const std::string& record) {
    std::vector<std::string> out;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("ERROR_DISP", 0) == 0) out.push_back(line.substr(line.rfind(' ') + 1));
    return out;
  }

  // The stored bytes of a fill (kind 16, layer 1) over a rectangle: pen,
  // face attribute, its bounding circle and four sides.
  static std::vector<uint8_t> fill_bytes(int16_t pen, int16_t face, double x1, double y1, double x2, double y2) {
    std::vector<uint8_t> fill(10);
    qor::st_i16(fill.data(), 16), qor::st_i16(fill.data() + 2, 1);
    qor::st_i16(fill.data() + 6, pen), qor::st_i16(fill.data() + 8, face);
    auto part = [&](int16_t kind, std::initializer_list<double> v) {
      const size_t at = fill.size();
      fill.resize(at + 50);
      qor::st_i16(fill.data() + at, kind);
      size_t o = at + 2;
      for (double x : v) qor::st_f64(fill.data() + o, x), o += 8;
    };
    part(4, {(x1 + x2) / 2, (y1 + y2) / 2, std::hypot(x2 - x1, y2 - y1) / 2});
    part(2, {x1, y1, x2, y1});
    part(2, {x2, y1, x2, y2});
    part(2, {x2, y2, x1, y2});
    part(2, {x1, y2, x1, y1});
    return fill;
  }

  static const uint8_t* bytes(const DBCAL_ELEMENT& r) { return reinterpret_cast<const uint8_t*>(&r); }

  qortest::HostWorkspace host_;
  int runs_ = 0;
};

TEST_F(AttrchngE2e, TheKindChosenIsOfferedAtTheNextRun) {
  // A first run: nothing saved, the kind field empty.
  std::string first = run("snapshot first\ntype 4\nkey 8\n");
  EXPECT_NE(first.find(u8(u8"|属性種別[ ] |")), std::string::npos) << first;
  EXPECT_GE(count(first, u8(u8"シンボル変更")), 1u);
  // The next run offers the symbol kind.
  std::string second = run("snapshot second\nkey 8\n");
  EXPECT_NE(second.find(u8(u8"|属性種別[4] |")), std::string::npos) << second;
}

TEST_F(AttrchngE2e, PartNumberThreeOpensTheMarkScreenAtOnce) {
  std::string log = run("key 8\n", 3);
  EXPECT_EQ(count(log, u8(u8"属性変更")), 0u) << log;  // the menu never shows
  EXPECT_GE(count(log, u8(u8"マーク変更")), 1u) << log;
  // Ended with the mark screen, the kind is kept for the menu.
  std::string next = run("snapshot\nkey 8\n");
  EXPECT_NE(next.find(u8(u8"|属性種別[3] |")), std::string::npos) << next;
}

TEST_F(AttrchngE2e, TheMarkOptionToggledSurvivesToTheNextRun) {
  // The option button of the mark screen (row 1, columns 28 to 31) shows
  // one pair of glyphs when off and another when on.
  auto button = [](const std::string& log) {
    const size_t at = log.find(u8(u8"マーク["), log.find("--- snapshot"));
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  const std::string off = button(run("snapshot\nclick 1 28\nkey 8\n", 3));
  const std::string on = button(run("snapshot\nkey 8\n", 3));
  ASSERT_FALSE(off.empty());
  ASSERT_FALSE(on.empty());
  EXPECT_NE(on, off);
  // Toggled back, the next run shows it off again.
  run("click 1 28\nkey 8\n", 3);
  EXPECT_EQ(button(run("snapshot\nkey 8\n", 3)), off);
}

TEST_F(AttrchngE2e, LineKindFourGivesSixIntervalsToTwoPickedLines) {
  run("click 0 6\ntype 4\ntype 10\ntype 2\ntype 1\npick 5 0 0.5\npick 5 20 0.5\nkey 7\n", 1);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  for (int32_t id : {1, 2}) {
    DBCAL_ELEMENT rec{};
    ASSERT_EQ(DB_SEEK(dbcb, id), 0);
    ASSERT_EQ(DB_READ_EX2(dbcb, &rec), 0);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
    EXPECT_EQ(qor::ld_i16(r + 8), 4) << id;
    EXPECT_EQ(r[10], 6) << id;
    float segs[10];
    std::memcpy(segs, r + 11, sizeof segs);
    EXPECT_EQ(std::vector<float>(segs, segs + 10), (std::vector<float>{10, 2, 1, 2, 1, 2, 0, 0, 0, 0})) << id;
  }
  DB_CLOSE(dbcb);
}

TEST_F(AttrchngE2e, StepUndoTakesTheLastChangeBack) {
  const drawfix::Elements start = drawfix::read_elements(kDrawing);
  ASSERT_FALSE(start.empty());
  run(u8(u8"click 0 6\ntype 4\ntype 10\ntype 2\ntype 1\npick 5 0 0.5\npopup \"ＳｔｅｐＵＮＤＯ\"\nkey 7\n"), 1);
  EXPECT_EQ(drawfix::read_elements(kDrawing), start);
}

TEST_F(AttrchngE2e, SpacingOfALeftAlignedStringKeepsItsStart) {
  int32_t id = 0;
  double drawn = 0;
  {
    Open d;
    ASSERT_TRUE(d.ok);
    const int16_t font = DB_PUTQORFONTINFOMATION(d.dbcb, "GOTHIC", "ＭＳ ゴシック");
    ASSERT_GT(font, 0);
    uint8_t text[] = {4, 'A', 'B', 'C', 'D'};
    id = DB_MOJI_APUT(d.dbcb, 0, 1, 0, 1, font, 2.0, 30, 40, 38, 40, 0.0, text);
    ASSERT_GT(id, 0);
    drawn = DB_GETSTRINGLENG(d.dbcb, font, 0.0, 2.0, 1.0, text);
    ASSERT_GT(drawn, 0.0);
  }
  // The string picked on the menu (its values, no row checked), the
  // spacing row clicked and typed, the string picked on the element row.
  run("pick 31 40.5 1\nclick 6 11\ntype 0.5\npick 31 40.5 1\nkey 7\nkey 7\n");
  Open d;
  const DBCAL_ELEMENT r = d.read(id);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(r) + 38), 30.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(r) + 46), 40.0);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(r) + 62), 40.0);
  // Refitted to the text: its drawn length and three spacings of 0.5.
  EXPECT_NEAR(qor::ld_f64(bytes(r) + 54), 30.0 + drawn + 1.5, 1e-4);
  EXPECT_DOUBLE_EQ(d.detail(id).spacing, 0.5);
  EXPECT_DOUBLE_EQ(d.detail(id).size, 2.0);
}

TEST_F(AttrchngE2e, VerticalStringOfTheOldMinchoBecomesTheAtFont) {
  int32_t id = 0;
  {
    Open d;
    ASSERT_TRUE(d.ok);
    uint8_t text[] = {2, 'A', 'B'};
    id = DB_MOJI_APUT(d.dbcb, 0, 1, 0, 1, 0, 2.0, 30, 40, 30, 44, kHalfPi, text);
    ASSERT_GT(id, 0);
    Open::Detail v = d.detail(id);
    v.font = 100, v.size = 2.0, v.ratio = 0.5;
    d.set_detail(id, v);
  }
  // The batch conversion confirmed, its report answered, the screen left.
  const std::string log = run(u8(u8"popup \"縦書文字一括変更\"\nkey 8\nkey 8\nkey 7\n"), 2);
  EXPECT_NE(log.find(u8(u8"1個の文字列を変換しました")), std::string::npos) << log;
  Open d;
  const Open::Detail v = d.detail(id);
  EXPECT_DOUBLE_EQ(v.size, 1.0);
  EXPECT_DOUBLE_EQ(v.ratio, 2.0);
  EXPECT_EQ(d.font_name(v.font), "@ＭＳ 明朝");
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(d.read(id)) + 70), 0.0);  // the direction
}

TEST_F(AttrchngE2e, ArrowSizeAloneChangesBothEndsOfADimension) {
  int32_t dim = 0;
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    drawfix::Arrows arrows;
    arrows.start_kind = 3, arrows.start_side = 1, arrows.start_size = 2.0;
    arrows.end_kind = 5, arrows.end_side = 2, arrows.end_size = 2.5;
    dim = drawfix::add_dimension(b, 0, 60, 10, 60, arrows);
  }
  // Rows 0 (kind) and 2 (direction) unchecked, the size typed, the
  // dimension line picked.
  run("click 0 0\nclick 2 0\nclick 1 9\ntype 4\npick 5 60 0.5\nkey 7\n", 5);
  Open d;
  const DBCAL_ELEMENT r = d.read(dim);
  EXPECT_EQ(r.kind, 11);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 307), 3);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 309), 1);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(r) + 311), 4.0);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 319), 5);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 321), 2);
  EXPECT_DOUBLE_EQ(qor::ld_f64(bytes(r) + 323), 4.0);
}

TEST_F(AttrchngE2e, FillColourOfKindSixteenAlsoSetsItsPen) {
  // A square fill at (100, 40) of pen 3.
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    const std::vector<uint8_t> fill = fill_bytes(3, 0, 100, 40, 110, 50);
    id = b.raw(fill.data(), fill.size());
  }
  int16_t pattern = 0;
  {
    Open d;
    pattern = qor::ld_i16(bytes(d.read(id)) + 309);
  }
  // The type row unchecked, the colour typed, the fill picked.
  run("click 0 0\nclick 1 9\ntype 40\npick 105 40 0.3\nkey 7\n", 6);
  Open d;
  const DBCAL_ELEMENT r = d.read(id);
  EXPECT_EQ(r.kind, 16);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 6), 40);    // penno
  EXPECT_EQ(qor::ld_i16(bytes(r) + 307), 40);  // colour
  EXPECT_EQ(qor::ld_i16(bytes(r) + 309), pattern);
}

TEST_F(AttrchngE2e, BadInputIsRefusedAndTheFieldAskedAgain) {
  struct Case {
    const char* name;
    int part;
    std::string script;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"a kind outside 1..6 on the menu", 0, "type 7\ntype 9\nkey 8\n", {"0", "0"}},
      {"a picked point on the menu", 0, "pick 120 0 0.5\nkey 8\n", {"0"}},
      {"mark 16", 3, "click 1 9\ntype 16\ntype 2\nkey 7\n", {"0"}},
      {"a symbol outside the sheet", 4, "click 0 11\ntype 77\ntype 0\nkey 7\n", {"141"}},
      {"a special line outside the sheet", 1, "click 0 6\ntype 5\nclick 0 12\nclick 0 6\ntype 9\ntype 0\nkey 7\n",
       {"142"}},
      {"a plain line picked as a special line", 1,
       "click 0 6\ntype 5\nclick 0 12\nclick 0 6\npick 5 0 0.5\ntype 0\nkey 7\n", {"100"}},
      {"intervals picked from a line of another kind", 1, "click 0 6\ntype 4\npick 5 0 0.5\nkey 7\nkey 7\n",
       {"301"}},
      {"nothing at the line row", 1, "pick 500 500 0.5\nkey 7\n", {"102"}},
  };
  const drawfix::Elements start = drawfix::read_elements(kDrawing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string record = run(c.script, c.part);
    EXPECT_EQ(errors(record), c.errors) << record;
    EXPECT_EQ(drawfix::read_elements(kDrawing), start);  // nothing changed
  }
}

TEST_F(AttrchngE2e, MoreThanTwentyThousandTargetsChangeNothing) {
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    for (int32_t i = 0; i < 20001; ++i) b.line(i * 0.01, 5000, i * 0.01 + 0.001, 5000);
  }
  const drawfix::Elements start = drawfix::read_elements(kDrawing);
  const std::string record =
      run(u8(u8"popup \"範囲指定\"\npick -1 4999\npick 201 5001\nkey 7\n"), 1);
  EXPECT_EQ(errors(record), std::vector<std::string>{"154"});
  EXPECT_EQ(drawfix::read_elements(kDrawing), start);
}

TEST_F(AttrchngE2e, KindValuesReachTheDraftingModeOnTheEndKeysAndAtTheEnd) {
  // The mark number typed in the mark screen; the mode's mark number after
  // the run tells whether it was written.
  struct Case {
    const char* name;
    int part;
    std::string script;
    int32_t mode_mark;
  };
  const Case cases[] = {
      {"part number, left with 7: written at the end", 3, "click 1 9\ntype 7\nkey 7\n", 7},
      {"part number, left with 8", 3, "click 1 9\ntype 7\nkey 8\n", 7},
      {"from the menu, left with 5", 0, "type 3\nclick 1 9\ntype 7\nkey 5\nkey 8\n", 7},
      {"from the menu, left with 7: the end is on the menu", 0, "type 3\nclick 1 9\ntype 7\nkey 7\nkey 8\n",
       2},
  };
  auto mode_mark = [](const int32_t* put) {
    Open d;
    EXPECT_TRUE(d.ok);
    if (put) PUT_MODE_MARKNO(d.dbcb, *put);
    int32_t mark = -1;
    GET_MODE_MARKNO(d.dbcb, &mark);
    return mark;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t two = 2;
    ASSERT_EQ(mode_mark(&two), 2);
    run(c.script, c.part);
    EXPECT_EQ(mode_mark(nullptr), c.mode_mark);
  }
}

TEST_F(AttrchngE2e, PaletteColourConfirmedGoesToTheFill) {
  // The palette of folder 3: colour cell n a fill of colour n, its corner
  // at (25 + 17 (n mod 10), 340 - 12 (n div 10)), 15 x 10.
  ASSERT_TRUE(qor::dirs::set_folder(3, "B:\\PALETTE\\"));
  std::filesystem::create_directories(qor::host_path("B:\\PALETTE\\").path);
  const char* palette = "B:\\PALETTE\\COLORPIC.TBL";
  { drawfix::Builder b(palette); }
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, palette), 0);
    for (int16_t n = 0; n < 20; ++n) {
      const double x = 25 + 17 * (n % 10), y = 340 - 12 * (n / 10);
      const std::vector<uint8_t> cell = fill_bytes(n, ATT_FACE(dbcb, n, 0), x, y - 10, x + 15, y);
      DB_EOF(dbcb);
      DB_PUT(dbcb, cell.data(), int16_t(cell.size()));
      DB_SKP(dbcb);
    }
    DB_CLOSE(dbcb);
  }
  int32_t id = 0;
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    const std::vector<uint8_t> fill = fill_bytes(3, 0, 100, 40, 110, 50);
    id = b.raw(fill.data(), fill.size());
  }
  // The picker from the popup: colour cell 17 picked on the confirmation
  // row, confirmed; then the type row unchecked and the fill picked.
  const std::string log = run(u8(u8"popup \"ペイントタイプ一覧\"\nsnapshot picker\npick 151.5 318 0.3\nkey 8\n"
                                 u8"click 0 0\npick 105 40 0.3\nkey 7\n"),
                              6);
  EXPECT_NE(log.find(u8(u8"カラーとタイプを選択")), std::string::npos) << log;
  Open d;
  const DBCAL_ELEMENT r = d.read(id);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 6), 17);
  EXPECT_EQ(qor::ld_i16(bytes(r) + 307), 17);
  // The copy in the drive's root is gone, the palette is as it was.
  for (auto& e : std::filesystem::directory_iterator(qor::host_path("B:\\").path))
    EXPECT_FALSE(e.is_regular_file() && e.path().extension() == ".TBL") << e.path();
}

}  // namespace
