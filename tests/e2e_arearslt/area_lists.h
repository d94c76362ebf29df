// The list programs under qorhost: a run by name on the two picked
// parcels, the stored list of the output form as UTF-8 lines, the areas of
// 面積ＤＢ read back with python3-dbfread.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "arearslt_fixture.h"
#include "jkn_srv/jkn_srv.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"

namespace arearslt_e2e {

namespace fs = std::filesystem;

class AreaLists : public AreaResults {
 protected:
  // Runs the program by name with the parcels of the operation records
  // `picked` (by default the triangle and the 24-gon) picked in buffer
  // `kind`; with none, the buffer as the workspace holds it.
  qortest::Run run(const std::string& program, int kind, int form,
                   const std::vector<size_t>& picked = {0, 1}, const qortest::Env& env = {}) {
    const auto msgs = host.write(program + std::to_string(form) + ".msg",
                                 "text8 " + program + "\ni8 " + std::to_string(kind) + "\ni32 " +
                                     std::to_string(form) + "\n");
    std::vector<std::string> args = {"run", program, "--send", msgs.string(), "--recv", "1",
                                     "--timeout", "60000"};
    if (!picked.empty()) {
      std::string selection = std::to_string(kind) + ":";
      for (size_t i = 0; i < picked.size(); ++i)
        selection += (i ? "," : "") + std::to_string(ops[picked[i]]);
      args.insert(args.end(), {"--select", selection});
    }
    return host.host(args, env, 120000);
  }
  // Selection buffer 2 as the drawing fills it: the entity id at offset 1
  // of each 32-byte item.
  static void pick_entities(const std::vector<int32_t>& ids) {
    std::vector<std::string> items;
    for (int32_t id : ids) {
      std::string item(32, '\0');
      std::memcpy(item.data() + 1, &id, 4);
      items.push_back(item);
    }
    oplogsrv::set_selection(2, items);
  }
  // Value bytes of calculation-condition page 3 by value offset, the
  // others as a new site has them (item 3, the angle digits, at offset 7;
  // item 11, the double-area digits, at 23).
  static void conditions(const std::vector<std::pair<int, int8_t>>& values) {
    JKN_PAGE page = jkn_srv::default_page(3);
    for (const auto& [offset, v] : values) page.value[offset - 1] = v;
    jkn_srv::put_page(3, jkn_srv::current_sub_page(3), page);
  }
  static void angle_digits(int8_t digits) { conditions({{7, digits}}); }
  // The stored list of the output form (item 2) as UTF-8 lines without
  // trailing blanks, and its title line count.
  static std::string list_of(const std::string& form) {
    const fs::path dir = shtdbmgr::sheet_file(1).parent_path();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "(no sheets)";
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string f = e.path().filename().string();
      if (f.size() < 6 || f[0] != 'S') continue;
      const auto s = shtdbmgr::load_sheet(std::atoi(f.c_str() + 1));
      if (!s || qor::upper_sjis(s->form) != form || s->items.size() < 2) continue;
      std::string text;
      for (const auto& rec : s->items[1].records) {
        std::string line = rec.data.empty() ? "" : rec.data.substr(1, uint8_t(rec.data[0]));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += qor::cp932_to_utf8(line) + "\n";
      }
      return text;
    }
    return "(no list)";
  }
  // The parcel number and 座面積 of one record line of the dump.
  static std::pair<std::string, double> record_area(const std::string& line) {
    const size_t a = line.find('|');
    if (a == std::string::npos) return {line, 0};
    return {line.substr(0, a), std::atof(line.c_str() + a + 1)};
  }
  // The title (user name) of the first registered sheet whose title
  // starts with `prefix`.
  static std::string title_of(const std::string& prefix) {
    for (int32_t n = 1; n <= 20; ++n) {
      const flsvc::Sheet s = flsvc::get_sheet(n);
      if (s.user_name.rfind(prefix, 0) == 0) return s.user_name;
    }
    return "(no title)";
  }
  static std::string golden(const char* name) {
    return std::string(E2E_AREARSLT_GOLDEN) + "/" + name;
  }
  // The area table holds the computed areas of the two parcels
  // (python3-dbfread): the triangle 54 m², the 24-gon of radius 50 its
  // shoelace area.
  void expect_stored_areas() {
    const fs::path table = qor::host_path("B:\\DATA\\SHEET").path / u8"面積ＤＢ.DBF";
    ASSERT_TRUE(fs::exists(table));
    const auto dump = qortest::dbf_dump({table}, host.dir() / "dbf.txt");
    if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
    // The shoelace sum of the 24-gon's coordinates at the 3 digits they are
    // computed with; the stored area has 2.
    const auto pts = arearslt_e2e::polygon(24);
    double gon = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto r = [](double v) { return std::round(v * 1000) / 1000; };
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      gon += r(a.x) * r(b.y) - r(b.x) * r(a.y);
    }
    gon = std::fabs(gon) / 2;
    std::istringstream lines(*dump);
    std::string line;
    std::vector<std::pair<std::string, double>> areas;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) areas.push_back(record_area(line));
    ASSERT_EQ(areas.size(), 2u) << *dump;
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(areas[0].first, "10") << *dump;
    EXPECT_NEAR(areas[0].second, 54.0, 1e-6) << *dump;
    EXPECT_EQ(areas[1].first, "11") << *dump;
    EXPECT_NEAR(areas[1].second, gon, 0.006) << *dump;
  }
};

}  // namespace arearslt_e2e
