// CASHBK1N and CASHBK2N of both generations under qorhost (generation A
// from bin/gen_a, generation B from bin/gen_b): parcels over a grid of nine
// 1/500 map sheets (125 m by 175 m; kind 2 for generation A, the same
// rectangles again as kind 1 for generation B) listed by general work sheets
// "M8861FOM" named in selection buffer 7. Per parcel: the sheet document
// (golden dumps), the area records against the parcel clipped to each map
// sheet by python3-shapely and against a shoelace sum, the rows of
// "地籍座標.DBF" read with python3-dbfread, the figure's labels read with
// DFACCESS; a parcel inside one sheet, across two, a U into a neighbour,
// around a whole sheet, a vertex on a border, both orientations; a work
// sheet without parcels, two items listing one parcel, parcels that stop
// keeping their earlier records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "landreg/landreg.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/area_records.h"
#include "qortest/cadastral.h"
#include "qortest/form_template.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "qortest/group_figure.h"
#include "qortest/host.h"
#include "qortest/polygon_area.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "tables_fixture.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4cdclep/document.h"
#include "y4nubexd/nubex.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace {

namespace fs = std::filesystem;

struct Pt {
  double x, y;
};
using Ring = std::vector<Pt>;

// The map sheets: rows i (X from 125 i) and columns j (Y from 175 j), id
// 1 + 3 i + j, named "ZK<i+1><j+1>".
struct Sheet {
  int id;
  double x0, y0, x1, y1;
};
std::vector<Sheet> grid() {
  std::vector<Sheet> s;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.push_back({1 + 3 * i + j, 125.0 * i, 175.0 * j, 125.0 * (i + 1), 175.0 * (j + 1)});
  return s;
}

struct Parcel {
  int number;
  Ring ring;
};
// 1 inside the centre sheet; 2 across Y = 350; 3 a U whose arms reach
// into the neighbour; 4 around the whole centre sheet; 5 a vertex on the
// border Y = 350; 6 and 7 the same parcel across X = 250 digitised both
// ways.
const std::vector<Parcel> kParcels = {
    {1, {{150, 200}, {150, 300}, {220, 310}, {230, 210}}},
    {2, {{150, 300}, {150, 400}, {200, 400}, {200, 300}}},
    {3, {{150, 300}, {150, 400}, {170, 400}, {170, 330}, {200, 330}, {200, 400}, {220, 400},
         {220, 300}}},
    {4, {{100, 150}, {100, 370}, {270, 370}, {270, 150}}},
    {5, {{150, 340}, {160, 350}, {150, 360}, {200, 360}, {200, 340}}},
    {6, {{230, 100}, {230, 140}, {270, 140}, {270, 100}}},
    {7, {{230, 100}, {270, 100}, {270, 140}, {230, 140}}},
};

double shoelace(const Ring& p) { return qortest::twice_area(p) / 2; }

std::string name41(const std::string& enm) {
  uint8_t n[41] = {};
  qor::pstr_set(n, enm, 40);
  return std::string(reinterpret_cast<const char*>(n), 41);
}

std::string u(const char* cp932) { return qor::cp932_to_utf8(cp932); }

