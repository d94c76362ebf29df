// The suite's main job as a person runs it: scripts/main-job.sh on a fresh
// copy of the embedded workspace. The figures of each step are checked, and
// the build's program and library folders are the same before and after,
// entry for entry (names, sizes, times of change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "hwydat/hwydat.h"
#include "hwydat/sections.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dxf_check.h"
#include "qortest/host.h"
#include "main_job_run.h"

namespace {

namespace fs = std::filesystem;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The lines of `out` between the step heading that starts with `head` and
// the next heading.
std::string step(const std::string& out, const std::string& head) {
  const size_t at = out.find("\n== " + head);
  if (at == std::string::npos) return "";
  const size_t end = out.find("\n== ", at + 1);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The printed rows of a list (the lines after "| ") that end with the point
// `name` (" 10 J1": number and name), or with `starts` that start with it,
// split into their blank-separated words.
std::vector<std::vector<std::string>> rows_ending(const std::string& list, const std::string& name,
                                                  bool starts = false) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) {
    const size_t bar = line.find("| ");
    if (bar == std::string::npos) continue;
    line = line.substr(bar + 2);
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (row.size() < 3) continue;
    const std::string point = " " + row[starts ? 0 : row.size() - 2] + " " + row[starts ? 1 : row.size() - 1];
    if (point == name) rows.push_back(row);
  }
  return rows;
}

// The text after each `label` of `text` up to the next run of two blanks
// (the printed value), in order.
std::vector<std::string> values_after(const std::string& text, const std::string& label) {
  std::vector<std::string> out;
  for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    size_t from = text.find_first_not_of(' ', at + label.size());
    if (from == std::string::npos) break;
    size_t end = text.find("  ", from);
    end = std::min(end, text.find('\n', from));
    out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
  }
  return out;
}

// The 24-bit PNG's width and height from its header.
std::pair<int, int> png_size(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    return int(uint8_t(bytes[at])) << 24 | int(uint8_t(bytes[at + 1])) << 16 | int(uint8_t(bytes[at + 2])) << 8 |
           int(uint8_t(bytes[at + 3]));
  };
  return {be(16), be(20)};
}

// The terminal columns of a UTF-8 line: two for a full-width character.
size_t columns(const std::string& line) {
  size_t n = 0;
  for (size_t i = 0; i < line.size();) {
    const auto b = uint8_t(line[i]);
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    uint32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len && i + k < line.size(); ++k) c = c << 6 | (uint8_t(line[i + k]) & 0x3F);
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6);
    n += wide ? 2 : 1;
    i += len;
  }
  return n;
}

// A book as `qorhost print` wrote it, each line marked as the job shows it
// ("| " before it).
std::string book(const fs::path& file) {
  std::istringstream in(qortest::read_file(file));
  std::string out;
  for (std::string line; std::getline(in, line);) out += "| " + line + "\n";
  return out;
}

// What a SIMA file holds: its points, the boundary points of each lot, its
// routes and their legs (a route of n points has n - 1).
struct Sima {
  size_t points = 0, routes = 0, legs = 0;
  std::vector<size_t> lot_sides;
};
Sima read_sima(const std::string& text) {
  Sima s;
  std::istringstream in(text);
  char section = 0;
  for (std::string line; std::getline(in, line);) {
    const std::string code = line.substr(0, 3);
    if (code == "A01") ++s.points;
    if (code == "D00") s.lot_sides.push_back(0);
    if (code == "F00") ++s.routes;
    if (code[1] == '0' && code[2] == '0') section = code[0];
    if (code == "B01" && section == 'D') ++s.lot_sides.back();
    if (code == "B01" && section == 'F') ++s.legs;
  }
  s.legs -= s.routes;
  return s;
}

// The levelling field book of the sample road: each station with the
// height of the centre the level stands on, the instrument height and its
// sights (side, distance from the centre, staff reading).
struct Sight {
  char side;
  double distance, reading;
};
struct Station {
  std::string name;
  double distance = 0, centre = 0, instrument = 0;
  std::vector<Sight> sights;
};
std::vector<Station> read_field_book(const std::string& text) {
  std::vector<Station> book;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream w(line);
    std::string what;
    w >> what;
    if (what == "station") {
      book.emplace_back();
      w >> book.back().name >> book.back().distance >> book.back().centre;
    } else if (what == "setup" && !book.empty()) {
      std::string name;
      w >> name >> book.back().instrument;
    } else if (what == "sight" && !book.empty()) {
      std::string side, name;
      Sight s{};
      w >> side >> name >> s.distance >> s.reading;
      s.side = side[0];
      book.back().sights.push_back(s);
    }
  }
  return book;
}

// The planned section of a station as the sample design stores it (eight
// little-endian reals), and the earthwork between it and a ground line.
struct PlannedSection {
  double distance, height, left_width, right_width, left_fall, right_fall, cut, fill;
};
std::vector<PlannedSection> read_design(const std::string& bytes) {
  std::vector<PlannedSection> out(bytes.size() / sizeof(PlannedSection));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(PlannedSection));
  return out;
}

using Polyline = std::vector<std::pair<double, double>>;  // offset (left negative), height

double height_on(const Polyline& l, double x) {
  for (size_t i = 0; i + 1 < l.size(); ++i)
    if (x <= l[i + 1].first)
      return l[i].second + (l[i + 1].second - l[i].second) * (x - l[i].first) / (l[i + 1].first - l[i].first);
  return l.back().second;
}

