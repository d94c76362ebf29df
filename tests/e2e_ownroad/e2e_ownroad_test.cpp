// A road of one's own, as the README's "Your own data" takes it, on a fresh
// copy of the shipped workspace: the route B:\ROAD\KAWARA beside the
// sample's, its planned sections and road records filed from text, the
// field book (eight stations, one of them a plus station, 32 sights) typed
// through scripts/road-fieldbook.sh into XSLEVINP and its converter, the
// observation sheets, the cross-section drawing from an SXF file and the
// earthwork volume table; the host's reports of what a blank took and of
// the sets a drawing lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hwydat/sections.h"
#include "qcore/text.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRoute = "B:\\ROAD\\KAWARA";

struct Station {
  const char* name;
  double distance, centre;
};
const Station kStations[] = {{"NO.0", 0, 25.40},     {"NO.1", 20, 25.62},  {"NO.2", 40, 25.81},
                             {"NO.2+7.5", 47.5, 25.88}, {"NO.3", 60, 26.02},  {"NO.4", 80, 26.30},
                             {"NO.5", 100, 26.55},   {"NO.6", 120, 26.71}};
constexpr double kInstrument = 1.45;

std::string fixed(double v, int decimals = 3) {
  char b[32];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

// The field book as a person writes it (UTF-8): at each station the
// ground 7 m and 3.5 m to either side of the centre.
std::string field_book(const std::string& blank_station = "", std::vector<int> only = {}) {
  std::string t = reinterpret_cast<const char*>(u8"# 町道 川原線 横断水準手簿\nobserved 2026 12 20 曇り\n");
  int i = 0;
  for (const Station& s : kStations) {
    if (!only.empty() && std::find(only.begin(), only.end(), i) == only.end()) {
      ++i;
      continue;
    }
    t += std::string("station ") + s.name + " " + fixed(s.distance) + " " +
         (s.name == blank_station ? std::string("-") : fixed(s.centre)) + "\n";
    t += "setup S" + std::to_string(i) + " " + fixed(kInstrument) + "\n";
    const double rise[4] = {0.35 + 0.02 * i, -0.05, -0.07, -0.40 + 0.01 * i};
    const char* side[4] = {"L", "L", "R", "R"};
    const double off[4] = {7, 3.5, 3.5, 7};
    for (int k = 0; k < 4; ++k)
      t += std::string("sight ") + side[k] + " P" + std::to_string(k + 1) + " " + fixed(off[k]) + " " +
           fixed(s.centre + kInstrument - (s.centre + rise[k])) + "\n";
    ++i;
  }
  return t;
}

std::string sections_text() {
  std::string t = "# 3.5 m half widths, 2 per cent falling outwards, cut 1 : 1, fill 1 : 1.5\n";
  int i = 0;
  for (const Station& s : kStations) t += "section " + fixed(s.distance, 1) + " " + fixed(s.centre - 0.3 + 0.01 * i++, 2) + " 3.5 3.5 2 2 1 1.5\n";
  return t;
}

std::string records_text() {
  std::string t;
  for (const Station& s : kStations) t += "record " + fixed(s.distance, 1) + " 2\n";
  return t;
}

// The cross-section drawing as an SXF feature-comment file (code page
// 932): a drawing group "現況" and the distance a station, `leave_out`
// left out.
std::string xsect_sfc(double leave_out = -1) {
  std::string t =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SXF level2 feature_mode'),'2;1');\r\n"
      "FILE_NAME('kawara','2026-12-20T00:00:00',('own'),('own'),'SXF 3.0','own','');\r\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
  int id = 10;
  auto feature = [&](const std::string& f) { t += "/*SXF\r\n#" + std::to_string(id) + " = " + f + "\r\nSXF*/\r\n", id += 10; };
  feature("layer_feature('C-GRD','1')");
  feature("pre_defined_colour_feature('green')");
  feature("pre_defined_font_feature('continuous')");
  feature("width_feature('0.25')");
  std::vector<std::string> groups;
  int row = 0;
  for (const Station& s : kStations) {
    const double y = 20 + 30 * row++;
    if (std::fabs(s.distance - leave_out) < 0.0005) continue;
    feature("polyline_feature('1','1','1','1','3',(100.0,200.0,300.0),(" + fixed(y, 1) + "," + fixed(y + 5, 1) + "," +
            fixed(y, 1) + "))");
    char name[32];
    std::snprintf(name, sizeof name, "現況%7.3f", s.distance);
    feature(std::string("sfig_org_feature('") + name + "','3')");
    groups.push_back(name);
  }
  for (const std::string& g : groups) feature("sfig_locate_feature('0','" + g + "','0.0000','0.0000','0.0','1.0','1.0')");
  feature("drawing_sheet_feature('横断図','3','1','0','0')");
  return t + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// EARTHVOL through every station as a surveyor goes: the station, its
// section distance, the computation confirmed, stored at once.
std::string earthvol_script() {
  std::string t;
  double last = 0;
  for (const Station& s : kStations) {
    t += "type " + fixed(s.distance) + "\ntype " + fixed(s.distance - last) + "\nclick 2 21\nkey 5\nkey 5\n";
    last = s.distance;
  }
  return t + "key 7\n";
}

class OwnRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ws_.init(ws_.shipped()).code, 0);
    sample_plan_ = qortest::read_file(b() / "ROAD" / "ROUTE1" / "KEIKAKU.DAT");
  }
  fs::path b() const { return ws_.root() / "drives" / "B"; }
  qortest::Run host(const std::vector<std::string>& args, const qortest::Env& env = {}) {
    return ws_.host(args, env);
  }
  // The route of its own made current, its design filed, the field book
  // typed in.
  qortest::Run file_and_type(const std::string& book) {
    EXPECT_EQ(host({"road-route", kRoute}).code, 0);
    EXPECT_EQ(host({"road-file", kRoute, "sections", ws_.write("sections.txt", sections_text()).string()}).code, 0);
    EXPECT_EQ(host({"road-file", kRoute, "records", ws_.write("records.txt", records_text()).string()}).code, 0);
    const fs::path fbk = ws_.write("KAWARA.FBK", book), script = ws_.dir() / "xslevinp.txt";
    const auto made = ws_.run({"bash", "-c",
                               "\"$0\" \"$1\" > \"$2\"", std::string(std::getenv("QOR_SOURCE")) + "/scripts/road-fieldbook.sh",
                               fbk.string(), script.string()});
    EXPECT_EQ(made.code, 0);
    return host({"--drawing", "B:\\DATA\\KAWARA.DRW", "run", "XSLEVINP", "--timeout", "20000"},
                {{"QOR_CONSOLE_SCRIPT", script.string()}});
  }
  qortest::HostWorkspace ws_;
  std::string sample_plan_;
};