template <typename T>
std::string bytes(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

constexpr int16_t kForm = 31, kTemplate = 40;

std::string doc_name(bool named, int parcel) {
  return u(named ? "座面名有 " : "座面名無 ") + std::to_string(parcel);
}

class E2eCashbk : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini",
                        "[form.06288_16]\nrows=20\ngroup.9=1500,1000\n");
    auto form = [](int16_t number, const char* app, const char* data = "") {
      flsvc::Form f;
      f.app_name = app;
      f.form_name = app;
      f.data_name = data;
      flsvc::put_form(number, f);
    };
    form(kForm, "06288_16");
    form(kTemplate, "00490_00", "ZUKEI.DRW");
    std::string csv;
    for (const Sheet& s : grid())
      csv += std::to_string(s.id) + ",ZK" + std::to_string(1 + (s.id - 1) / 3) +
             std::to_string(1 + (s.id - 1) % 3) + ",25,35,500," + std::to_string(int(s.x0)) +
             "," + std::to_string(int(s.y0)) + ",2\n";
    // Generation B's sheets: the same grid as kind 1, ids 11 to 19.
    for (const Sheet& s : grid())
      csv += std::to_string(s.id + 10) + ",ZB" + std::to_string(1 + (s.id - 1) / 3) +
             std::to_string(1 + (s.id - 1) % 3) + ",25,35,500," + std::to_string(int(s.x0)) +
             "," + std::to_string(int(s.y0)) + ",1\n";
    const fs::path sheets = host.write("sheets.csv", csv);
    std::string error;
    ASSERT_EQ(y4rdbsrv::load_map_sheets(sheets.string(), &error), 18) << error;
    with_servers([&] {
      for (const Parcel& p : kParcels) file_parcel(p.number, p.ring);
      file_parcel(8, {{20, 20}, {20, 60}, {60, 60}, {60, 20}});
      file_parcel(9, {{20, 420}, {20, 460}, {60, 460}, {60, 420}});
      tables();
      qortest::template_drawing(kTemplate);
    });
    work_sheet(40, {1, 2, 3, 4, 5, 6, 7});
    work_sheet(41, {});
    work_sheet(42, {1});
    work_sheet(43, {8, 9, 1});
    // No crossing marks, no owner, no address.
    work_sheet(44, {4, 1}, {{16, bytes<int16_t>(0)}, {17, bytes<int16_t>(0)}, {18, bytes<int16_t>(0)}});
    for (int32_t n : {40, 41, 42, 43, 44}) {
      std::string rec(42, '\0');
      std::memcpy(rec.data() + 7, &n, 4);
      op[n] = oplogsrv::add_record(rec);
    }
  }

  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(edb, work);
  }

  // A point entity " <n>#K<n>" at p; `readable` false files a point
  // without coordinates.
  int32_t file_point(int n, const Pt& p, bool readable = true) {
    COD_REC c{};
    c.x = p.x;
    c.y = p.y;
    int32_t fip = 0, eid = 0, child = 0;
    if (readable)
      WT_FDB_PNT(edb, &fip, &c);
    else
      DM_FDB_PNT(edb, &fip);
    char nm[41];
    std::snprintf(nm, sizeof nm, " %05d#K%d", n, n);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, qor::PStr(nm).raw(), &eid);
    WT_INF_JDB2(edb, 101, eid, &child, -1);
    return fip;
  }

  // The face of the points from `first` on; -1 marks a point that does not
  // read.
  int32_t face(const Ring& pts, int first, int broken = -1) {
    std::vector<int32_t> fips;
    int n = first;
    for (size_t i = 0; i < pts.size(); ++i) fips.push_back(file_point(n++, pts[i], int(i) != broken));
    return qortest::cadastral::face_figure(edb, fips);
  }

  static std::string parcel_name(int number) {
    char nm[41];
    std::snprintf(nm, sizeof nm, "%6d#%d", number, number);
    return nm;
  }

  void file_parcel(int number, const Ring& pts) {
    eid[number] = qortest::cadastral::file_face(edb, parcel_name(number), face(pts, 100 * number), 204);
  }

  // The parcel's entity turned to another face.
  void refile_parcel(int number, int32_t f) {
    CHG_EDB_INFORMATION(edb, eid[number], 4, 37, f, -1, 0,
                        qor::PStr(parcel_name(number)).raw());
  }

  // Parcel 1 in district 12345 (under 12000) owned by OWN1, land category 1.
  void tables() {
    landreg_test::make_tables();
    int32_t st = 0;
    CKU_STT();
    for (auto [code, text] : std::vector<std::pair<int32_t, const char*>>{
             {12000, "本町"}, {12345, "一丁目"}}) {
      const CKU_REC r = landreg_test::cku(code, text);
      CKU_PUT(code, &r, &st);
    }
    CKU_END();
    CMK_STT();
    CMK_REC c{};
    c.code = 1;
    qor::pstr_set(c.name, "宅地", 80);
    CMK_PUT(1, &c, &st);
    CMK_END();
    MAN_STT();
    MAN_REC m{};
    qor::pstr_set(m.code, "OWN1", 80);
    qor::pstr_set(m.name, "山田太郎", 80);
    MAN_PUT(qor::PStr("OWN1").raw(), &m, &st);
    MAN_END();
    FUD_STT();
    FUD_REC f{};
    f.number = 1;
    f.district = 12345;
    f.present = 1;
    qor::pstr_set(f.owner, "OWN1", 80);
    qor::pstr_set(f.address, "1", 80);
    FUD_PUT(1, &f, &st);
    FUD_END();
  }

  // A general work sheet: scale 500 in item 2, the text attributes of
  // items 5 and 7, the parcels in item 9.
  static void work_sheet(int32_t number, const std::vector<int>& parcels,
                         std::vector<std::pair<int, std::string>> more = {}) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("M8861FOM"));
    s.number = number;
    std::vector<std::pair<int, std::string>> items = {
        {1, bytes<int32_t>(4)}, {2, bytes<int32_t>(500)}, {3, bytes<int16_t>(2)},
        {4, bytes<int32_t>(109)}, {5, bytes<int32_t>(1)}, {7, bytes<int32_t>(2)}};
    items.insert(items.end(), more.begin(), more.end());
    for (const auto& [item, data] : items) s.items[size_t(item - 1)].records = {{2, data}};
    for (int p : parcels) s.items[8].records.push_back({2, name41(parcel_name(p))});
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  qortest::Run run(const std::string& program, int kind, const std::vector<int>& sheets,
                   const std::string& build = "gen_a") {
    const auto msgs = host.write("send.msg", "text8 CASHBK\ni8 " + std::to_string(kind) +
                                                 "\ni32 " + std::to_string(kForm) + "\n");
    std::vector<std::string> args = {"--bin", host.bin() + "/" + build, "run", program, "--send",
                                     msgs.string(), "--recv", "1", "--timeout", "60000"};
    if (!sheets.empty()) {
      std::string sel = "7:";
      for (size_t i = 0; i < sheets.size(); ++i)
        sel += (i ? "," : "") + std::to_string(op[sheets[i]]);
      args.push_back("--select");
      args.push_back(sel);
    }
    console = host.dir() / (program + std::to_string(++runs) + ".log");
    return host.host(args, {{"QOR_CONSOLE_RECORD", console.string()}}, 120000);
  }

  static std::string dump(const std::string& name) {
    return qortest::read_file(y4cdclep::dump_path(name));
  }

  // The area records of a parcel: "sequence area sheet [label]" a line.
  static std::string records(int32_t parcel) { return qortest::area_records(parcel, 40); }
  // Piece areas summed by sheet id (generation B's ids taken back to the
  // grid's by `id_shift`), and the total of record 0.
  static std::map<int, double> areas_by_sheet(int32_t parcel, double* total, int id_shift = 0) {
    std::map<int, double> by;
    RS_MEN_STT();
    for (int32_t seq = 0; seq < 40; ++seq) {
      RS_MEN_REC r{};
      int32_t st = -1;
      RS_MEN_GET(parcel, seq, &r, &st);
      if (st != 0) break;
      if (seq == 0)
        *total = r.area;
      else
        by[r.sheet - id_shift] += r.area;
    }
    RS_MEN_END();
    return by;
  }

  // python3-shapely: each ring clipped to each sheet's rectangle, in one
  // run of the interpreter.
  std::vector<std::map<int, double>> clipped(const std::vector<Ring>& rings) {
    std::ostringstream in;
    in.precision(17);
    for (const Ring& ring : rings) {
      in << "P";
      for (const Pt& p : ring) in << ' ' << p.x << ' ' << p.y;
      in << '\n';
    }
    for (const Sheet& s : grid()) in << s.id << ' ' << s.x0 << ' ' << s.y0 << ' ' << s.x1 << ' ' << s.y1 << '\n';
    const fs::path input = host.write("clip.txt", in.str());
    const fs::path out = host.dir() / "clip.out";
    const std::string script =
        "import sys\n"
        "from shapely.geometry import Polygon, box\n"
        "lines = [l for l in open(sys.argv[1]).read().split('\\n') if l.strip()]\n"
        "rings = [l.split()[1:] for l in lines if l.startswith('P')]\n"
        "sheets = [l.split() for l in lines if not l.startswith('P')]\n"
        "with open(sys.argv[2], 'w') as o:\n"
        "  for k, r in enumerate(rings):\n"
        "    v = [float(t) for t in r]\n"
        "    p = Polygon(list(zip(v[0::2], v[1::2])))\n"
        "    for i, a, b, c, d in sheets:\n"
        "      o.write('%d %s %r\\n' % (k, i, p.intersection(box(float(a), float(b), float(c), float(d))).area))\n";
    std::vector<std::map<int, double>> r(rings.size());
    if (qor::proc::run({"/usr/bin/python3", "-c", script, input.string(), out.string()}) != 0)
      return r;
    std::istringstream res(qortest::read_file(out));
    size_t k = 0;
    int id = 0;
    double a = 0;
    while (res >> k >> id >> a)
      if (a > 0 && k < r.size()) r[k][id] = a;
    return r;
  }

  static bool have_shapely() {
    return qor::proc::run({"/usr/bin/python3", "-c", "import shapely"}) == 0;
  }

  // The coordinate table as python3-dbfread reads it.
  std::optional<std::string> coordinate_rows() {
    fs::path table;
    for (const auto& e : fs::recursive_directory_iterator(host.dir()))
      if (e.path().filename() == fs::path(u8"地籍座標.DBF")) table = e.path();
    if (table.empty()) return std::string("no table");
    return qortest::dbf_dump({table}, host.dir() / "dbf.txt");
  }

  // Strings and counts of the figure of a document: "layer:kind" -> count.
  using Figure = qortest::GroupFigure;
  static Figure figure(const std::string& document) { return qortest::group_figure(document, 9); }

  qortest::HostWorkspace host;
  uint8_t* edb = nullptr;
  std::map<int, int32_t> op;
  std::map<int, int32_t> eid;
  std::string console_text() const { return qortest::read_file(console); }
  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Every document of the parcels of work sheet 40 and their records.
  std::string documents(bool named) {
    std::string docs;
    for (const Parcel& p : kParcels) docs += dump(qor::utf8_to_cp932(doc_name(named, p.number)));
    return docs;
  }
  // The totals (record 0) of parcels 1 to 7.
  std::vector<double> totals() {
    std::vector<double> t;
    for (const Parcel& p : kParcels) {
      double total = -1;
      areas_by_sheet(p.number, &total);
      t.push_back(total);
    }
    return t;
  }
  // Each parcel's pieces against python3-shapely, their sum against the
  // total and the total against a shoelace sum, to the printed digits.
  void expect_pieces_clipped(int id_shift) {
    std::vector<Ring> rings;
    for (const Parcel& p : kParcels) rings.push_back(p.ring);
    const std::vector<std::map<int, double>> clips = clipped(rings);
    for (size_t k = 0; k < kParcels.size(); ++k) {
      const Parcel& p = kParcels[k];
      double total = -1;
      const std::map<int, double> got = areas_by_sheet(p.number, &total, id_shift);
      const std::map<int, double>& want = clips[k];
      ASSERT_EQ(got.size(), want.size()) << "parcel " << p.number;
      double sum = 0;
      for (const auto& [sheet, area] : want) {
        ASSERT_TRUE(got.count(sheet)) << "parcel " << p.number << " sheet " << sheet;
        EXPECT_NEAR(got.at(sheet), area, 5e-7) << "parcel " << p.number << " sheet " << sheet;
        sum += got.at(sheet);
      }
      EXPECT_NEAR(sum, total, 5e-7) << "parcel " << p.number;
      EXPECT_NEAR(total, shoelace(p.ring), 5e-7) << "parcel " << p.number;
    }
  }
  std::string all_records() {
    std::string recs;
    for (int p = 1; p <= 9; ++p) recs += records(p);
    return recs;
  }

  static std::vector<std::string> sorted_lines(const std::optional<std::string>& text) {
    std::vector<std::string> lines;
    std::istringstream in(text.value_or(""));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  static size_t work_files() {
    size_t n = 0;
    for (const char* folder : {"C:\\TEMP", "B:\\WORK"}) {
      const fs::path p = qor::host_path(folder).path;
      std::error_code ec;
      if (!fs::is_directory(p, ec)) continue;
      for (const auto& e : fs::directory_iterator(p))
        if (e.path().extension() == ".WF") ++n;
    }
    return n;
  }

  fs::path console;
  int runs = 0;
};


