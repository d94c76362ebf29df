// A surveyor's own lots on a fresh copy of the shipped workspace, as the
// README's "Your own data" takes them: a SIMA file of five lots (4 to 30
// points, one concave, a point shared by three lots, points on map-sheet
// borders) loaded by SIMAXCHG; the area results tables by double meridian
// distance and by latitudes and departures (free prints and sheet
// editions) on the shipped forms, and the coordinate-area computation
// sheets of both generations and their sheet-output editions over the
// person's own map sheets and work sheet; every area they give against a shoelace sum of the file's
// coordinates. A load of faulty lots: each fault named in the host's
// report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "qortest/work_sheet.h"
#include "y4rdbsrv/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

struct Pt {
  int number;
  std::string name;
  double x, y;
  bool has_xy = true;
};
struct Lot {
  int number;
  std::string name;
  std::vector<int> points;
  int kind = 1;  // 1 closed, 2 open
};

double shoelace(const std::map<int, Pt>& pts, const Lot& lot) {
  double s = 0;
  for (size_t i = 0; i < lot.points.size(); ++i) {
    const Pt& a = pts.at(lot.points[i]);
    const Pt& b = pts.at(lot.points[(i + 1) % lot.points.size()]);
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) / 2;
}

// The SIMA text of the points and lots (code page 932, as the literals).
std::string sima(const std::map<int, Pt>& pts, const std::vector<Lot>& lots) {
  std::string s = "G00,03,自分の現場,\r\nA00,\r\n";
  char line[128];
  for (const auto& [n, p] : pts) {
    if (p.has_xy)
      std::snprintf(line, sizeof line, "A01,%d,%s,%.3f,%.3f,\r\n", n, p.name.c_str(), p.x, p.y);
    else
      std::snprintf(line, sizeof line, "A01,%d,%s,,,\r\n", n, p.name.c_str());
    s += line;
  }
  s += "A99,\r\n";
  for (const Lot& l : lots) {
    s += "D00," + std::to_string(l.number) + "," + l.name + "," + std::to_string(l.kind) + ",\r\n";
    for (int p : l.points) s += "B01," + std::to_string(p) + "," + pts.at(p).name + ",\r\n";
    s += "D99,\r\n";
  }
  return s;
}

// Five lots: three squares around point 100, shared by all three; an
// L-shaped (concave) lot of six points with two on the map-sheet border
// Y = 3100; a 30-gon.
struct OwnSite {
  std::map<int, Pt> pts;
  std::vector<Lot> lots;
  OwnSite() {
    auto p = [&](int n, const std::string& name, double x, double y) { pts[n] = {n, name, x, y}; };
    p(100, "S", 2000, 3000);
    p(101, "A1", 2000, 3040), p(102, "A2", 2040, 3040), p(103, "A3", 2040, 3000);
    p(201, "B1", 2040, 2960), p(202, "B2", 2000, 2960);
    p(301, "C1", 1960, 2960), p(302, "C2", 1960, 3000);
    p(401, "D1", 1900, 3100), p(402, "D2", 1900, 3160), p(403, "D3", 1960, 3160);
    p(404, "D4", 1960, 3140), p(405, "D5", 1920, 3140), p(406, "D6", 1920, 3100);
    std::vector<int> gon;
    for (int i = 0; i < 30; ++i) {
      const double a = 2 * M_PI * i / 30;
      p(500 + i, "E" + std::to_string(i), std::round((2200 + 30 * std::cos(a)) * 1000) / 1000,
        std::round((3200 + 30 * std::sin(a)) * 1000) / 1000);
      gon.push_back(500 + i);
    }
    lots = {{1, "１０１", {100, 101, 102, 103}},
            {2, "１０２", {100, 103, 201, 202}},
            {3, "１０３", {100, 202, 301, 302}},
            {4, "１０４", {401, 402, 403, 404, 405, 406}},
            {5, "１０５", gon}};
  }
};