TEST_F(OwnRoad, FiledTypedSheetedAndItsVolumesBesideTheSample) {
  auto typed = file_and_type(field_book());
  ASSERT_NE(typed.out.find("task ended with code 0"), std::string::npos) << typed.out;
  EXPECT_EQ(typed.out.find("field book:"), std::string::npos) << typed.out;  // nothing taken by default
  // XSLEVCNV took every station's ground line into the route of its own;
  // the sample's route is as it was shipped.
  ASSERT_TRUE(ws_.open());
  const std::vector<double> ground = hwydat::ground_stations();
  ASSERT_EQ(ground.size(), std::size(kStations));
  EXPECT_NEAR(ground[3], 47.5, 1e-6);
  const std::vector<hwydat::GroundPoint> plus = hwydat::ground_line(47.5);
  ASSERT_EQ(plus.size(), 5u);
  EXPECT_NEAR(plus[0].offset, -7, 1e-4);
  EXPECT_NEAR(plus[0].height, 25.88 + 0.35 + 0.06, 0.0011);
  EXPECT_NEAR(plus[2].height, 25.88, 0.0011);
  EXPECT_EQ(qortest::read_file(b() / "ROAD" / "ROUTE1" / "KEIKAKU.DAT"), sample_plan_);
  EXPECT_FALSE(fs::exists(b() / "ROAD" / "ROUTE1" / "POINT.FIG"));

  // The observation sheets, one a section.
  auto sheets = host({"--drawing", "B:\\DATA\\KAWARA.DRW", "run", "XSOBSSHT", "year=2026", "month=12", "day=20", "from=0",
                      "to=120", "form=XSOBS", "copies=1", "output=2"});
  ASSERT_NE(sheets.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << sheets.out;
  const std::string fourth = qortest::read_file(ws_.root() / "output" / "XSOBS-0004.txt");
  EXPECT_NE(fourth.find("field 5 NO.2+7.5"), std::string::npos) << fourth;
  EXPECT_NE(fourth.find("  25 26.290\n"), std::string::npos) << fourth;  // 7 m to the left
  EXPECT_TRUE(fs::exists(ws_.root() / "output" / "XSOBS-0008.txt"));

  // The cross-section drawing in, the volume table of the eight stations.
  qortest::write_file(b() / "DATA" / "KAWARAX.SFC", xsect_sfc());
  ASSERT_EQ(ws_.run({ws_.bin() + "/SXFIMPRT", "B:\\DATA\\KAWARAX.SFC", "B:\\DATA\\KAWARAX.DRW", "-lB:\\DATA\\KX.LOG", "-NT"},
                    {{"QOR_WORKSPACE", ws_.root().string()}})
                .code,
            0);
  auto volumes = host({"--drawing", "B:\\DATA\\KAWARAX.DRW", "run", "EARTHVOL", "--timeout", "20000"},
                      {{"QOR_CONSOLE_SCRIPT", ws_.write("earthvol.txt", earthvol_script()).string()}});
  ASSERT_NE(volumes.out.find("task ended with code 0"), std::string::npos) << volumes.out;
  EXPECT_EQ(volumes.out.find("earthwork volumes:"), std::string::npos) << volumes.out;
  const std::string calc = qortest::read_file(ws_.root() / "run" / "EVOLCALC.LOG");
  int computed = 0;
  for (size_t at = 0; (at = calc.find("\nstation ", at)) != std::string::npos; ++at) ++computed;
  EXPECT_EQ(computed, 8) << calc;
  // Each row's volumes by average end areas of its own and the previous
  // row's areas, over its section distance.
  std::istringstream table(qor::cp932_to_utf8(qortest::read_file(ws_.root() / "run" / "EVOLSUB1.TXT")));
  std::vector<std::vector<double>> rows;
  for (std::string line; std::getline(table, line);) {
    if (line.rfind("NO.", 0) != 0) continue;
    std::istringstream in(line);
    std::string name;
    std::vector<double> v(8);
    in >> name;
    for (double& x : v) in >> x;
    rows.push_back(v);
  }
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_NEAR(rows[3][0], 47.5, 1e-9);
  // (The areas are printed to the millimetre, the volumes computed from
  // the areas as computed.)
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_GT(rows[i][2], 0.5) << i;  // cut at every station
    EXPECT_NEAR(rows[i][4], (rows[i - 1][2] + rows[i][2]) / 2 * rows[i][1], 0.0005 * rows[i][1] + 0.001) << i;
    EXPECT_NEAR(rows[i][6], rows[i - 1][6] + rows[i][4], 0.0015) << i;
  }
}

