// The host's sheet commands on a fresh workspace made from the shipped
// template, as a surveyor uses them: a traverse network of one's own
// (five routes, three junctions) brought in as the README says (points
// from a SIMA file by SIMAXCHG, observations typed into FBDBEDIT, the
// route sheet written as text and filed with `sheet-file`), adjusted by
// TRNETADJ, its book's coordinates held against an independent least
// squares adjustment; stored sheets shown and filed again to the same
// bytes; wrong text refused with its line; the sample's sheets filed by
// --init from their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qortest/host.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

constexpr double kPi = 3.14159265358979323846;
constexpr double kSecond = kPi / 648000;

struct Point {
  int number;
  const char* name;
  double x, y;  // true coordinates (X north, Y east)
};

// The network: A, B and C given with their reference points, junctions
// J1, J2, J3 with their direction points D1, D2, D3.
const std::vector<Point>& points() {
  static const std::vector<Point> p = {
      {1001, "A", 5000, 5000},   {1002, "RA", 5300, 4800},  {1003, "B", 5000, 7000},
      {1004, "RB", 5300, 7200},  {1005, "C", 3000, 6000},   {1006, "RC", 2700, 6100},
      {1010, "J1", 4600, 5600},  {1011, "D1", 4800, 5900},  {1020, "J2", 4200, 6400},
      {1021, "D2", 4400, 6700},  {1030, "J3", 3500, 5700},  {1031, "D3", 3300, 5400},
      {1101, "S11", 4850, 5250}, {1102, "S12", 4700, 5400}, {1201, "S21", 4750, 6850},
      {1202, "S22", 4450, 6600}, {1301, "S31", 3200, 5900}, {1302, "S32", 3350, 5800},
      {1401, "S41", 4450, 6000}, {1501, "S51", 3900, 6100}, {1502, "S52", 3700, 5900},
  };
  return p;
}
const Point& pt(int n) {
  for (const Point& p : points())
    if (p.number == n) return p;
  throw std::runtime_error("no point " + std::to_string(n));
}
bool given(int n) { return n == 1001 || n == 1002 || n == 1003 || n == 1004 || n == 1005 || n == 1006; }

// Each route: start reference, start, stations, end, end reference.
const std::vector<std::vector<int>>& routes() {
  static const std::vector<std::vector<int>> r = {
      {1002, 1001, 1101, 1102, 1010, 1011}, {1004, 1003, 1201, 1202, 1020, 1021},
      {1006, 1005, 1301, 1302, 1030, 1031}, {1011, 1010, 1401, 1020, 1021},
      {1021, 1020, 1501, 1502, 1030, 1031}};
  return r;
}

// One set-up: the angle at `at` from `back` to `fore` and the distance
// from `at` to `fore`, as observed (whole seconds, millimetres).
struct Obs {
  int at, back, fore;
  double angle;     // radians
  double distance;  // metres
};