// Where the side slope from the formation edge (x, z) meets the ground
// outwards (side -1 left, 1 right): up at 1 : cut where the ground is
// above the edge, down at 1 : fill where it is below.
std::pair<double, double> daylight(const Polyline& ground, double x, double z, double cut, double fill, int side) {
  const double rate = height_on(ground, x) > z ? 1 / cut : -1 / fill;
  auto gap = [&](double u) { return height_on(ground, u) - (z + rate * std::fabs(u - x)); };
  std::vector<double> beyond = {x};
  for (const auto& p : ground)
    if ((p.first - x) * side > 0) beyond.push_back(p.first);
  if (side < 0) std::sort(beyond.begin() + 1, beyond.end(), std::greater<>());
  for (size_t i = 0; i + 1 < beyond.size(); ++i) {
    const double a = beyond[i], b = beyond[i + 1], ga = gap(a), gb = gap(b);
    if ((ga > 0) != (gb > 0)) {
      const double u = a + (b - a) * ga / (ga - gb);
      return {u, z + rate * std::fabs(u - x)};
    }
  }
  return {NAN, NAN};
}

// The shoelace sum of a ring, positive anticlockwise.
double shoelace(const Polyline& ring) {
  double s = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const auto &a = ring[i], &b = ring[(i + 1) % ring.size()];
    s += a.first * b.second - b.first * a.second;
  }
  return s / 2;
}

std::string mm(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// The lots of a SIMA file (code page 932 text): each lot's name and the
// area of its boundary points by a shoelace sum over the points' X and Y.
std::vector<std::pair<std::string, double>> sima_lot_areas(const std::string& text) {
  std::map<std::string, std::pair<double, double>> points;
  std::vector<std::pair<std::string, std::vector<std::string>>> lots;
  bool in_lot = false;  // between a lot's D00 and D99
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string w; std::getline(fields, w, ',');) f.push_back(w);
    if (f.size() >= 5 && f[0] == "A01") points[f[1]] = {std::stod(f[3]), std::stod(f[4])};
    if (f.empty()) continue;
    if (f.size() >= 3 && f[0] == "D00") lots.push_back({qor::cp932_to_utf8(f[2]), {}});
    if (f[0] == "D00" || f[0] == "D99") in_lot = f[0] == "D00";
    if (f.size() >= 2 && f[0] == "B01" && in_lot) lots.back().second.push_back(f[1]);
  }
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [name, ring] : lots) {
    double s = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
      const auto& a = points.at(ring[i]);
      const auto& b = points.at(ring[(i + 1) % ring.size()]);
      s += a.first * b.second - b.first * a.second;
    }
    out.push_back({name, std::fabs(s) / 2});
  }
  return out;
}

// The boundary rows of each lot of an area results table (rows whose first
// word is a point "n:name"), split into their words.
std::vector<std::vector<std::vector<std::string>>> lot_rows(const std::string& table) {
  std::vector<std::vector<std::vector<std::string>>> lots;
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    if (has(line, u8s(u8"地番 ("))) lots.emplace_back();
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (!lots.empty() && row.size() >= 3 && has(row[0], ":")) lots.back().push_back(row);
  }
  return lots;
}

// Seconds of a printed angle "d-mm-ss.sss".
double dms_seconds(const std::string& text) {
  int d = 0, m = 0;
  double s = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%lf", &d, &m, &s) != 3) return -1;
  return d * 3600.0 + m * 60.0 + s;
}

