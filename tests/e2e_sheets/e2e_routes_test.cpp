// Route sheets of one's own on a fresh workspace, as the README has a
// surveyor bring them: a radial survey (a station, its backsight and ten
// radiated points) and a connecting traverse, the points from a SIMA file,
// the observations typed into FBDBEDIT, the route sheets written as text
// with their header and rows by column name and filed with `sheet-file`,
// picked with --input-sheets and computed by RADTRAVF and TRAVBOOK; the
// books' figures held against the observations; the stored sheets shown
// and filed again to the same bytes; wrong rows refused with their line.
// The cadastral lists' input sheets filed the same way, and what the lists
// lack on a fresh workspace (the land register's data) told by the host.
#include <gtest/gtest.h>

#include <charconv>
#include <regex>
#include <tuple>
#include <sstream>

#include "own_survey.h"

namespace {

using namespace ownsurvey;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class RoutesE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init(host_.shipped());
    ASSERT_EQ(init.code, 0) << init.out;
  }
  qortest::Run host(const std::vector<std::string>& args) { return host_run(host_, args); }
  fs::path sheet_file(int n) const {
    return host_.root() / "settings" / "shtdbmgr" / ("S" + std::to_string(n) + ".SHT");
  }
  // The list sheet the host's report names after a run, printed.
  std::string printed_list(const std::string& out) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("list: sheet ([0-9]+) item 2"))) return {};
    return host({"print", m[1].str(), "2"}).out;
  }
  // Shown, filed again and shown: the same bytes and the same text; the
  // rows by their columns, none as bytes.
  void refiles_unchanged(const std::string& form, int n, const std::string& row_line) {
    SCOPED_TRACE(n);
    const std::string before = qortest::read_file(sheet_file(n));
    const auto shown = host({"sheet-show", std::to_string(n)});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find(row_line), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("\ntable"), std::string::npos) << shown.out;
    const fs::path again = host_.write("again.txt", shown.out);
    const auto refiled = host({"sheet-file", form, std::to_string(n), again.string()});
    ASSERT_EQ(refiled.code, 0) << refiled.err;
    EXPECT_TRUE(qortest::read_file(sheet_file(n)) == before);
    EXPECT_EQ(host({"sheet-show", std::to_string(n)}).out, shown.out);
  }

  qortest::HostWorkspace host_;
};

// The rows of a book that end with a point's number and name: its X and Y
// the two values before that name.
std::map<std::string, std::pair<double, double>> book_points(const std::string& book) {
  std::map<std::string, std::pair<double, double>> out;
  std::istringstream in(book);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::vector<std::string> t;
    for (std::string w; f >> w;) t.push_back(w);
    if (t.size() < 4) continue;
    char* end = nullptr;
    const double x = std::strtod(t[t.size() - 3].c_str(), &end);
    if (*end != '\0') continue;
    const double y = std::strtod(t[t.size() - 2].c_str(), &end);
    if (*end != '\0' || x < 1000) continue;
    out[t.back()] = {x, y};
  }
  return out;
}