double direction(double x0, double y0, double x1, double y1) { return std::atan2(y1 - y0, x1 - x0); }
double norm(double a) {
  while (a < 0) a += 2 * kPi;
  while (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

// The observations from the truth, with a few seconds and millimetres of
// error on some of them.
std::vector<Obs> observations() {
  const std::map<std::pair<int, int>, std::pair<double, double>> error = {
      {{0, 1}, {4, 0.004}}, {{1, 2}, {-3, -0.003}}, {{2, 0}, {5, 0}}, {{3, 1}, {-4, 0.005}}, {{4, 2}, {3, -0.004}}};
  std::vector<Obs> out;
  for (size_t r = 0; r < routes().size(); ++r) {
    const auto& p = routes()[r];
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      const Point &b = pt(p[i - 1]), &a = pt(p[i]), &f = pt(p[i + 1]);
      double angle = norm(direction(a.x, a.y, f.x, f.y) - direction(a.x, a.y, b.x, b.y));
      double dist = std::hypot(f.x - a.x, f.y - a.y);
      const auto e = error.find({int(r), int(i - 1)});
      if (e != error.end()) {
        angle += e->second.first * kSecond;
        dist += e->second.second;
      }
      angle = std::round(angle / kSecond) * kSecond;
      dist = std::round(dist * 1000) / 1000;
      out.push_back({a.number, b.number, f.number, angle, dist});
    }
  }
  return out;
}

// Packed D.MMSS as FBDBEDIT reads an angle.
std::string dmmss(double rad) {
  const long s = std::lround(rad / kSecond);
  char b[32];
  std::snprintf(b, sizeof b, "%ld.%02ld%02ld", s / 3600, (s % 3600) / 60, s % 60);
  return b;
}

// ------------------------------------------------ the independent check

// Rigorous least squares of the network: the new points' coordinates and
// one orientation unknown for each junction's direction point (the angles
// to D1, D2, D3 hold them), angles of 5" and distances of 5 mm, iterated
// from the SIMA coordinates. Gauss elimination of the normal equations.
std::map<int, std::pair<double, double>> least_squares(const std::vector<Obs>& obs) {
  std::map<int, int> index;  // point -> first unknown
  int k = 0;
  for (const Point& p : points())
    if (!given(p.number) && p.number != 1011 && p.number != 1021 && p.number != 1031) {
      index[p.number] = k;
      k += 2;
    }
  std::map<int, int> orient;  // direction point -> unknown (the direction from its junction)
  for (int d : {1011, 1021, 1031}) orient[d] = k++;
  std::vector<double> x(size_t(k), 0.0);
  std::map<int, std::pair<double, double>> c;
  for (const Point& p : points()) c[p.number] = {p.x, p.y};
  for (const auto& [d, u] : orient) {
    const auto& j = c[d - 1];
    x[size_t(u)] = direction(j.first, j.second, c[d].first, c[d].second);
  }
  for (int iteration = 0; iteration < 6; ++iteration) {
    std::vector<std::vector<double>> N(size_t(k), std::vector<double>(size_t(k), 0.0));
    std::vector<double> n(size_t(k), 0.0);
    auto add = [&](const std::vector<std::pair<int, double>>& row, double misclosure, double weight) {
      for (const auto& [i, a] : row) {
        n[size_t(i)] += weight * a * misclosure;
        for (const auto& [j, b] : row) N[size_t(i)][size_t(j)] += weight * a * b;
      }
    };
    // The direction from p to q: its value and its partials.
    auto dir = [&](int p, int q, std::vector<std::pair<int, double>>& row, double sign) {
      if (orient.count(q)) {
        row.push_back({orient[q], sign});
        return x[size_t(orient[q])];
      }
      const double dx = c[q].first - c[p].first, dy = c[q].second - c[p].second, s2 = dx * dx + dy * dy;
      if (index.count(p)) {
        row.push_back({index[p], sign * dy / s2});
        row.push_back({index[p] + 1, -sign * dx / s2});
      }
      if (index.count(q)) {
        row.push_back({index[q], -sign * dy / s2});
        row.push_back({index[q] + 1, sign * dx / s2});
      }
      return std::atan2(dy, dx);
    };
    for (const Obs& o : obs) {
      std::vector<std::pair<int, double>> row;
      // A junction's start reference is its direction point, seen backwards.
      double back = 0;
      if (orient.count(o.back)) {
        row.push_back({orient[o.back], -1.0});
        back = x[size_t(orient[o.back])];
      } else {
        back = dir(o.at, o.back, row, -1.0);
      }
      const double fore = dir(o.at, o.fore, row, 1.0);
      double v = o.angle - norm(fore - back);
      if (v > kPi) v -= 2 * kPi;
      if (v < -kPi) v += 2 * kPi;
      add(row, v, 1.0 / (5 * kSecond * 5 * kSecond));
      if (orient.count(o.fore)) continue;  // the distance to a direction point is not used
      const double dx = c[o.fore].first - c[o.at].first, dy = c[o.fore].second - c[o.at].second;
      const double s = std::hypot(dx, dy);
      std::vector<std::pair<int, double>> drow;
      if (index.count(o.at)) {
        drow.push_back({index[o.at], -dx / s});
        drow.push_back({index[o.at] + 1, -dy / s});
      }
      if (index.count(o.fore)) {
        drow.push_back({index[o.fore], dx / s});
        drow.push_back({index[o.fore] + 1, dy / s});
      }
      add(drow, o.distance - s, 1.0 / (0.005 * 0.005));
    }
    for (int i = 0; i < k; ++i)  // Gauss elimination
      for (int j = i + 1; j < k; ++j) {
        const double f = N[size_t(j)][size_t(i)] / N[size_t(i)][size_t(i)];
        for (int m = i; m < k; ++m) N[size_t(j)][size_t(m)] -= f * N[size_t(i)][size_t(m)];
        n[size_t(j)] -= f * n[size_t(i)];
      }
    std::vector<double> d(size_t(k), 0.0);
    for (int i = k - 1; i >= 0; --i) {
      double s = n[size_t(i)];
      for (int m = i + 1; m < k; ++m) s -= N[size_t(i)][size_t(m)] * d[size_t(m)];
      d[size_t(i)] = s / N[size_t(i)][size_t(i)];
    }
    for (const auto& [p, i] : index) {
      c[p].first += d[size_t(i)];
      c[p].second += d[size_t(i + 1)];
    }
    for (const auto& [q, u] : orient) x[size_t(u)] += d[size_t(u)];
  }
  std::map<int, std::pair<double, double>> out;
  for (const auto& [p, i] : index) out[p] = c[p];
  return out;
}

// The coordinates the book prints for each station of a route: the rows
// that end with the station's number and name (X and Y the 9th and 7th
// value from the end).
std::map<int, std::pair<double, double>> book_coordinates(const std::string& book) {
  std::map<int, std::pair<double, double>> out;
  std::istringstream in(book);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::vector<std::string> t;
    for (std::string w; f >> w;) t.push_back(w);
    if (t.size() != 22) continue;
    const int n = std::atoi(t[20].c_str());
    if (n > 0 && !out.count(n)) out[n] = {std::stod(t[t.size() - 9]), std::stod(t[t.size() - 7])};
  }
  return out;
}

class SheetsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init(host_.shipped());
    ASSERT_EQ(init.code, 0) << init.out;
  }
  qortest::Run host(const std::vector<std::string>& args, const qortest::Env& env = {}) {
    qortest::RunOptions o;
    o.env = env;
    o.err = qortest::Err::Capture;
    return qortest::run_program(host_.argv(args), o);
  }
  fs::path ws() const { return host_.root(); }
  fs::path sheet_file(int n) const { return ws() / "settings" / "shtdbmgr" / ("S" + std::to_string(n) + ".SHT"); }

  qortest::HostWorkspace host_;
};

// The route sheet as the README has a person write it.
const char8_t* kRouteSheet = u8R"(# My own traverse network: three given points, five routes, three junctions.
form TRVIN
title1 自分の網
date 2026/12/30
given 1001#A
given 1003#B
given 1005#C
given 1002#RA
given 1004#RB
given 1006#RC
route name=1#R1 start=1001#A start-ref=1002#RA start-mode=1 end=1010#J1 end-ref=1011#D1 last=4
route name=2#R2 start=1003#B start-ref=1004#RB start-mode=1 end=1020#J2 end-ref=1021#D2 last=8
route name=3#R3 start=1005#C start-ref=1006#RC start-mode=1 end=1030#J3 end-ref=1031#D3 last=12
route name=4#R4 start=1010#J1 start-ref=1011#D1 start-mode=1 end=1020#J2 end-ref=1021#D2 last=15
route name=5#R5 start=1020#J2 start-ref=1021#D2 start-mode=1 end=1030#J3 end-ref=1031#D3 last=19
# R1
station 1101#S11
station 1102#S12
station 1010#J1
station 1011#D1
# R2
station 1201#S21
station 1202#S22
station 1020#J2
station 1021#D2
# R3
station 1301#S31
station 1302#S32
station 1030#J3
station 1031#D3
# R4
station 1401#S41
station 1020#J2
station 1021#D2
# R5
station 1501#S51
station 1502#S52
station 1030#J3
station 1031#D3
kind 2
)";