TEST(MainJob, EachStepOnTheEmbeddedWorkspaceAndTheBuildLeftAsItWas) {
  mainjob::Run& job = mainjob::Run::get();
  qortest::HostWorkspace& ws = job.ws;
  const fs::path& root = job.root;
  const qortest::Run& r = job.result;
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(job.bin_after, job.bin_before);
  EXPECT_EQ(job.lib_after, job.lib_before);

  // 1. The plan's 20 entities and the new drawing's paper frame; the
  // converter's progress in UTF-8.
  const std::string import = step(r.out, "1.");
  EXPECT_TRUE(has(import, u8s(u8"DXF変換初期処理中"))) << import;
  EXPECT_TRUE(has(import, u8s(u8"100％ done"))) << import;
  EXPECT_TRUE(has(import, "B:\\DATA\\PLAN.DRW: 21 elements")) << import;
  // 2. The picture at the viewer's own size for the A3 paper.
  EXPECT_EQ(png_size(qortest::read_file(root / "plan.png")), std::make_pair(2520, 1782));
  // 3. The check's findings: the control points' layer X-KIJUN is outside
  // the standard, the red road edge and the layers' own colours differ
  // from the standard's, one line kind and three text heights are not the
  // standard's. The repair corrects the ticked line kind and the colours
  // the drawing's pens have; the white of the title and the texts they
  // have not (the light window's pens draw black there).
  const std::string check = step(r.out, "3.");
  EXPECT_TRUE(has(check, u8s(u8"found: 層 1, 色 4, 線種 1, 字高 3"))) << check;
  EXPECT_TRUE(has(check, u8s(u8"after the repair: 層 1, 色 2, 字高 3"))) << check;
  // 4. The traverse network of the embedded survey: the junctions J1 and
  // J2 were surveyed at (1600, 1800) and (400, 2000); two angles were
  // observed 4" and 3" off, so each route's closure stays within a few
  // seconds and a centimetre, and the adjusted junctions within 5 mm.
  // Every line the job shows fits a terminal of 120 columns; the books are
  // whole in the files it names.
  std::istringstream shown(r.out);
  for (std::string line; std::getline(shown, line);) EXPECT_LE(columns(line), 120u) << line;
  EXPECT_TRUE(has(step(r.out, "4."), "the whole book (lines ending in ~ are cut here): " + (root / "TRNETADJ.txt").string()))
      << r.out;
  const std::string traverse = book(root / "TRNETADJ.txt");
  EXPECT_TRUE(has(traverse, u8s(u8"多  角  測  量  座  標  計  算  簿"))) << traverse;
  for (const auto& [name, x, y] : {std::tuple{" 10 J1", 1600.0, 1800.0}, std::tuple{" 20 J2", 400.0, 2000.0}}) {
    SCOPED_TRACE(name);
    const auto rows = rows_ending(traverse, name);
    ASSERT_EQ(rows.size(), 2u) << traverse;  // the two routes that reach it
    for (const auto& row : rows) {
      ASSERT_GE(row.size(), 14u);
      // ... dX, X, dY, Y, direction (3 words), distance, number, name
      EXPECT_NEAR(std::stod(row[row.size() - 9]), x, 0.005);
      EXPECT_NEAR(std::stod(row[row.size() - 7]), y, 0.005);
    }
  }
  // The tolerances of each route as the adjustment stored them in the
  // route-accuracy table of the work folder: 15" + 20"√n for the four
  // angles of a route, the horizontal limit of its length.
  using Values = std::vector<std::string>;
  EXPECT_EQ(values_after(traverse, u8s(u8"方向角の閉合差の許容値")), Values(4, "0 00 55")) << traverse;
  EXPECT_EQ(values_after(traverse, u8s(u8"水平位置の閉合差の許容値")), (Values{"0.239", "0.273", "0.257", "0.255"}))
      << traverse;
  // 5. The levelling network: A and B are bench marks at 12.500 m and
  // 18.250 m; J1 and J2 lie at 15.120 m and 14.430 m; the observed height
  // differences were 2 to 6 mm off, and the adjusted heights are within 3 mm
  // on every route that reaches them.
  const std::string levelling = book(root / "LVNETADJ.txt");
  EXPECT_TRUE(has(levelling, u8s(u8"簡　易　高　低　網　平　均　計　算"))) << levelling;
  for (const auto& [name, h, routes] : {std::tuple{" 10 J1", 15.120, 3u}, std::tuple{" 20 J2", 14.430, 3u}}) {
    SCOPED_TRACE(name);
    const auto rows = rows_ending(levelling, name, true);
    EXPECT_EQ(rows.size(), routes) << levelling;
    for (const auto& row : rows) EXPECT_NEAR(std::stod(row.back()), h, 0.003);
  }
  // The limit of the height differences, 30 cm, on each of the five routes.
  EXPECT_TRUE(has(levelling, u8s(u8"許容範囲　路線比高の偏差　:   30 cm"))) << levelling;
  EXPECT_EQ(values_after(levelling, u8s(u8"比高偏差の許容値")), Values(5, "0.300")) << levelling;
  // 6. The compacted drawing holds every element.
  EXPECT_TRUE(has(step(r.out, "6."), "B:\\DATA\\PLANC.DRW: 21 elements")) << r.out;
  // 7. The DXF (AC1014, the default workspace's conditions) holds the
  // plan's three lines, four polygons and the paper frame as polylines, and the four control points' circles; the TUF is
  // written.
  const std::string dxf = qortest::read_file(root / "drives" / "B" / "DATA" / "PLANOUT.DXF");
  auto count = [&](const std::string& kind) {
    int n = 0;
    for (size_t at = dxf.find("  0\r\n" + kind + "\r\n"); at != std::string::npos;
         at = dxf.find("  0\r\n" + kind + "\r\n", at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("LINE"), 3);
  EXPECT_EQ(count("LWPOLYLINE"), 5);
  EXPECT_EQ(count("CIRCLE"), 4);
  // ezdxf (its audit and recovering loader) and ogrinfo read it whole.
  fs::create_directories(ws.dir() / "dxf");
  fs::copy_file(root / "drives" / "B" / "DATA" / "PLANOUT.DXF", ws.dir() / "dxf" / "planout.dxf");
  const auto readers = qortest::dxf_check("/usr/bin/python3",
                                          std::string(std::getenv("QOR_SOURCE")) + "/libs/cnvrtr/tests/dxf_check.py",
                                          ws.dir() / "dxf");
  EXPECT_EQ(readers.code, 0) << readers.out;
  EXPECT_TRUE(has(readers.out, "planout.dxf: ok")) << readers.out;
  EXPECT_TRUE(fs::file_size(root / "drives" / "B" / "DATA" / "PLANOUT.TUF") > 0);

  // 8. The SIMA file's points, lots and routes, counted in the file: the
  // host's report names them all.
  const fs::path data = root / "drives" / "B" / "DATA";
  const Sima sima = read_sima(qortest::read_file(data / "SITE.SIM"));
  ASSERT_EQ(sima.lot_sides.size(), 3u);
  const std::string load = step(r.out, "8.");
  EXPECT_TRUE(has(load, "SIMA load: " + std::to_string(sima.points) + " points, 3 lots, " +
                            std::to_string(sima.routes) + " route are stored with the drawing B:\\DATA\\SITE.DRW"))
      << load;
  // 9. Drawn: a mark per point, a side per lot boundary point, a line per
  // route leg.
  size_t sides = 0;
  for (size_t n : sima.lot_sides) sides += n;
  EXPECT_TRUE(has(step(r.out, "9."), "B:\\DATA\\SITE.DRW: " + std::to_string(sima.points + sides + sima.legs) +
                                          " elements"))
      << r.out;
  EXPECT_EQ(png_size(qortest::read_file(root / "site.png")), std::make_pair(840, 600));
  // 10. The SXF plan holds the DXF plan's 20 entities (without the paper
  // frame the DXF import adds).
  EXPECT_TRUE(has(step(r.out, "10."), "B:\\DATA\\PLANSXF.DRW: 20 elements")) << r.out;
  EXPECT_EQ(png_size(qortest::read_file(root / "plansxf.png")), std::make_pair(2520, 1782));
  // 11. An enhanced metafile (its header record, type 1, and the signature
  // " EMF" at 40), and its picture.
  const std::string emf = qortest::read_file(data / "PLAN.EMF");
  ASSERT_GT(emf.size(), 88u);
  EXPECT_EQ(emf.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  EXPECT_EQ(png_size(qortest::read_file(root / "plan-emf.png")).first, 840);

  // 12 and 13. The road's field book: each sight's ground height is the
  // centre's height plus the instrument height less the reading. The
  // sheets show them to the millimetre, the left sights first, then the
  // centre and the right sights; the route holds each station's ground
  // line with the same points (left of the centre negative).
  const auto road = read_field_book(qortest::read_file(data / "ROAD.FBK"));
  ASSERT_EQ(road.size(), 3u);
  size_t sights = 0;
  for (const Station& st : road) sights += st.sights.size();
  EXPECT_TRUE(has(step(r.out, "12."), "B:\\DATA\\ROAD.FBK: 3 stations of the road, " + std::to_string(sights) +
                                           " sights"))
      << r.out;
  const std::string sheets = step(r.out, "13.");
  std::vector<std::string> points;
  std::string stations;
  for (const Station& st : road) {
    SCOPED_TRACE(st.name);
    std::string left, right;
    std::vector<std::string> shown;
    points.push_back("0.000 " + mm(st.centre));
    for (const Sight& s : st.sights) {
      const double ground = st.centre + st.instrument - s.reading;
      (s.side == 'L' ? left : right) += std::string(" | ") + s.side + " " + mm(s.distance) + " " + mm(ground);
      points.push_back(mm(s.side == 'L' ? -s.distance : s.distance) + " " + mm(ground));
    }
    std::string line = "   " + st.name + std::string(st.name.size() < 6 ? 6 - st.name.size() : 0, ' ') +
                       (left + " | C " + mm(st.centre) + right).substr(3) + "\n";
    EXPECT_TRUE(has(sheets, line)) << line << sheets;
    stations += "station " + std::to_string(&st - road.data() + 1) + " " + mm(st.distance) + "\n";
  }
  EXPECT_TRUE(has(sheets, "wrote " + (root / "output" / "XSOBS-0001.txt").string() + " .. XSOBS-0003.txt")) << sheets;
  ASSERT_TRUE(qor::Workspace::open(root, false));
  const std::string figures = hwydat::dump_figures("B:\\ROAD\\ROUTE1");
  qor::Workspace::close();
  EXPECT_TRUE(has(figures, stations)) << figures;
  std::vector<std::string> stored;
  std::istringstream lines(figures);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream w(line);
    std::string what, id, x, y;
    if (w >> what >> id >> x >> y && what == "point") stored.push_back(x + " " + y);
  }
  std::sort(points.begin(), points.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, points) << figures;

  // 13b. The earthwork volume table of the road: each station's cut and
  // fill areas between its ground line (the field book's, as above) and its
  // planned section (the sample design in the route), worked out here: the
  // side slopes' daylight points, then the shoelace sums of the rings left
  // and right of the centre, each ground over plan (cut) or plan over
  // ground (fill) in the sample; the volumes by average end areas (the
  // mean of a station's and the one before's area times the 20 m between
  // them) and their running totals, as the job shows the table.
  const auto design = read_design(qortest::read_file(root / "drives" / "B" / "ROAD" / "ROUTE1" / "KEIKAKU.DAT"));
  ASSERT_EQ(design.size(), road.size());
  const std::string volumes = step(r.out, "13b.");
  EXPECT_TRUE(has(volumes, "EVOLCALC computed 3 of the 3 stations")) << volumes;
  double cut_before = 0, fill_before = 0, cut_total = 0, fill_total = 0;
  for (size_t i = 0; i < road.size(); ++i) {
    const Station& st = road[i];
    const PlannedSection& p = design[i];
    SCOPED_TRACE(st.name);
    ASSERT_NEAR(p.distance, st.distance, 1e-9);
    Polyline ground = {{0.0, st.centre}};
    for (const Sight& s : st.sights)
      ground.push_back({s.side == 'L' ? -s.distance : s.distance, st.centre + st.instrument - s.reading});
    std::sort(ground.begin(), ground.end());
    const std::pair<double, double> left_edge = {-p.left_width, p.height - p.left_width * p.left_fall / 100},
                                    right_edge = {p.right_width, p.height - p.right_width * p.right_fall / 100};
    const auto left = daylight(ground, left_edge.first, left_edge.second, p.cut, p.fill, -1);
    const auto right = daylight(ground, right_edge.first, right_edge.second, p.cut, p.fill, 1);
    ASSERT_FALSE(std::isnan(left.first) || std::isnan(right.first));
    Polyline west = {left}, east = {{0.0, st.centre}};
    for (const auto& g : ground) {
      if (g.first > left.first && g.first < 0) west.push_back(g);
      if (g.first > 0 && g.first < right.first) east.push_back(g);
    }
    west.insert(west.end(), {{0.0, st.centre}, {0.0, p.height}, left_edge});
    east.insert(east.end(), {right, right_edge, {0.0, p.height}});
    double cut = 0, fill = 0;
    for (const Polyline* ring : {&west, &east}) (shoelace(*ring) < 0 ? cut : fill) += std::fabs(shoelace(*ring));
    const double section = i == 0 ? 0 : st.distance - road[i - 1].distance;
    const double cut_volume = i == 0 ? 0 : (cut_before + cut) / 2 * section;
    const double fill_volume = i == 0 ? 0 : (fill_before + fill) / 2 * section;
    cut_total += cut_volume, fill_total += fill_volume;
    cut_before = cut, fill_before = fill;
    // The table's row of the station: named as the field book names it
    // (the road's stations 20 m apart), then its added distance.
    std::vector<double> shown;
    std::string name;
    std::istringstream table(volumes);
    for (std::string line; std::getline(table, line);) {
      std::istringstream w(line);
      std::vector<std::string> row;
      for (std::string word; w >> word;) row.push_back(word);
      if (row.size() == 10 && row[0] == "|" && row[2] == mm(st.distance)) {
        name = row[1];
        for (size_t k = 2; k < row.size(); ++k) shown.push_back(std::stod(row[k]));
      }
    }
    ASSERT_EQ(shown.size(), 8u) << volumes;
    EXPECT_EQ(name, st.name + "+0.000") << volumes;
    const double expected[] = {st.distance, section, cut, fill, cut_volume, fill_volume, cut_total, fill_total};
    for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(shown[k], expected[k], 0.0011) << k << "\n" << volumes;
  }
  EXPECT_GT(cut_total, 1);
  EXPECT_GT(fill_total, 1);
  EXPECT_TRUE(has(volumes, u8s(u8"   | 合計 "))) << volumes;
  EXPECT_TRUE(has(volumes, "wrote " + (root / "run" / "EVOLSUB1.TXT").string())) << volumes;
  // The route keys the stations' quantity records as the field book counts
  // its stations (number i, plus 0), and its longitudinal records hold no
  // name of their own for them: a station named by the road's station mark
  // and its number is an ordinary station.
  ASSERT_TRUE(qor::Workspace::open(root, false));
  std::string keys, expected_keys;
  for (const hwydat::QuantityStation& q : hwydat::quantities())
    keys += std::to_string(q.station) + "+" + mm(q.plus) + " ";
  qor::Workspace::close();
  for (size_t i = 0; i < road.size(); ++i) expected_keys += std::to_string(i) + "+0.000 ";
  EXPECT_EQ(keys, expected_keys);
  const std::string judan = qortest::read_file(root / "drives" / "B" / "ROAD" / "ROUTE1" / "JUDAN.DAT");
  constexpr size_t kLongEntry = 8 + 36;  // added distance, record (kind at 0, name at 8)
  ASSERT_EQ(judan.size() % kLongEntry, 0u);
  std::vector<std::string> own_names;  // of each station's kind-0 record
  for (size_t at = 0; at < judan.size(); at += kLongEntry)
    if (judan[at + 8] == 0) own_names.push_back(judan.substr(at + 8 + 9, uint8_t(judan[at + 8 + 8])));
  EXPECT_EQ(own_names, std::vector<std::string>(road.size()));

  // 14. The area table of the three lots: each lot's area, as the job shows
  // it and as the book prints it, equals the shoelace sum of its boundary
  // points in the SIMA file; the book printed to PDF, its first page a PNG.
  const auto lots = sima_lot_areas(qortest::read_file(data / "SITE.SIM"));
  ASSERT_EQ(lots.size(), 3u);
  const std::string areas = step(r.out, "14.");
  const std::string table = qortest::read_file(root / "ARRSDMFR.txt");
  const std::vector<std::string> printed = values_after(table, u8s(u8"面    　積　＝　"));
  ASSERT_EQ(printed.size(), lots.size()) << table;
  for (size_t i = 0; i < lots.size(); ++i) {
    const auto& [name, area] = lots[i];
    SCOPED_TRACE(name);
    EXPECT_NEAR(std::stod(printed[i]), area, 0.005);
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.2f", area);  // then " m²" in UTF-8
    EXPECT_TRUE(has(areas, "lot " + std::to_string(i + 1) + ":" + name + " " + shown + " m\xC2\xB2")) << areas;
  }
  // The angle at each point, worked out here from the printed coordinates
  // (from the back direction to the forward one, in the sense of
  // increasing direction angle; the first point's on the closing row): the
  // table shows it to the thousandth of a second it prints, cut, never a
  // unit above it (the right angles of the rectangular lots are
  // 270-00-00.000).
  const auto rows = lot_rows(table);
  ASSERT_EQ(rows.size(), lots.size()) << table;
  for (const auto& lot : rows) {
    ASSERT_GE(lot.size(), 4u) << table;
    const size_t n = lot.size();  // rows 1 .. n, row n repeating row 1
    auto direction = [&](size_t to) {  // of the side from row to - 1 to row to, in seconds
      const double dx = std::stod(lot[to][1]) - std::stod(lot[to - 1][1]);
      const double dy = std::stod(lot[to][2]) - std::stod(lot[to - 1][2]);
      const double a = std::atan2(dy, dx) * 180.0 / M_PI * 3600.0;
      return a < 0 ? a + 1296000.0 : a;
    };
    for (size_t j = 1; j < n; ++j) {
      SCOPED_TRACE(lot[j][0]);
      ASSERT_EQ(lot[j].size(), 10u) << table;
      double angle = 648000.0 - direction(j) + direction(j + 1 < n ? j + 1 : 1);
      angle = std::fmod(angle + 2592000.0, 1296000.0);
      const double shown = dms_seconds(lot[j][7]);
      EXPECT_GT(shown, angle - 0.0012) << lot[j][7];
      EXPECT_LT(shown, angle + 0.0002) << lot[j][7];
    }
  }
  const std::string pdf = qortest::read_file(root / "ARRSDMFR.pdf");
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(png_size(qortest::read_file(root / "arrsdmfr-1.png")), std::make_pair(1170, 827));  // A4 at 100 dpi

  // 14b. The lots' coordinate-area computation sheets: each lot's area, as
  // the job shows it and as its page of the PDF prints it, equals the
  // shoelace sum of its boundary points; the map sheets' border Y = 1050 m
  // cuts every lot in two, and the two pieces add up to the lot.
  const std::string computed = step(r.out, "14b.");
  // Each line of the PDF's text as its blank-separated words.
  std::vector<std::vector<std::string>> pdf_lines;
  const std::string pdf_text = ws.run({"pdftotext", "-layout", (root / "CASHBK1N.pdf").string(), "-"}).out;
  {
    const auto info = ws.run({"pdfinfo", (root / "CASHBK1N.pdf").string()});
    EXPECT_TRUE(has(info.out, "Pages:           3\n")) << info.out;
    std::istringstream in(pdf_text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      pdf_lines.emplace_back();
      for (std::string word; w >> word;) pdf_lines.back().push_back(word);
    }
  }
  // Whether a line of the PDF holds these words one after the other.
  auto pdf_has = [&](const std::vector<std::string>& words) {
    return std::any_of(pdf_lines.begin(), pdf_lines.end(), [&](const std::vector<std::string>& l) {
      return std::search(l.begin(), l.end(), words.begin(), words.end()) != l.end();
    });
  };
  for (const auto& [name, area] : lots) {
    SCOPED_TRACE(name);
    const std::string head = "   lot " + name + ": ";
    const size_t at = computed.find(head);
    ASSERT_NE(at, std::string::npos) << computed;
    std::istringstream line(computed.substr(at + head.size(), computed.find('\n', at) - at - head.size()));
    std::string shown, unit, piece;
    line >> shown >> unit;
    EXPECT_NEAR(std::stod(shown), area, 0.0005) << computed;
    EXPECT_EQ(unit, "m\xC2\xB2");
    std::vector<double> pieces;
    for (std::string sheet, value; line >> sheet >> value >> unit;) pieces.push_back(std::stod(value));
    ASSERT_EQ(pieces.size(), 2u) << computed;
    EXPECT_NEAR(pieces[0] + pieces[1], area, 0.0015) << computed;
    EXPECT_TRUE(pdf_has({u8s(u8"座標面積計算書（名有）"), u8s(u8"座面名有"), name})) << pdf_text;
    EXPECT_TRUE(pdf_has({u8s(u8"面積"), shown, "m\xC2\xB2"})) << pdf_text;
  }
  EXPECT_TRUE(has(computed, "printed to PDF (3 A4 page(s)): wrote " + (root / "CASHBK1N.pdf").string())) << computed;
  // Each lot's figure, drawn from the drawing its sheet took at the size
  // of the figure field (150 x 100 mm, 12 pixels a millimetre), is on its
  // page of the PDF.
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(png_size(qortest::read_file(root / "job" / ("cashbk1n-figure-" + std::to_string(k) + ".png"))),
              std::make_pair(1800, 1200));
  {
    std::istringstream in(ws.run({"pdfimages", "-list", (root / "CASHBK1N.pdf").string()}).out);
    std::vector<int> pages_with_images;
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      int page = 0, num = 0;
      std::string type;
      if (w >> page >> num >> type && type == "image") pages_with_images.push_back(page);
    }
    EXPECT_EQ(pages_with_images, (std::vector<int>{1, 2, 3}));
  }
  EXPECT_EQ(png_size(qortest::read_file(root / "cashbk1n-1.png")), std::make_pair(1170, 827));  // A4 at 100 dpi

  // 15. The site's sheet document printed to PDF: one A4 page whose text
  // holds the title and, on one line each, every lot's number, name and
  // area (the shoelace sum of its boundary points), and the total.
  const std::string sheet = step(r.out, "15.");
  EXPECT_TRUE(has(sheet, "pdf B:\\DATA\\SITE.CSF -> B:\\DATA\\SITE.PDF: page 1 of 1")) << sheet;
  EXPECT_TRUE(has(sheet, "wrote " + (data / "SITE.PDF").string() + "\n")) << sheet;
  EXPECT_EQ(qortest::read_file(data / "SITE.PDF").substr(0, 5), "%PDF-");
  const auto info = ws.run({"pdfinfo", (data / "SITE.PDF").string()});
  EXPECT_TRUE(has(info.out, "Pages:           1\n")) << info.out;
  EXPECT_TRUE(has(info.out, "(A4)")) << info.out;
  // Each line of the page's text, its blank-separated words.
  std::vector<std::vector<std::string>> page;
  {
    std::istringstream in(ws.run({"pdftotext", "-layout", (data / "SITE.PDF").string(), "-"}).out);
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      page.emplace_back();
      for (std::string word; w >> word;) page.back().push_back(word);
    }
  }
  auto line_of = [&](const std::vector<std::string>& words) {
    return std::count(page.begin(), page.end(), words);
  };
  EXPECT_EQ(line_of({u8s(u8"土地面積一覧表")}), 1);
  double total = 0;
  for (size_t i = 0; i < lots.size(); ++i) {
    char area[32];
    std::snprintf(area, sizeof area, "%.2f", lots[i].second);
    total += std::stod(area);
    EXPECT_EQ(line_of({std::to_string(i + 1), lots[i].first, area}), 1) << lots[i].first;
  }
  char sum[32];
  std::snprintf(sum, sizeof sum, "%.2f", total);
  EXPECT_EQ(line_of({u8s(u8"合計"), sum}), 1) << sum;
  EXPECT_TRUE(has(sheet, u8s(u8"   | 3         １２４               2775.00\n"))) << sheet;
  EXPECT_EQ(png_size(qortest::read_file(root / "site-sheet-1.png")), std::make_pair(827, 1170));  // A4 upright
  EXPECT_TRUE(has(r.out, "main job done"));
}