// A blank centre height, instrument height and reading, a sight at the
// centre and a name too long: stored as the program stores them, and told after the run.
TEST_F(OwnRoad, WhatABlankTookAndACentreSightAreToldAfterTheInput) {
  // NO.1, NO.3, NO.4 and NO.5 only.
  std::string book = field_book("NO.3", {1, 4, 5, 6});
  auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = book.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    book.replace(at, from.size(), to);
  };
  replace("sight L P2 3.500 1.500\nsight R P3 3.500 1.520\nsight R P4 7.000 1.840",
          "sight L P2 3.500 -\nsight R P3 3.500 1.520\nsight R P4 7.000 1.840");  // NO.1
  replace("setup S5 1.450\n", "setup S5 -\nsight R C 0.000 1.400\n");
  replace("station NO.5 ", "station NO.5-KAWARA-BRIDGE-END ");
  auto typed = file_and_type(book);
  ASSERT_NE(typed.out.find("task ended with code 0"), std::string::npos) << typed.out;
  const char* want[] = {
      "field book: values taken by default or standing for the centre (as stored):\n",
      "  station NO.1 (20.000 m) row 3 (P2): no reading (taken as 0)\n",
      "  station NO.3 (60.000 m): no centre height (taken as 0): the section is levelled from 0 m\n",
      "  station NO.4 (80.000 m) row 1 (S5): no instrument height (taken as 0)\n",
      "  station NO.4 (80.000 m) row 2 (C): a sight at distance 0: it stands for the centre in the ground line, in "
      "place of the levelled centre\n",
      "  station NO.5-KAWARA-BRID (100.000 m): the name fills the 16 characters a station name keeps; a longer one "
      "was cut to them\n"};
  size_t at = 0;
  for (const char* w : want) {
    const size_t found = typed.out.find(w, at);
    EXPECT_NE(found, std::string::npos) << w << typed.out;
    if (found != std::string::npos) at = found;
  }
  // Nothing else: the typed values of the other rows are told nowhere.
  size_t notes = 0;
  for (size_t p = 0; (p = typed.out.find("\n  station ", p)) != std::string::npos; ++p) ++notes;
  EXPECT_EQ(notes, 5u) << typed.out;

  // A drawing without the set of NO.3: EARTHVOL's answer for it and the
  // set it looked for.
  qortest::write_file(b() / "DATA" / "KAWARAX.SFC", xsect_sfc(60));
  ASSERT_EQ(ws_.run({ws_.bin() + "/SXFIMPRT", "B:\\DATA\\KAWARAX.SFC", "B:\\DATA\\KAWARAX.DRW", "-lB:\\DATA\\KX.LOG", "-NT"},
                    {{"QOR_WORKSPACE", ws_.root().string()}})
                .code,
            0);
  const fs::path record = ws_.dir() / "earthvol.rec";
  auto volumes = host({"--drawing", "B:\\DATA\\KAWARAX.DRW", "run", "EARTHVOL", "--timeout", "20000"},
                      {{"QOR_CONSOLE_SCRIPT", ws_.write("earthvol.txt", "type 60\nkey 5\nkey 7\n").string()},
                       {"QOR_CONSOLE_RECORD", record.string()}});
  EXPECT_NE(qortest::read_file(record).find(reinterpret_cast<const char*>(u8"横断図を作図してください。")),
            std::string::npos);
  EXPECT_NE(volumes.out.find("earthwork volumes: the drawing B:\\DATA\\KAWARAX.DRW has no cross-section set of 1 "
                             "station of the route;"),
            std::string::npos)
      << volumes.out;
  EXPECT_NE(volumes.out.find(reinterpret_cast<const char*>(u8"\n  60.000 m: no set \"現況 60.000\"\n")), std::string::npos)
      << volumes.out;
}

}  // namespace