TEST_F(RoutesE2e, AnOwnRadialSurveyIsComputedIntoItsBook) {
  // Station K, its backsight B due north, ten points radiated from K.
  std::vector<Point> pts = {{2001, "K", 5000, 5000}, {2002, "B", 5150, 5000}};
  std::vector<Obs> obs;
  std::vector<std::string> names;
  names.reserve(10);  // the points keep pointers to the names
  for (int i = 1; i <= 10; ++i) {
    const long seconds = long(i * 33 % 360) * 3600 + (i * 7 % 60) * 60 + i * 11 % 60;
    const double angle = double(seconds) * kSecond;
    const double distance = std::round((40 + 9.137 * i) * 1000) / 1000;
    names.push_back("P" + std::to_string(i));
    pts.push_back({2100 + i, names.back().c_str(), 5000 + distance * std::cos(angle), 5000 + distance * std::sin(angle)});
    obs.push_back({2001, 2002, 2100 + i, angle, distance});
  }
  load_points(host_, pts, "RAD.SIM", "B:\\DATA\\RAD.DRW");
  if (HasFatalFailure()) return;
  type_observations(host_, obs, "B:\\DATA\\RAD.DRW");
  if (HasFatalFailure()) return;

  std::string text = u8s(u8"# A radial survey of my own\nform 08646_00\nhead route=1#放射一 station=2001#K backsight=2002#B mode=1\n"
                         u8"row station=2001#K point=2002#B survey=2001#K\n");
  for (int i = 1; i <= 10; ++i) {
    const std::string p = std::to_string(2100 + i) + "#P" + std::to_string(i);
    text += "row point=" + p + " survey=" + p + "\n";
  }
  const fs::path file = host_.write("radial.txt", text);
  auto r = host({"sheet-file", "08646_00", "51", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The template names the columns the rows take.
  const auto t = host({"sheet-template", "08646_00"});
  EXPECT_NE(t.out.find("#       point=NUMBER#NAME: the sighted point (row 1: the backsight point) (required)"),
            std::string::npos)
      << t.out;

  r = host({"--drawing", "B:\\DATA\\RAD.DRW", "run", "RADTRAVF", "tag=RADTRAVF", "kind=7", "form=43",
            "--input-sheets", "51", "--timeout", "20000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string book = printed_list(r.out);
  ASSERT_FALSE(book.empty()) << r.out;
  const auto printed = book_points(book);
  // By hand: P1 at 33-07-11 and 49.137 m, P10 at 330-10-50 and 131.370 m.
  ASSERT_TRUE(printed.count("P1") && printed.count("P10")) << book;
  EXPECT_EQ(printed.at("P1"), std::make_pair(5041.154, 5026.848)) << book;
  EXPECT_EQ(printed.at("P10"), std::make_pair(5113.976, 4934.674)) << book;
  EXPECT_NE(book.find("33-07-11"), std::string::npos) << book;
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(printed.count(names[i])) << book;
    EXPECT_NEAR(printed.at(names[i]).first, pts[i + 2].x, 0.0006);
    EXPECT_NEAR(printed.at(names[i]).second, pts[i + 2].y, 0.0006);
  }
  // The results the run wrote into the rows are shown by their columns.
  refiles_unchanged("08646_00", 51, " point=2101#P1 ");
  // RADTRAVS: the calculation sheet in the input sheet's layout, shown by
  // the same columns.
  r = host({"--drawing", "B:\\DATA\\RAD.DRW", "run", "RADTRAVS", "tag=RADTRAVS", "kind=7", "form=42",
            "--input-sheets", "51", "--timeout", "20000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // The host names the new calculation sheet.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("sheet: sheet ([0-9]+) \\(form 08646_02, 12 table records, new\\)"
                                                     ": qorhost --workspace .* sheet-show ([0-9]+)")))
      << r.out;
  EXPECT_EQ(m[1].str(), m[2].str());
  const std::string calc = host({"sheet-show", m[1].str()}).out;
  EXPECT_NE(calc.find("\nform 08646_02\n"), std::string::npos) << calc;
  EXPECT_NE(calc.find(" point=2110#P10 "), std::string::npos) << calc;
  EXPECT_NE(calc.find(" x=5113.976 y=4934.674 "), std::string::npos) << calc;
  const auto shown = host({"sheet-show", "51"});
  EXPECT_NE(shown.out.find(" x=5041.154 y=5026.848 "), std::string::npos) << shown.out;
}

TEST_F(RoutesE2e, AnOwnTraverseIsComputedIntoItsBook) {
  // A connecting traverse from A (oriented on RA) through S1 to S3 to E
  // (oriented on RE); 6" too much at S2 and 4 mm too long from S1 to S2.
  const std::vector<Point> pts = {{3001, "A", 3000, 3000},  {3002, "RA", 3200, 2800}, {3101, "S1", 3050, 3120},
                                  {3102, "S2", 3010, 3260}, {3103, "S3", 3090, 3390}, {3005, "E", 3040, 3520},
                                  {3006, "RE", 2850, 3600}};
  auto at = [&](int n) {
    for (const Point& p : pts)
      if (p.number == n) return p;
    return Point{};
  };
  const int route[] = {3002, 3001, 3101, 3102, 3103, 3005, 3006};
  std::vector<Obs> obs;
  for (size_t i = 1; i + 1 < std::size(route); ++i) {
    const Point b = at(route[i - 1]), a = at(route[i]), f = at(route[i + 1]);
    double angle = norm(direction(a.x, a.y, f.x, f.y) - direction(a.x, a.y, b.x, b.y));
    double distance = std::hypot(f.x - a.x, f.y - a.y);
    if (route[i] == 3102) angle += 6 * kSecond;
    if (route[i] == 3101) distance += 0.004;
    obs.push_back({a.number, b.number, f.number, std::round(angle / kSecond) * kSecond,
                   std::round(distance * 1000) / 1000});
  }
  load_points(host_, pts, "TRV.SIM", "B:\\DATA\\TRV.DRW");
  if (HasFatalFailure()) return;
  type_observations(host_, obs, "B:\\DATA\\TRV.DRW");
  if (HasFatalFailure()) return;

  const fs::path file = host_.write("traverse.txt", u8s(u8R"(# A traverse of my own
form 08833_IN
head route=2#多角一 start=3001#A start-ref=3002#RA end=3005#E end-ref=3006#RE start-mode=1 end-mode=1
row station=3002#RA forward=3001#A third=3001#A
row station=3001#A forward=3101#S1 third=3101#S1
row station=3101#S1 forward=3102#S2 third=3102#S2
row station=3102#S2 forward=3103#S3 third=3103#S3
row station=3103#S3 forward=3005#E third=3005#E
row station=3005#E forward=3006#RE
)"));
  auto r = host({"sheet-file", "08833_IN", "61", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  r = host({"--drawing", "B:\\DATA\\TRV.DRW", "run", "TRAVBOOK", "tag=TRAVBOOK", "kind=7", "form=44",
            "--input-sheets", "61", "--timeout", "20000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string book = printed_list(r.out);
  ASSERT_FALSE(book.empty()) << r.out;
  EXPECT_NE(book.find(u8s(u8"多角一")), std::string::npos) << book;
  // The misclosure is the 6" put in; the end is held on E.
  std::istringstream in(book);
  bool misclosure = false;
  for (std::string line; std::getline(in, line);)
    if (line.find(u8s(u8"角の閉合差")) != std::string::npos) misclosure = line.find("0-00-06") != std::string::npos;
  EXPECT_TRUE(misclosure) << book;
  const auto printed = book_points(book);
  for (int n : {3101, 3102, 3103, 3005}) {
    const Point p = at(n);
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(printed.count(p.name)) << book;
    EXPECT_NEAR(printed.at(p.name).first, p.x, 0.006);
    EXPECT_NEAR(printed.at(p.name).second, p.y, 0.006);
  }
  EXPECT_EQ(printed.at("E"), std::make_pair(3040.0, 3520.0));
  refiles_unchanged("08833_IN", 61, " station=3101#S1 forward-text=");
  // TRAVTSK2's stake result table of the computed route, on the shipped
  // form: a row a station after the start, shown by its columns.
  r = host({"--drawing", "B:\\DATA\\TRV.DRW", "run", "TRAVTSK2", "tag=TRAVTSK2", "kind=7", "form=53",
            "--input-sheets", "61", "--timeout", "20000"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  size_t tables = 0;
  for (const auto& e : fs::directory_iterator(host_.root() / "settings" / "shtdbmgr")) {
    const std::string n = e.path().stem().string();
    const auto shown = host({"sheet-show", n.substr(1)});
    if (shown.out.find("\nform 08833_02\n") == std::string::npos) continue;
    ++tables;
    EXPECT_NE(shown.out.find("\nrow point-text=\"S1              \" x=3050 y=3120 distance=145.602 "), std::string::npos)
        << shown.out;
    EXPECT_EQ(shown.out.find("\ntable"), std::string::npos) << shown.out;
  }
  EXPECT_EQ(tables, 1u);
}

// A direction set of one's own for the angle-observation field book: the
// instrument point's head and four sightings (backsight and one target in
// both faces), in radians as the sheet keeps them; the book's reduced
// angle, mean values and plane distance.
TEST_F(RoutesE2e, AnOwnDirectionSetGivesItsFieldBook) {
  auto real = [](double v) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
  };
  const double p1 = double(33 * 3600 + 7 * 60 + 11) * kSecond, half = kPi / 2;
  std::string text = u8s(u8"form 06202_IN\nhead instrument=2001#K backsight=2002#B elevation=10 instrument-height=1.5 "
                         u8"scale=1 observer=山田 year=26 month=12 day=30 first1=1 first2=3 count=4\n");
  const std::tuple<int, const char*, double, double, double> sights[] = {
      {0, "2002#B", 0, half, 150}, {0, "2101#P1", p1, half, 49.137},
      {1, "2101#P1", p1 + kPi, 3 * half, 49.137}, {1, "2002#B", kPi, 3 * half, 150}};
  for (const auto& [column, target, h, v, d] : sights)
    text += "sighting column=" + std::to_string(column) + " target=" + target + " horizontal=" + real(h) +
            " vertical=" + real(v) + " distance1=" + real(d) + " distance2=" + real(d) + " target-height=1.5\n";
  const fs::path file = host_.write("set.txt", text);
  ASSERT_EQ(host({"sheet-file", "06202_IN", "91", file.string()}).code, 0);
  const auto r = host({"run", "ANGOBSB1", "tag=ANGOBSB1", "kind=7", "form=49", "--input-sheets", "91"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string book = printed_list(r.out);
  ASSERT_FALSE(book.empty()) << r.out;
  // The target's face-left reading reduced by the backsight's: 33-07-11
  // in both faces; its mean, and its plane distance of the level sight.
  for (const char* line : {"  0 00 00     0 00 00    90 00 00", " 33 07 11    33 07 11    90 00 00",
                           "213 07 11    33 07 11   270 00 00", "33 07 11    90 00 00     49.137   1.500",
                           "49.137     0 00 00   0.000     0.000     0.000    49.137"})
    EXPECT_NE(book.find(line), std::string::npos) << line << "\n" << book;
  refiles_unchanged("06202_IN", 91, "sighting column=1 target=2101#P1 ");
}

TEST_F(RoutesE2e, WrongRowsAreRefusedWithTheirLine) {
  // Nothing picked: the host names what picks the program's sheets.
  const auto none = host({"run", "RADTRAVF", "tag=RADTRAVF", "kind=7", "form=43"});
  EXPECT_NE(none.out.find("nothing selected: selection buffer 7 is empty, so RADTRAVF had nothing to work on "
                          "(--input-sheets NUMBER,... fills it with stored sheets of the form 08646_00)"),
            std::string::npos)
      << none.out;
  const std::string head = "head route=1#R start=1#A end=2#B\n";
  struct Case {
    const char* what;
    std::string form, text, message;
  };
  const Case cases[] = {
      {"unknown column", "08833_IN", head + "row station=1#A forwrd=2#B\n", "line 2: row has no column forwrd"},
      {"missing required column", "08833_IN", head + "row station=1#A\n",
       "line 2: row: column forward is missing (required)"},
      {"value does not fit", "08833_IN", head + "row station=1#A forward=2#B correction=200\n",
       "line 2: row correction: 200 does not fit (-128 to 127)"},
      {"text too long", "08646_00", "head route=1#R station=1#K\nrow point=2#B check=1234567\n",
       "line 2: row check: '1234567' is 7 bytes, more than 6"},
      {"not a number", "08646_00", "head route=1#R station=1#K\nrow point=2#B x=1,5\n",
       "line 2: row x: '1,5' is not a number"},
      {"hex of another width", "08833_IN", head + "row station=1#A forward=2#B bytes266=00ff\n",
       "line 2: row bytes266: '00ff' is 2 bytes, the column holds 16"},
      {"record number", "08833_IN", head + "row[3] station=1#A forward=2#B\n", "line 2: row[3]: a table's records"},
      {"no head", "08646_00", "row point=2#B\n", "line 1 (the end): no head line (required"},
      {"a record as bytes of another length", "08646_00", "head route=1#R station=1#K\ntable26 00ff\n",
       "line 2: table26: a record is 289 bytes, this one 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path f = host_.write("bad.txt", c.text);
    const auto r = host({"sheet-file", c.form, "71", f.string()});
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.err.find(f.string() + ": " + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(sheet_file(71)));
  }
  // A row given as bytes is still taken, and shown by its columns.
  std::string bytes(289 * 2, '0');
  bytes.replace(76 * 2, 16, "0820202020203223");
  bytes.replace(84 * 2, 2, "42");  // the sighted point "     2#B"
  const fs::path f = host_.write("hex.txt", "head route=1#R station=1#K\ntable26 " + bytes + "\n");
  ASSERT_EQ(host({"sheet-file", "08646_00", "72", f.string()}).code, 0);
  EXPECT_NE(host({"sheet-show", "72"}).out.find("\nrow point=2#B\n"), std::string::npos);

  // What --input-sheets refuses before the task starts.
  const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
      {{"run", "RADTRAVF", "--input-sheets", "99"}, "there is no stored sheet 99"},
      {{"run", "TRAVBOOK", "--input-sheets", "72"}, "sheet 72 is on the form 08646_00; TRAVBOOK reads sheets of the form 08833_IN"},
      {{"run", "CASHFIG1", "--input-sheets", "72"}, "CASHFIG1 reads no input sheets picked so"},
  };
  for (const auto& [args, message] : lines) {
    SCOPED_TRACE(message);
    const auto r = host(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
}

// Every column of the forms' tables and items filed and shown back as written (a
// column left out, or zero, is not shown); two records of a table in the
// order of their lines.
TEST_F(RoutesE2e, EachFormsColumnsAreShownAsFiled) {
  const std::pair<const char*, std::string> texts[] = {
      {"08642_00",
       "head instrument=1#K backsight=2#B byte83=1 elevation=12.5 instrument-height=1.45 scale=0.9999 "
       "conditions=\"fine, calm\" observer=Y year=26 month=1 day=2 start-hour=9 end-minute=30 weather=a/b "
       "temperature=-3.5 pressure=760 first1=1 first2=2 count=2\n"
       "sighting target=2#B horizontal=0.1 vertical=1.5 distance1=10.25 target-height=1.5 kind=9\n"
       "sighting column=1 target=2#B horizontal=3.2 kind=3\n"},
      {"08833_IN",
       "head route=9#R start=1#A end=2#B field23=00000000000001 pages=2 precision=-7 bytes510=" + std::string(43, '0') +
           "1 end-mode=2\nhead\nrow station=1#A forward=2#B correction=-128 correction-x=127 bytes266=" +
           std::string(31, '0') + "1\n"},
      {"08664_00", "head bytes0=0102030405060708 year=-1\ndistrict kind=3 code=-2147483648\n"},
      {"08651_00", "instrument 1#K\nbacksight 2#B\nclass 2\ninstrument-height 1.5\nstart-hour 99\npressure 1013\n"
                   "sighting point=2#B horizontal=0 distance=30.5 kind=3\nsighting point=11#P horizontal=1.25 kind=-1\n"},
  };
  for (const auto& [form, text] : texts) {
    SCOPED_TRACE(form);
    const fs::path f = host_.write("cols.txt", "form " + std::string(form) + "\n" + text);
    const auto filed = host({"sheet-file", form, "73", f.string()});
    ASSERT_EQ(filed.code, 0) << filed.err;
    const auto shown = host({"sheet-show", "73"});
    EXPECT_NE(shown.out.find("form " + std::string(form) + "\n" + text), std::string::npos) << shown.out;
  }
}

// The accuracy-control tables and the district parcel list on a fresh
// workspace: their input sheets filed from text and shown back the same,
// and the land-register data that nothing there makes named with the
// program that makes it, the answer staying "done".
TEST_F(RoutesE2e, CadastralListsSayWhichLandRegisterDataIsMissing) {
  struct Case {
    const char* program;
    const char* form;
    int sheet, list_form;
    std::string text;
  };
  const Case cases[] = {
      {"LAREAACC", "08664_00", 81, 46,
       u8s(u8"form 08664_00\nhead year=2026 month=12 day=30 writer=山田 checker=佐藤\ndistrict code=13\n")},
      {"LNDRDJS1", "08664_00", 82, 47, "form 08664_00\nhead year=9999 month=99 day=99\ndistrict code=13\ndistrict code=14\n"},
      {"DISTTOTL", "M8662FOM", 83, 48,
       u8s(u8"form M8662FOM\nclass 2\nhead3 第1号\ndistrict code=13001 name=本町\ndistrict code=13002 name=元町\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const fs::path file = host_.write("list.txt", c.text);
    ASSERT_EQ(host({"sheet-file", c.form, std::to_string(c.sheet), file.string()}).code, 0);
    const auto shown = host({"sheet-show", std::to_string(c.sheet)});
    EXPECT_NE(shown.out.find(c.text), std::string::npos) << shown.out;
    const auto r = host({"run", c.program, "tag=" + std::string(c.program), "kind=7",
                         "form=" + std::to_string(c.list_form), "--input-sheets", std::to_string(c.sheet)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("result 0: done"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(u8s(u8"no input: B:\\画地面積.DBF, the parcels' area records, ")),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("so " + std::string(c.program) +
                         " has nothing to list (CASHBK1N or CASHBK2N writes them when it computes the lots' areas)"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(u8s(u8"no input: C:\\画地情報.DBZ, the land register's parcel information")), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(u8s(u8"no input: C:\\地区.DBC, the land register's district table")), std::string::npos)
        << r.out;
  }
  // An area table of no record is told as such.
  qortest::write_file(host_.root() / "drives" / "B" / u8s(u8"画地面積.DBF"), std::string(32, '\0'));
  const auto r = host({"run", "LAREAACC", "tag=LAREAACC", "kind=7", "form=46", "--input-sheets", "81"});
  EXPECT_NE(r.out.find(u8s(u8"no input: B:\\画地面積.DBF, the parcels' area records, holds no record, so LAREAACC")),
            std::string::npos)
      << r.out;
}

}  // namespace