// The sample files of the shipped workspace are what share/sample's
// generator makes from the sample plan.
TEST(MainJob, SampleSiteFilesAreTheGeneratorsFromThePlan) {
  qortest::HostWorkspace ws;
  const fs::path src = std::getenv("QOR_SOURCE"), data = src / "share" / "workspace" / "drives" / "B" / "DATA";
  const auto r = ws.run({"/usr/bin/python3", (src / "share" / "sample" / "make_site.py").string(),
                         (data / "PLAN.DXF").string(), ws.dir().string()},
                        {}, 10000);
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* name : {"SITE.SIM", "PLAN.SFC"})
    EXPECT_EQ(qortest::read_file(ws.dir() / name), qortest::read_file(data / name)) << name;
}

// The sample site's sheet document of the shipped workspace is what
// csftool builds from the description its generator makes of the SIMA file.
TEST(MainJob, SampleSheetDocumentIsTheGenerators) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  const fs::path src = std::getenv("QOR_SOURCE"), data = src / "share" / "workspace" / "drives" / "B" / "DATA";
  const fs::path desc = ws.dir() / "site.desc";
  const auto r = ws.run({"/usr/bin/python3", (src / "share" / "sample" / "make_sheet.py").string(),
                         (data / "SITE.SIM").string(), desc.string()},
                        {}, 10000);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto built = ws.run({ws.bin() + "/csftool", "create", desc.string(), "B:\\SITE.CSF"},
                            {{"QOR_WORKSPACE", ws.root().string()}});
  ASSERT_EQ(built.code, 0) << built.out;
  EXPECT_EQ(qortest::read_file(ws.root() / "drives" / "B" / "SITE.CSF"), qortest::read_file(data / "SITE.CSF"));
}