class OwnParcels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped workspace as `qorhost --init` copies it, sample and all.
    auto init = host.init(host.shipped());
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
  }

  // Loads a SIMA file into B:\DATA\MINE.DRW; the host's output.
  std::string load(const std::string& text) {
    qortest::write_file(host.root() / "drives" / "B" / "DATA" / "MINE.SIM", text);
    const std::string path = "B:\\DATA\\MINE.SIM";
    const fs::path slot = host.write("fc50.bin", std::string(1, '\1') + char(path.size()) + path);
    const fs::path script = host.write("sima.txt", "key 8\n");
    auto r = host.host({"--drawing", kDrawing, "run", "SIMAXCHG", "--sysmem", "FC50=" + slot.string(), "--timeout",
                        "20000"},
                       {{"QOR_CONSOLE_SCRIPT", script.string()}});
    EXPECT_EQ(r.code, 0) << r.out;
    return r.out;
  }

  static std::string lot_ids(const std::string& out) {
    const std::string key = "the lots are the entities ";
    const size_t at = out.find(key);
    if (at == std::string::npos) return "";
    const size_t end = out.find(' ', at + key.size());
    return out.substr(at + key.size(), end - at - key.size());
  }

  qortest::Run run(const std::vector<std::string>& args, const std::string& bin = "") {
    std::vector<std::string> a = {"--drawing", kDrawing, "--bin", host.bin() + bin};
    a.insert(a.end(), args.begin(), args.end());
    a.insert(a.end(), {"--timeout", "60000"});
    return host.host(a, {{"QOR_CONSOLE_RECORD", (host.dir() / "console.log").string()}}, 90000);
  }

  // The last sheet the file service made on sheet form `form`.
  int last_sheet_of_form(int form) {
    const fs::path ini = qor::Workspace::settings_dir() / "flsvc.ini";
    std::istringstream in(qortest::read_file(ini));
    int sheet = 0, last = 0;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("[sheet.", 0) == 0) sheet = std::stoi(line.substr(7));
      if (line == "sfca=" + std::to_string(form)) last = sheet;
    }
    return last;
  }

  // The areas a free print printed, in its order.
  std::vector<double> printed_areas(int form) {
    const int sheet = last_sheet_of_form(form);
    EXPECT_GT(sheet, 0) << form;
    auto r = host.host({"print", std::to_string(sheet), "2"});
    std::vector<double> out;
    const std::string key = u8s(u8"面    　積　＝");
    for (size_t at = 0; (at = r.out.find(key, at)) != std::string::npos; at += key.size()) {
      size_t v = r.out.find_first_of("0123456789", at + key.size());
      out.push_back(std::stod(r.out.substr(v)));
    }
    return out;
  }

  // Every stored sheet of a form, in sheet order.
  static std::vector<shtdbmgr::Sheet> sheets_of(const std::string& form) {
    std::vector<shtdbmgr::Sheet> out;
    for (int32_t n = 1; n < 200; ++n) {
      auto s = shtdbmgr::load_sheet(n);
      if (s && s->form == form) out.push_back(*s);
    }
    return out;
  }

  qortest::HostWorkspace host;
  OwnSite site;
  static constexpr const char* kDrawing = "B:\\DATA\\MINE.DRW";
};