TEST_F(E2eCashbk, SheetsRecordsAndRowsOfSevenParcels) {
  auto r = run("CASHBK1N", 7, {40});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  std::string docs, recs;
  for (const Parcel& p : kParcels) {
    docs += dump(qor::utf8_to_cp932(doc_name(true, p.number)));
    recs += records(p.number);
  }
  qortest::expect_golden_file(std::string(E2E_CASHBK_GOLDEN) + "/cashbk1n.txt", docs);
  qortest::expect_golden_file(std::string(E2E_CASHBK_GOLDEN) + "/records.txt", recs);
  const auto rows = coordinate_rows();
  if (rows) qortest::expect_golden_file(std::string(E2E_CASHBK_GOLDEN) + "/rows.txt", *rows);
  // Clockwise and counter-clockwise: the same records.
  EXPECT_EQ(records(6), records(7));
  EXPECT_NE(records(6), "");

  // The figure of parcel 4 (crossings and sheet corners drawn as crosses):
  // the legend's two strings, four marks and four labels on layer 4, the
  // four sides on layer 6.
  const Figure f = figure(qor::utf8_to_cp932(doc_name(true, 4)));
  EXPECT_EQ(f.counts.count("6:2") ? f.counts.at("6:2") : 0, 4);
  EXPECT_EQ(f.counts.count("4:9") ? f.counts.at("4:9") : 0, 5);
  EXPECT_EQ(f.counts.count("4:7") ? f.counts.at("4:7") : 0, 6);
  EXPECT_EQ(f.texts, (std::vector<std::string>{u("：筆界点"), u("＋：図郭交点"), "K401", "K402",
                                               "K403", "K400"}));

  if (!have_shapely()) GTEST_SKIP() << "python3-shapely is not installed";
  expect_pieces_clipped(0);
}