// The sample road's field book of the shipped workspace is what its
// generator makes.
TEST(MainJob, SampleFieldBookIsTheGenerators) {
  qortest::HostWorkspace ws;
  const fs::path src = std::getenv("QOR_SOURCE");
  const auto r =
      ws.run({"/usr/bin/python3", (src / "share" / "sample" / "make_fieldbook.py").string(), ws.dir().string()}, {},
             10000);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(qortest::read_file(ws.dir() / "ROAD.FBK"),
            qortest::read_file(src / "share" / "workspace" / "drives" / "B" / "DATA" / "ROAD.FBK"));
}

// A printed book laid out on pages for the PDF: a form feed starts a page,
// a page holds 50 lines, the printer's escape sequences are left out and
// the text is escaped for SVG; each page is a whole SVG file.
// The sample road's design in the shipped workspace (the route's planned
// sections and road records, the cross-section drawing) is what its
// generator makes from the field book's stations.
TEST(MainJob, SampleDesignIsTheGenerators) {
  qortest::HostWorkspace ws;
  const fs::path src = std::getenv("QOR_SOURCE"), b = src / "share" / "workspace" / "drives" / "B";
  const auto sample_before = mainjob::listing(src / "share" / "sample");
  const auto r =
      ws.run({"/usr/bin/python3", (src / "share" / "sample" / "make_design.py").string(), ws.dir().string()}, {},
             10000);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(mainjob::listing(src / "share" / "sample"), sample_before);  // nothing written beside the scripts
  for (const fs::path& shipped : {b / "ROAD" / "ROUTE1" / "KEIKAKU.DAT", b / "ROAD" / "ROUTE1" / "ROADREC.DAT",
                                  b / "DATA" / "XSECT.SFC"})
    EXPECT_EQ(qortest::read_file(ws.dir() / shipped.filename()), qortest::read_file(shipped)) << shipped;
}