TEST_F(OwnParcels, AreaProgramsComputeOwnLotsOnTheShippedForms) {
  const std::string loaded = load(sima(site.pts, site.lots));
  EXPECT_NE(loaded.find("SIMA load: 44 points, 5 lots"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("SIMA load: lot "), std::string::npos) << "no fault: " << loaded;
  const std::string picks = lot_ids(loaded);
  ASSERT_FALSE(picks.empty()) << loaded;
  std::vector<double> want;
  for (const Lot& l : site.lots) want.push_back(shoelace(site.pts, l));

  // The free prints: one list each on the shipped list forms.
  for (const auto& [program, form] : std::vector<std::pair<std::string, int>>{{"ARRSDMFR", 31}, {"ARRSLDFR", 33}}) {
    SCOPED_TRACE(program);
    auto r = run({"run", program, "tag=" + program, "kind=2", "form=" + std::to_string(form), "--pick", picks});
    ASSERT_NE(r.out.find("result 0: done"), std::string::npos) << r.out;
    const auto areas = printed_areas(form);
    ASSERT_EQ(areas.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(areas[i], want[i], 0.005) << i;
  }
  // The sheet editions: one sheet a lot on the shipped forms, its area in
  // item 21.
  for (const auto& [program, form, name] :
       std::vector<std::tuple<std::string, int, std::string>>{{"ARRSDMSH", 34, "06253_02"}, {"ARRSLDSH", 35, "06252_02"}}) {
    SCOPED_TRACE(program);
    auto r = run({"run", program, "tag=" + program, "kind=2", "form=" + std::to_string(form), "--pick", picks});
    ASSERT_NE(r.out.find("result 0: done"), std::string::npos) << r.out;
    const auto sheets = sheets_of(name);
    ASSERT_EQ(sheets.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      // On the lot's last page.
      const auto& recs = sheets[i].items[20].records;
      ASSERT_FALSE(recs.empty()) << i;
      double area = 0;
      std::memcpy(&area, recs.back().data.data(), std::min<size_t>(8, recs.back().data.size()));
      EXPECT_NEAR(area, want[i], 0.005) << i;  // to the area digits
    }
  }
}

TEST_F(OwnParcels, ComputationSheetsOverOwnMapSheetsAndWorkSheet) {
  const std::string loaded = load(sima(site.pts, site.lots));
  ASSERT_FALSE(lot_ids(loaded).empty()) << loaded;
  // The person's 1/500 map sheets on the grid (125 m by 175 m from
  // 1875 m / 2800 m: the border Y = 2975 m cuts lots 1 to 3, Y = 3150 m
  // lot 4, and lots 1 to 3 have points and sides on X = 2000 m), kind 2
  // for generation A and again as kind 1 for generation B, and a work
  // sheet listing the five lots.
  std::string csv;
  for (int kind : {2, 1})
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const int id = (kind == 2 ? 101 : 201) + 3 * i + j;
        csv += std::to_string(id) + ",M" + std::to_string(id) + ",25,35,500," + std::to_string(1875 + 125 * i) +
               "," + std::to_string(2800 + 175 * j) + "," + std::to_string(kind) + "\n";
      }
  std::string error;
  ASSERT_EQ(y4rdbsrv::load_map_sheets(host.write("sheets.csv", csv).string(), &error), 18) << error;
  std::vector<std::pair<int, std::string>> lots;
  for (const Lot& l : site.lots) lots.emplace_back(l.number, l.name);
  qortest::work_sheet(60, lots);
  ASSERT_FALSE(HasFatalFailure());
  for (const auto& [program, bin] : std::vector<std::pair<std::string, std::string>>{
           {"CASHMP5S", ""}, {"CASHMP6S", "/gen_a"}, {"CASHMP6S", "/gen_b"}}) {
    SCOPED_TRACE(program + bin);
    const size_t before = sheets_of("06288_16").size();
    auto r = run({"run", program, "tag=" + program, "kind=7", "form=32", "--work-sheets", "60"}, bin);
    ASSERT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
    const auto sheets = sheets_of("06288_16");
    ASSERT_EQ(sheets.size(), before + 1);
    // The header records (label 1): the area of each lot on its last page.
    std::vector<double> areas;
    for (const auto& db : sheets.back().dbs)
      if (db.layout.label == 1)
        for (const auto& rec : db.records) {
          double a = 0;
          if (rec.size() >= 77) std::memcpy(&a, rec.data() + 69, 8);
          if (a != 0) areas.push_back(a);
        }
    ASSERT_EQ(areas.size(), site.lots.size()) << qortest::read_file(host.dir() / "console.log");
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], shoelace(site.pts, site.lots[i]), 1e-6) << i;
  }

  // The computation sheets of both generations: one document a lot, its
  // area in field 5.
  for (const std::string& bin : {std::string("/gen_a"), std::string("/gen_b")}) {
    SCOPED_TRACE("CASHBK1N" + bin);
    const fs::path out = host.root() / "output";
    fs::remove_all(out);
    auto r = run({"run", "CASHBK1N", "tag=CASHBK1N", "kind=7", "form=32", "--work-sheets", "60"}, bin);
    ASSERT_NE(r.out.find("result 0"), std::string::npos) << r.out;
    // The documents are named by the lots' land numbers: their areas
    // against the lots', both in ascending order.
    std::vector<double> got, want;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(out, ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(u8s(u8"座面名有 "), 0) != 0 || e.path().extension() != ".txt") continue;
      const std::string doc = qortest::read_file(e.path());
      const size_t at = doc.find("FIELD 5 ");
      ASSERT_NE(at, std::string::npos) << name;
      got.push_back(std::stod(doc.substr(at + 8)));
    }
    for (const Lot& l : site.lots) want.push_back(shoelace(site.pts, l));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(got.size(), want.size()) << r.out;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.0005) << i;
  }
}

TEST_F(OwnParcels, FaultsOfALoadAreNamedInTheHostsReport) {
  std::map<int, Pt> pts = site.pts;
  pts[5] = {5, "NC", 0, 0, false};
  std::vector<int> many;
  for (int i = 0; i < 2001; ++i) {
    const double a = 2 * M_PI * i / 2001;
    pts[3000 + i] = {3000 + i, "R" + std::to_string(i), std::round((2500 + 100 * std::cos(a)) * 1000) / 1000,
                     std::round((3500 + 100 * std::sin(a)) * 1000) / 1000};
    many.push_back(3000 + i);
  }
  std::vector<Lot> lots = site.lots;
  lots.push_back({6, "開放", {401, 402, 403, 404}, 2});
  lots.push_back({7, "座標なし", {100, 101, 5, 103}});
  lots.push_back({8, "多点", many});
  lots.push_back({9, "重複", {100, 101, 101, 102, 103}});
  const std::string out = load(sima(pts, lots));
  for (const char8_t* line : {u8"SIMA load: lot 6#開放 (entity ", u8") is open (its boundary does not close)",
                              u8"SIMA load: lot 8#多点 (entity ",
                              u8") has more than 2000 points: the load kept the first 2000 and left it open",
                              u8"SIMA load: lot 7#座標なし (entity ", u8"): its point 5#NC has no coordinates",
                              u8"SIMA load: lot 9#重複 (entity ",
                              u8"): its point 101#A1 follows itself (a side of length 0)"})
    EXPECT_NE(out.find(u8s(line)), std::string::npos) << u8s(line) << "\n" << out;
  // The five good lots are not named.
  for (const char* lot : {"lot 1#", "lot 2#", "lot 3#", "lot 4#", "lot 5#"})
    EXPECT_EQ(out.find(lot), std::string::npos) << lot << "\n" << out;
}

}  // namespace