TEST_F(E2eCashbk, UnnamedEditionDiffersOnlyInNameLabelsAndProgress) {
  ASSERT_EQ(run("CASHBK1N", 7, {40}).code, 0);
  const std::string named = documents(true), recs = all_records();
  const auto rows = coordinate_rows();
  const std::string progress1 = console_text();
  auto r = run("CASHBK2N", 7, {40});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  std::string unnamed = documents(false);
  ASSERT_FALSE(unnamed.empty());
  for (size_t at; (at = unnamed.find(u("座面名無"))) != std::string::npos;)
    unnamed.replace(at, u("座面名無").size(), u("座面名有"));
  EXPECT_EQ(unnamed, named);
  EXPECT_EQ(all_records(), recs);
  EXPECT_EQ(coordinate_rows(), rows);
  // The figures: the same sides, marks and crosses, no labels.
  const Figure a = figure(qor::utf8_to_cp932(doc_name(true, 3)));
  const Figure b = figure(qor::utf8_to_cp932(doc_name(false, 3)));
  EXPECT_EQ(b.texts, (std::vector<std::string>{u("：筆界点"), u("＋：図郭交点")}));
  for (const auto& [kind, n] : a.counts)
    EXPECT_EQ(b.counts.count(kind) ? b.counts.at(kind) : 0, kind == "4:7" ? 2 : n) << kind;
  // The progress text.
  const std::string progress2 = console_text();
  EXPECT_EQ(count(progress1, u("座標面積計算書(名有)作成中")), kParcels.size());
  EXPECT_EQ(count(progress2, u("座標面積計算書(名無)作成中")), kParcels.size());
  EXPECT_EQ(count(progress2, u("(名有)")), 0u);
}