TEST(MainJob, BookPagesForThePdf) {
  qortest::HostWorkspace ws;
  std::string book = u8s(u8"\x1b(1＊＊　成果表　＊＊\x1b(0\n") + "a < b & c > d\n\f";
  for (int i = 1; i <= 120; ++i) book += "line " + std::to_string(i) + "\n";
  const fs::path in = ws.write("book.txt", book);
  const auto r = ws.run({"/usr/bin/python3", std::string(std::getenv("QOR_SOURCE")) + "/scripts/book-svg.py",
                         in.string(), (ws.dir() / "page").string()},
                        {}, 10000);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string dir = ws.dir().string();
  EXPECT_EQ(r.out, dir + "/page-1.svg\n" + dir + "/page-2.svg\n" + dir + "/page-3.svg\n" + dir + "/page-4.svg\n");
  const std::string first = qortest::read_file(ws.dir() / "page-1.svg");
  EXPECT_TRUE(has(first, u8s(u8">＊＊　成果表　＊＊</text>"))) << first;
  EXPECT_TRUE(has(first, ">a &lt; b &amp; c &gt; d</text>")) << first;
  EXPECT_FALSE(has(first, "\x1b"));
  for (auto [page, from, to] : {std::tuple{2, 1, 50}, std::tuple{3, 51, 100}, std::tuple{4, 101, 120}}) {
    const std::string svg = qortest::read_file(ws.dir() / ("page-" + std::to_string(page) + ".svg"));
    EXPECT_TRUE(has(svg, ">line " + std::to_string(from) + "</text>")) << page;
    EXPECT_TRUE(has(svg, ">line " + std::to_string(to) + "</text>")) << page;
    EXPECT_FALSE(has(svg, ">line " + std::to_string(to + 1) + "</text>")) << page;
    EXPECT_TRUE(has(svg, "</svg>\n")) << page;
  }
}