TEST_F(SheetsE2e, AnOwnTraverseNetworkTypedAsTextIsAdjusted) {
  // The points: a SIMA file of one's own into the stores of a new drawing.
  std::string sima = "G00,03,own network,\r\nA00,\r\n";
  for (const Point& p : points()) {
    char line[96];
    std::snprintf(line, sizeof line, "A01,%d,%s,%.3f,%.3f,\r\n", p.number, p.name, p.x, p.y);
    sima += line;
  }
  qortest::write_file(ws() / "drives/B/DATA/NET.SIM", sima + "A99,\r\n");
  const std::string name = "B:\\DATA\\NET.SIM";
  const fs::path fc50 = host_.write("fc50.bin", std::string(1, '\1') + char(name.size()) + name);
  const fs::path sx = host_.write("simaxchg.txt", "key 8\n");
  auto r = host({"--drawing", "B:\\DATA\\NET.DRW", "run", "SIMAXCHG", "--sysmem", "FC50=" + fc50.string(),
                 "--timeout", "20000"},
                {{"QOR_CONSOLE_SCRIPT", sx.string()}});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ASSERT_NE(r.out.find("SIMA load: 21 points"), std::string::npos) << r.out;

  // The observations typed into FBDBEDIT: automatic numbering, detailed
  // input (the third row: heights, horizontal distance, scale factor),
  // then per set-up instrument, backsight, target, angle, vertical angle,
  // slope distance, heights, horizontal distance and scale factor.
  const std::vector<Obs> obs = observations();
  std::string typed = "key 89\nclick 9 3\nkey 1\nkey 84\nclick 4 0\nkey 8\n";
  for (const Obs& o : obs) {
    char d[32];
    std::snprintf(d, sizeof d, "%.3f", o.distance);
    typed += "type " + std::to_string(o.at) + "\ntype " + std::to_string(o.back) + "\ntype " +
             std::to_string(o.fore) + "\ntype " + dmmss(o.angle) + "\ntype 0\ntype " + d +
             "\ntype 1.5\ntype 1.5\ntype " + d + "\ntype 1\n";
  }
  typed += "key 7\n";
  const fs::path fb = host_.write("fbdbedit.txt", typed);
  r = host({"--drawing", "B:\\DATA\\NET.DRW", "run", "FBDBEDIT", "--mode", "16=1", "--timeout", "30000"},
           {{"QOR_CONSOLE_SCRIPT", fb.string()}});
  ASSERT_EQ(r.code, 0) << r.out << r.err;

  // The route sheet filed from its text, shown and filed again unchanged.
  const fs::path text = host_.write("net.txt", u8s(kRouteSheet));
  r = host({"sheet-file", "TRVIN", "31", text.string()});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("sheet 31 filed on form TRVIN"), std::string::npos) << r.out;
  const std::string filed = qortest::read_file(sheet_file(31));

  // TRNETADJ on it, its book into list sheet 32.
  r = host({"--drawing", "B:\\DATA\\NET.DRW", "run", "TRNETADJ", "tag=TRNETADJ", "input=TRVIN:31",
            "list=TRVLIST:32", "variant=11", "--timeout", "20000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  ASSERT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  r = host({"print", "32", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto printed = book_coordinates(r.out);
  const auto lsq = least_squares(obs);
  ASSERT_EQ(lsq.size(), 12u);  // nine stations and three junctions
  for (const auto& [n, xy] : lsq) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(printed.count(n)) << r.out;
    const auto& p = printed.at(n);
    // The junction method is close to the rigorous adjustment, both close
    // to the truth the observations came from.
    EXPECT_NEAR(p.first, xy.first, 0.005);
    EXPECT_NEAR(p.second, xy.second, 0.005);
    EXPECT_NEAR(p.first, pt(n).x, 0.015);
    EXPECT_NEAR(p.second, pt(n).y, 0.015);
  }
  EXPECT_NE(r.out.find(u8s(u8"自分の網")), std::string::npos);

  // Shown (with what the run wrote back) and filed again: the same bytes;
  // the list sheet too, its lines readable.
  for (int n : {31, 32}) {
    SCOPED_TRACE(n);
    const std::string before = qortest::read_file(sheet_file(n));
    const auto shown = host({"sheet-show", std::to_string(n)});
    ASSERT_EQ(shown.code, 0) << shown.err;
    const fs::path again = host_.write("again.txt", shown.out);
    const std::string form = n == 31 ? "TRVIN" : "TRVLIST";
    const auto refiled = host({"sheet-file", form, std::to_string(n), again.string()});
    ASSERT_EQ(refiled.code, 0) << refiled.err;
    EXPECT_TRUE(qortest::read_file(sheet_file(n)) == before);
    EXPECT_EQ(host({"sheet-show", std::to_string(n)}).out, shown.out);
    if (n == 32) {
      EXPECT_NE(shown.out.find(u8s(u8"item2 line180 \"                    路線名    R1")), std::string::npos)
          << shown.out.substr(0, 2000);
      EXPECT_EQ(shown.out.find("hex"), std::string::npos);
    } else {
      EXPECT_NE(shown.out.find("route name=4#R4 start=1010#J1 start-ref=1011#D1 start-mode=1 end=1020#J2"),
                std::string::npos)
          << shown.out;
      EXPECT_NE(filed, before) << "the run writes its results into the sheet";
    }
  }
}