TEST_F(E2eCashbk, NothingToDoAndAParcelListedTwice) {
  // Another selection kind, an empty work sheet: nothing made, answer 0.
  for (auto [kind, sheets] : std::vector<std::pair<int, std::vector<int>>>{{2, {40}}, {7, {41}}}) {
    auto r = run("CASHBK1N", kind, sheets);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
    EXPECT_EQ(records(1), "");
  }
  // Two items listing parcel 1: its sheet is made twice, its records and
  // its one coordinate row replaced, not doubled.
  ASSERT_EQ(run("CASHBK1N", 7, {40, 42}).code, 0);
  EXPECT_EQ(count(console_text(), u("画地     1#1")), 2u);
  EXPECT_EQ(records(1), "0 7550.0000000 0 []\n1 7550.0000000 5 []\n");
  const auto rows = coordinate_rows();
  if (rows) {
    EXPECT_EQ(count(*rows, "\n1|"), 1u) << *rows;
  }
  EXPECT_TRUE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, 1)))));
}

TEST_F(E2eCashbk, SettingsAndAMissingTemplate) {
  // Setting 16 = 0: no crosses at the crossings and sheet corners, their
  // rows still in the table; settings 17 and 18 = 0: no address, no owner.
  ASSERT_EQ(run("CASHBK1N", 7, {44}).code, 0);
  const Figure f = figure(qor::utf8_to_cp932(doc_name(true, 4)));
  EXPECT_EQ(f.counts.count("4:2"), 0u);
  EXPECT_EQ(f.counts.at("4:9"), 5);
  const std::string d4 = dump(qor::utf8_to_cp932(doc_name(true, 4)));
  EXPECT_EQ(count(d4, "ROW 1001"), 36u);  // four corners of each of the nine pieces
  const std::string d1 = dump(qor::utf8_to_cp932(doc_name(true, 1)));
  EXPECT_EQ(d1.find("FIELD 6 "), std::string::npos) << d1;
  EXPECT_EQ(d1.find("FIELD 7 "), std::string::npos) << d1;
  EXPECT_NE(d1.find("FIELD 2 " + u("宅地")), std::string::npos) << d1;
  // The work drawings are gone; the memo table of the run's item stays
  // (a later session removes it with the run's other work files).
  EXPECT_EQ(work_files(), 1u);

  // The template drawing gone: no sheet, the message, no work drawing, the
  // records as they were.
  const std::string before = records(1);
  fs::remove_all(y4cdclep::output_dir());
  with_servers([&] {
    uint8_t templ[81] = {};
    FLSVCSTT();
    ZGETFDRF(kTemplate, templ);
    fs::remove(qor::host_path(std::string(qor::pstr_view(templ))).path);
  });
  auto r = run("CASHBK1N", 7, {44});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, 1)))));
  EXPECT_EQ(count(console_text(), u("図形が作成できません")), 2u);
  EXPECT_EQ(records(1), before);
  EXPECT_EQ(work_files(), 1u);
}