// A picture on a page of the book: embedded at its size in millimetres
// below the page's text, or on a page of its own after a page that has no
// room for it; a picture that is no PNG is refused.
TEST(MainJob, BookPagesWithPictures) {
  qortest::HostWorkspace ws;
  const std::string png = std::string(std::getenv("QOR_SOURCE")) + "/share/sample/plan.png";
  std::string book = "short page\n\f";
  for (int i = 1; i <= 45; ++i) book += "line " + std::to_string(i) + "\n";
  const fs::path in = ws.write("book.txt", book);
  const std::string script = std::string(std::getenv("QOR_SOURCE")) + "/scripts/book-svg.py";
  const std::string prefix = (ws.dir() / "page").string();
  const auto r = ws.run({"/usr/bin/python3", script, in.string(), prefix, "--picture", "1:150x100:" + png,
                         "--picture", "2:150x100:" + png},
                        {}, 10000);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, prefix + "-1.svg\n" + prefix + "-2.svg\n" + prefix + "-3.svg\n");
  const std::string image = "<image x=\"10.000\" y=\"";
  const std::string sized = "width=\"150.000\" height=\"100.000\"";
  const std::string first = qortest::read_file(ws.dir() / "page-1.svg");
  EXPECT_TRUE(has(first, ">short page</text>")) << first;
  EXPECT_TRUE(has(first, image) && has(first, sized) && has(first, "href=\"data:image/png;base64,iVBORw0KGgo")) << first;
  EXPECT_FALSE(has(first, image + "10.000\"")) << "below the text: " << first;
  const std::string full = qortest::read_file(ws.dir() / "page-2.svg");
  EXPECT_TRUE(has(full, ">line 45</text>"));
  EXPECT_FALSE(has(full, "<image"));
  const std::string alone = qortest::read_file(ws.dir() / "page-3.svg");
  EXPECT_TRUE(has(alone, image + "10.000\" " + sized)) << alone;
  EXPECT_FALSE(has(alone, "<text"));

  const auto bad = ws.run({"/usr/bin/python3", script, in.string(), prefix, "--picture", "1:150x100:" + in.string()},
                          {}, 10000);
  EXPECT_EQ(bad.code, 2) << bad.out;
}

// The converter's progress comes as the suite's own code page 932 bytes
// when the locale asks for them.
TEST(MainJob, ConverterProgressInTheLocalesEncoding) {
  qortest::HostWorkspace ws;
  ASSERT_EQ(ws.init().code, 0);
  const std::vector<std::string> args{"convert", "DXF2NEWDRAFTCONVERT", "B:\\DATA\\PLAN.DXF", "B:\\DATA\\P.DRW",
                                      "0", "297", "420", "0", "0", "1", "0", "1"};
  const std::string text = u8s(u8"DXF変換初期処理中");
  const auto utf8 = ws.host(args, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_TRUE(has(utf8.out, text)) << utf8.out;
  const auto sjis = ws.host(args, {{"LC_ALL", "ja_JP.SJIS"}});
  EXPECT_TRUE(has(sjis.out, qor::utf8_to_cp932(text))) << sjis.out;
  EXPECT_FALSE(has(sjis.out, text));
}

}  // namespace