TEST_F(SheetsE2e, WrongTextIsRefusedWithItsLine) {
  const std::string good_route = "route name=1#R1 start=1001#A end=1010#J1 last=1\nstation 1010#J1\n";
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // one of the lines on standard error
  };
  const Case cases[] = {
      {"unknown field", "form TRVIN\ngiven 1#A\ntitel1 x\n" + good_route, "line 3: the form TRVIN has no field titel1"},
      {"unknown field of a route", "given 1#A\nroute name=1#R1 start=1001#A strat=1#A end=1010#J1 last=1\n",
       "line 2: route has no field strat"},
      {"text too long", "given 1#A\n" + good_route + "title1 " + std::string(33, 'x') + "\n",
       "line 4: title1: '" + std::string(33, 'x') + "' is 33 bytes, more than 32"},
      {"double-byte text too long", "given 1#A\n" + good_route + "date " + u8s(u8"二〇二六年十二月三十日") + "\n",
       "line 4: date: '" + u8s(u8"二〇二六年十二月三十日") + "' is 22 bytes, more than 16"},
      {"not a number", "given 1#A\n" + good_route + "kind two\n", "line 4: kind: 'two' is not a whole number"},
      {"a real that is none", "given 1#A\n" + good_route + "scale 0,9999\n", "line 4: scale: '0,9999' is not a number"},
      {"out of range", "given 1#A\n" + good_route + "survey 300\n", "line 4: survey: 300 does not fit (0 to 255)"},
      {"no entity name", "given A\n" + good_route, "line 1: given: 'A' is not an entity name NUMBER#NAME"},
      {"point number too large", "given 123456#A\n" + good_route,
       "line 1: given: the point number 123456 does not fit (0 to 99999)"},
      {"required field missing", "given 1#A\nroute name=1#R1 start=1001#A end=1010#J1\n",
       "line 2: route: field last is missing (required)"},
      {"required line missing", "title1 x\n" + good_route, "line 3 (the end): no given line (required"},
      {"one record given twice", "given 1#A\n" + good_route + "title1 a\ntitle1 b\n",
       "line 5: title1 has one record only"},
      {"record given twice", "given 1#A\ngiven[1] 2#B\n" + good_route,
       "line 2: given: item 11 record 1 is given on line 1 already"},
      {"another form", "form M8861FOM\ngiven 1#A\n" + good_route, "line 1: the text is for the form M8861FOM, not TRVIN"},
      {"unclosed quote", "given 1#A\n" + good_route + "title1 \"abc\n", "line 4: title1: the quote is not closed"},
      {"bad item kind", "given 1#A\n" + good_route + "item50 word 3\n", "line 4: item50: 'word' is not a value kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path f = host_.write("bad.txt", c.text);
    const auto r = host({"sheet-file", "TRVIN", "99", f.string()});
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.err.find(f.string() + ": " + c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sheet 99 is not filed"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(sheet_file(99)));
  }
  // Command lines the host refuses before it reads anything.
  const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
      {{"sheet-file", "TRVIN"}, "sheet-file needs a sheet number"},
      {{"sheet-file", "TRVIN", "0", "x.txt"}, "sheet-file 0: "},
      {{"sheet-file", "TRVIN", "5"}, "sheet-file needs a text file"},
      {{"sheet-show", "abc"}, "sheet-show abc: "},
      {{"sheet-file", "TOOLONGNAME", "5", "x.txt"}, "a form name is 1 to 8 characters"},
      {{"sheet-file", "TRVIN", "5", (host_.dir() / "missing.txt").string()}, "cannot read"},
  };
  for (const auto& [args, message] : lines) {
    SCOPED_TRACE(args.back());
    const auto r = host(args);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  // The good parts alone are filed.
  const fs::path f = host_.write("good.txt", "given 1#A\n" + good_route);
  EXPECT_EQ(host({"sheet-file", "TRVIN", "99", f.string()}).code, 0);
  EXPECT_TRUE(fs::exists(sheet_file(99)));
}

// A form the host knows no field names of, and values no field describes:
// item lines of every kind, a record status, a gap, a table record and a
// page setting; shown as filed, filed again to the same bytes.
TEST_F(SheetsE2e, AnyFormIsFiledItemByItemAndShownBack) {
  const std::string table(360, 'a');  // 180 bytes of 0xAA
  const std::string text = "form 06253_00\n"
                           "item1 byte 7\n"
                           "item2 short -12\n"
                           "item3 int 123456\n"
                           "item4 real 0.1\n"
                           "item5 text40 \"  two blanks and a \\\"quote\\\" and \\\\ \"\n"
                           "item6 text8 C:\\X\n"
                           "item6[3]/3 hex 0001ff\n"
                           "item7 line20 \"ab\" +\"cd\"\n"
                           "item8 text4 \"\\x01A\\x81\"\n"
                           "item9 text10 " + u8s(u8"測点ｱ") + "\n"
                           "table7 " + table + "\n"
                           "layout item6 perpage=10 format=1 kind7=2\n";
  const fs::path f = host_.write("any.txt", text);
  auto r = host({"sheet-file", "06253_00", "40", f.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string stored = qortest::read_file(sheet_file(40));
  r = host({"sheet-show", "40"});
  ASSERT_EQ(r.code, 0) << r.err;
  // What was written comes back, in the host's own spelling.
  for (const std::string& line :
       {std::string("item1 byte 7\n"), std::string("item2 short -12\n"), std::string("item3 int 123456\n"),
        std::string("item4 real 0.1\n"), std::string("item5 text40 \"  two blanks and a \\\"quote\\\" and \\\\ \"\n"),
        std::string("item6 text8 \"C:\\\\X\"\n"), std::string("item6[3]/3 hex 0001ff\n"),
        std::string("item7 line20 \"ab\" +\"cd\"\n"), std::string("item8 text4 \"\\x01A\\x81\"\n"),
        "item9 text10 " + u8s(u8"測点ｱ") + "\n", "table7 " + std::string(360, 'a') + "\n",
        std::string("layout item6 perpage=10 format=1 kind7=2\n")})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  const fs::path again = host_.write("again.txt", r.out);
  ASSERT_EQ(host({"sheet-file", "06253_00", "40", again.string()}).code, 0);
  EXPECT_TRUE(qortest::read_file(sheet_file(40)) == stored);
  // A table record of another length is refused.
  const fs::path bad = host_.write("bad.txt", "table7 00ff\n");
  r = host({"sheet-file", "06253_00", "41", bad.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("line 1: table7: a record is 180 bytes, this one 2"), std::string::npos) << r.err;
}

// --init files the sample's sheets from the template's texts, and keeps a
// sheet of that number that is stored already.
TEST_F(SheetsE2e, InitFilesTheSampleSheetsFromTheirTexts) {
  for (int n : {5, 6, 20}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(fs::exists(sheet_file(n)));
    const std::string shipped =
        qortest::read_file(host_.shipped() / "settings" / "sheets" / ("S" + std::to_string(n) + ".txt"));
    const auto r = host({"sheet-show", std::to_string(n)});
    ASSERT_EQ(r.code, 0);
    // The shown text is the shipped one but for the comments.
    std::string a, b;
    for (const auto* t : {&shipped, &r.out}) {
      std::istringstream in(*t);
      for (std::string l; std::getline(in, l);)
        if (l.rfind('#', 0) != 0) (t == &shipped ? a : b) += l + "\n";
    }
    EXPECT_EQ(a, b);
  }
  const fs::path mine = host_.write("mine.txt", "given 7#X\nroute name=1#R start=7#X end=8#Y last=1\nstation 8#Y\n");
  ASSERT_EQ(host({"sheet-file", "TRVIN", "5", mine.string()}).code, 0);
  const std::string kept = qortest::read_file(sheet_file(5));
  ASSERT_EQ(host({"--init"}).code, 0);
  EXPECT_TRUE(qortest::read_file(sheet_file(5)) == kept);
  // The template names every field of the form.
  const auto t = host({"sheet-template", "TRVIN"});
  ASSERT_EQ(t.code, 0);
  EXPECT_NE(t.out.find("# route name=NUMBER#NAME start=NUMBER#NAME start-ref=NUMBER#NAME start-dir=REAL"),
            std::string::npos)
      << t.out;
  EXPECT_NE(t.out.find("last: item 24,"), std::string::npos) << t.out;
  EXPECT_EQ(host({"sheet-show", "77"}).code, 3);
}

// A district of one's own for the coordinate-area computation sheets: the
// map sheets (added to the table, one replaced by its id) and a general
// work sheet naming one's lots, filed from text and shown back.
TEST_F(SheetsE2e, MapSheetsAndAWorkSheetOfOnesOwnAreFiledFromText) {
  const fs::path maps = host_.write("maps.txt", u8s(u8R"(form 図郭
sheet id=4 name=図郭22 paper-x=25 paper-y=35 scale=500 origin-x=1125 origin-y=1050 kind=2
sheet id=7 name="北 一" paper-x=50 paper-y=70 scale=1000 origin-x=2000 origin-y=3000 kind=2
)"));
  auto r = host({"sheet-file", u8s(u8"図郭"), maps.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("2 map sheets filed"), std::string::npos) << r.out;
  r = host({"sheet-show", u8s(u8"図郭")});
  ASSERT_EQ(r.code, 0) << r.err;
  // The shipped four and the new one, in the order of their ids.
  EXPECT_NE(r.out.find(u8s(u8"sheet id=3 name=図郭21 paper-x=25 paper-y=35 scale=500 origin-x=1125 origin-y=875 kind=2\n"
                           u8"sheet id=4 name=図郭22 paper-x=25 paper-y=35 scale=500 origin-x=1125 origin-y=1050 kind=2\n"
                           u8"sheet id=7 name=\"北 一\" paper-x=50 paper-y=70 scale=1000 origin-x=2000 origin-y=3000 kind=2\n")),
            std::string::npos)
      << r.out;
  const fs::path all = host_.write("all.txt", r.out);
  ASSERT_EQ(host({"sheet-file", u8s(u8"図郭"), all.string()}).code, 0);
  EXPECT_EQ(host({"sheet-show", u8s(u8"図郭")}).out, r.out);
  const fs::path bad = host_.write("bad.txt", "sheet id=8 name=x scale=500\n");
  r = host({"sheet-file", u8s(u8"図郭"), bad.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("line 1: sheet: field paper-x is missing (required)"), std::string::npos) << r.err;

  const fs::path work = host_.write("work.txt", u8s(u8R"(form M8861FOM
map-scale 1000
lot 11#５５－１
lot 12#５５－２
label-height 3
)"));
  ASSERT_EQ(host({"sheet-file", "M8861FOM", "21", work.string()}).code, 0);
  r = host({"sheet-show", "21"});
  EXPECT_NE(r.out.find(u8s(u8"map-scale 1000\nlot 11#５５－１\nlot 12#５５－２\nlabel-height 3\n")), std::string::npos)
      << r.out;
}

}  // namespace