TEST_F(E2eCashbk, ParcelsThatStopKeepTheirRecords) {
  ASSERT_EQ(run("CASHBK1N", 7, {43}).code, 0);
  const std::string before = records(8) + records(9);
  ASSERT_NE(records(8), "");
  ASSERT_NE(records(9), "");
  const auto rows = coordinate_rows();
  // Parcel 8 now has 2001 vertices, parcel 9 a vertex that does not read.
  with_servers([&] {
    Ring many;
    for (int i = 0; i < 2001; ++i) {
      const double a = 2 * M_PI * i / 2001;
      many.push_back({60 + 40 * std::cos(a), 80 + 40 * std::sin(a)});
    }
    refile_parcel(8, face(many, 10000));
    refile_parcel(9, face({{20, 420}, {20, 460}, {60, 460}, {60, 420}}, 13000, 2));
  });
  fs::remove_all(y4cdclep::output_dir());
  auto r = run("CASHBK1N", 7, {43});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const std::string log = console_text();
  EXPECT_NE(log.find(u("筆界点数オーバー")), std::string::npos) << log;
  EXPECT_NE(log.find(u("画地実態がありません (    9)")), std::string::npos) << log;
  EXPECT_EQ(records(8) + records(9), before);
  // The rows as a set: parcel 1's row was written again at the end.
  EXPECT_EQ(sorted_lines(coordinate_rows()), sorted_lines(rows));
  // No sheet for the two; the next parcel's is made.
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, 8)))));
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, 9)))));
  EXPECT_TRUE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, 1)))));
}

TEST_F(E2eCashbk, GenerationBSheetsAndTotalsEqualGenerationA) {
  // Generation A's totals: the record-0 lines of its golden records.
  std::vector<double> gen_a;
  std::istringstream golden(qortest::read_file(std::string(E2E_CASHBK_GOLDEN) + "/records.txt"));
  for (std::string line; std::getline(golden, line);)
    if (line.rfind("0 ", 0) == 0) gen_a.push_back(std::stod(line.substr(2)));
  ASSERT_EQ(gen_a.size(), kParcels.size());
  auto r = run("CASHBK1N", 7, {40}, "gen_b");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  std::string recs;
  for (const Parcel& p : kParcels) recs += records(p.number);
  qortest::expect_golden_file(std::string(E2E_CASHBK_GOLDEN) + "/cashbk1n_gen_b.txt",
                              documents(true));
  qortest::expect_golden_file(std::string(E2E_CASHBK_GOLDEN) + "/records_gen_b.txt", recs);
  EXPECT_EQ(totals(), gen_a);
  EXPECT_EQ(records(6), records(7));
  // One table row per boundary point; the figure without crossing marks
  // and without the crossing legend.
  const std::string d4 = dump(qor::utf8_to_cp932(doc_name(true, 4)));
  EXPECT_EQ(count(d4, "ROW 1001"), 4u) << d4;
  const std::string d3 = dump(qor::utf8_to_cp932(doc_name(true, 3)));
  EXPECT_EQ(count(d3, "ROW 1001"), 8u) << d3;
  const Figure f = figure(qor::utf8_to_cp932(doc_name(true, 4)));
  EXPECT_EQ(f.counts.count("4:2"), 0u);
  EXPECT_EQ(f.counts.count("6:2") ? f.counts.at("6:2") : 0, 4);
  EXPECT_EQ(f.texts, (std::vector<std::string>{u("：筆界点"), "K400", "K401", "K402", "K403"}));
  if (!have_shapely()) GTEST_SKIP() << "python3-shapely is not installed";
  expect_pieces_clipped(10);
}

TEST_F(E2eCashbk, GenerationBUnnamedAndParcelsThatStop) {
  ASSERT_EQ(run("CASHBK1N", 7, {40}, "gen_b").code, 0);
  const std::string named = documents(true), recs = all_records();
  ASSERT_EQ(run("CASHBK2N", 7, {40}, "gen_b").code, 0);
  std::string unnamed = documents(false);
  ASSERT_FALSE(unnamed.empty());
  for (size_t at; (at = unnamed.find(u("座面名無"))) != std::string::npos;)
    unnamed.replace(at, u("座面名無").size(), u("座面名有"));
  EXPECT_EQ(unnamed, named);
  EXPECT_EQ(all_records(), recs);
  EXPECT_EQ(count(console_text(), u("座標面積計算書(名無)作成中")), kParcels.size());
  const Figure b = figure(qor::utf8_to_cp932(doc_name(false, 3)));
  EXPECT_EQ(b.texts, (std::vector<std::string>{u("：筆界点")}));

  // Parcel 8 with 2001 vertices, parcel 9 with a vertex that does not read,
  // parcel 1 outside every map sheet: no sheets, their messages, their
  // records as they were.
  ASSERT_EQ(run("CASHBK1N", 7, {43}, "gen_b").code, 0);
  const std::string before = records(8) + records(9) + records(1);
  ASSERT_NE(records(8), "");
  with_servers([&] {
    Ring many;
    for (int i = 0; i < 2001; ++i) {
      const double a = 2 * M_PI * i / 2001;
      many.push_back({60 + 40 * std::cos(a), 80 + 40 * std::sin(a)});
    }
    refile_parcel(8, face(many, 10000));
    refile_parcel(9, face({{20, 420}, {20, 460}, {60, 460}, {60, 420}}, 13000, 2));
    refile_parcel(1, face({{5000, 5000}, {5000, 5040}, {5040, 5040}}, 14000));
  });
  fs::remove_all(y4cdclep::output_dir());
  auto r = run("CASHBK1N", 7, {43}, "gen_b");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const std::string log = console_text();
  EXPECT_NE(log.find(u("筆界点数オーバー")), std::string::npos) << log;
  EXPECT_NE(log.find(u("画地実態がありません (    9)")), std::string::npos) << log;
  EXPECT_NE(log.find(u("図郭ＤＢなし")), std::string::npos) << log;
  EXPECT_EQ(records(8) + records(9) + records(1), before);
  for (int p : {8, 9, 1})
    EXPECT_FALSE(fs::exists(y4cdclep::dump_path(qor::utf8_to_cp932(doc_name(true, p))))) << p;
}

// The output sheets of the sheet-output editions on form "06288_16": the
// header records (label 1) and detail records (label 5) of each.
struct OutputSheet {
  std::vector<std::string> heads, details;
};
std::vector<OutputSheet> output_sheets() {
  std::vector<OutputSheet> out;
  const fs::path dir = shtdbmgr::sheet_file(1).parent_path();
  std::vector<int32_t> numbers;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 5 && n[0] == 'S' && n.ends_with(".SHT")) numbers.push_back(std::stoi(n.substr(1)));
  }
  std::sort(numbers.begin(), numbers.end());
  for (int32_t n : numbers) {
    const auto sheet = shtdbmgr::load_sheet(n);
    if (!sheet || sheet->form != "06288_16") continue;
    OutputSheet o;
    for (const auto& db : sheet->dbs) {
      if (db.layout.label == 1) o.heads = db.records;
      if (db.layout.label == 5) o.details = db.records;
    }
    out.push_back(o);
  }
  return out;
}

double real_at(const std::string& rec, size_t at) {
  double v = 0;
  if (rec.size() >= at + 8) std::memcpy(&v, rec.data() + at, 8);
  return v;
}
std::string text_at(const std::string& rec, size_t at) {
  if (rec.size() <= at) return "";
  return qor::cp932_to_utf8(rec.substr(at + 1, std::min<size_t>(uint8_t(rec[at]), rec.size() - at - 1)));
}

class E2eCashmp : public E2eCashbk {
 protected:
  void SetUp() override {
    E2eCashbk::SetUp();
    shtdbmgr::Form f;
    f.name = "06288_16";
    f.items = 12;
    f.per_page.assign(12, 20);
    f.dbs.push_back({1, 85, {"TIBAN"}});
    f.dbs.push_back({5, 109, {"TEN"}});
    ASSERT_TRUE(shtdbmgr::put_form(f));
    // Parcel 11 of 23 vertices inside the centre sheet.
    with_servers([&] {
      Ring ring;
      for (int i = 0; i < 23; ++i) {
        const double a = -2 * M_PI * i / 23;
        ring.push_back({190 + 30 * std::cos(a), 260 + 30 * std::sin(a)});
      }
      file_parcel(11, ring);
    });
    work_sheet(46, {11, 1});
    std::string rec(42, '\0');
    const int32_t n = 46;
    std::memcpy(rec.data() + 7, &n, 4);
    op[46] = oplogsrv::add_record(rec);
  }
};

TEST_F(E2eCashmp, PagesOfTheGenerationBEdition) {
  auto r = run("CASHMP6S", 7, {46}, "gen_b");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const auto sheets = output_sheets();
  ASSERT_EQ(sheets.size(), 1u);
  const OutputSheet& o = sheets[0];
  // The memo table's order: parcel 1's 4 rows and 16 blank ones to the
  // page, then parcel 11's 23 rows over two pages, the last parcel not
  // padded; one header for parcel 1, two for parcel 11 (the areas on the
  // second only).
  ASSERT_EQ(o.details.size(), 4u + 16u + 23u);
  ASSERT_EQ(o.heads.size(), 3u);
  for (const auto& d : o.details) EXPECT_EQ(d.size(), 109u);
  for (const auto& h : o.heads) EXPECT_EQ(h.size(), 85u);
  EXPECT_EQ(text_at(o.heads[0], 0), "1");
  EXPECT_DOUBLE_EQ(real_at(o.heads[0], 69), 7550.0);
  EXPECT_EQ(text_at(o.heads[0], 17), u("宅地") + std::string(16, ' '));  // cut or padded to 20
  EXPECT_EQ(text_at(o.heads[0], 38).substr(0, u("山田太郎").size()), u("山田太郎"));
  EXPECT_EQ(text_at(o.heads[1], 0), "11");
  EXPECT_EQ(real_at(o.heads[1], 69), 0.0);
  EXPECT_EQ(text_at(o.heads[1], 17), "");  // no parcel information of its own
  double total = -1;
  areas_by_sheet(11, &total);
  EXPECT_GT(total, 0);
  EXPECT_DOUBLE_EQ(real_at(o.heads[2], 69), total);
  EXPECT_EQ(text_at(o.details[0], 0), "K100");
  EXPECT_EQ(text_at(o.details[4], 0), "");  // padding
  EXPECT_EQ(text_at(o.details[20], 0), "K1100");
  EXPECT_EQ(text_at(o.details[42], 0), "K1122");
  // Parcel 1's first side runs east (Y 200 to 300): 90 degrees.
  EXPECT_DOUBLE_EQ(real_at(o.details[0], 58), 150.0);
  EXPECT_DOUBLE_EQ(real_at(o.details[0], 66), 200.0);
  EXPECT_DOUBLE_EQ(real_at(o.details[0], 74), 100.0);
  EXPECT_NEAR(real_at(o.details[0], 82), 90.0, 1e-9);
  EXPECT_EQ(text_at(o.details[0], 90), "");
}

TEST_F(E2eCashmp, PiecesOfCashmp5sAndEmptyAndRefusedSheets) {
  // Parcel 2 across Y = 350: its two pieces with the sheet names on their
  // first rows and the pieces' areas on their last.
  work_sheet(47, {2});
  std::string rec(42, '\0');
  const int32_t n = 47;
  std::memcpy(rec.data() + 7, &n, 4);
  op[47] = oplogsrv::add_record(rec);
  auto r = run("CASHMP5S", 7, {47}, ".");
  ASSERT_EQ(r.code, 0) << r.out;
  auto sheets = output_sheets();
  ASSERT_EQ(sheets.size(), 1u);
  std::vector<std::string> remarks;
  for (const auto& d : sheets[0].details)
    if (!text_at(d, 90).empty()) remarks.push_back(text_at(d, 90));
  ASSERT_EQ(remarks.size(), 4u) << sheets[0].details.size();
  std::vector<std::string> trimmed;
  for (auto t : remarks) {
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    trimmed.push_back(t);
  }
  std::sort(trimmed.begin(), trimmed.end());
  EXPECT_EQ(trimmed, (std::vector<std::string>{"2500.0000000", "2500.0000000", "ZK22", "ZK23"}));

  // A work sheet without parcels: a sheet without records.
  ASSERT_EQ(run("CASHMP6S", 7, {41}, "gen_b").code, 0);
  sheets = output_sheets();
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_TRUE(sheets[1].heads.empty());
  EXPECT_TRUE(sheets[1].details.empty());

  // A form giving no rows per page: refused with a message, no records.
  qortest::write_file(shtdbmgr::forms_file(),
                      qortest::read_file(shtdbmgr::forms_file()) + "[test]\nzerorows=06288_16\n");
  ASSERT_EQ(run("CASHMP6S", 7, {46}, "gen_b").code, 0);
  EXPECT_NE(console_text().find(u("帳票の頁行数が０です")), std::string::npos) << console_text();
  sheets = output_sheets();
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_TRUE(sheets[2].details.empty());
}

}  // namespace

