// Settings of one SIMA load and its end-of-load report.
#include "sima/load_state.h"

#include "qcore/text.h"
#include "sima/work_tables.h"

namespace sima {

// Holds the settings and the report of a load, one shared instance of each, and words the report
// as messages. start_run must come first, or entries of the last load show up again.
LoadSettings& settings() {
  static LoadSettings s;
  return s;
}

LoadReport& report() {
  static LoadReport r;
  return r;
}

// Only the value 1 turns a rule on; any other turns it off.
void start_run(int32_t same_number_rule, int32_t combining_rule) {
  settings().addition_first = same_number_rule == 1;
  settings().by_number = combining_rule == 1;
  report() = LoadReport{};
}

std::vector<std::vector<std::string>> end_of_load_messages() {
  std::vector<std::vector<std::string>> out;
  const LoadReport& r = report();
  if (!r.out_of_range.empty()) {
    std::vector<std::string> m = {"Ｖａｒｎｏｋで取り扱えないＮｏを使用している",
                                  "データが含まれていました．",
                                  "Ｎｏは９９９９９に自動的に変換されました．"};
    // The numbers themselves, as many as the window's lines hold.
    std::string line = "Ｎｏ：";
    for (const auto& n : r.out_of_range) {
      // The 1 is for the blank before the number. The first number that would take the line past
      // 78 bytes ends the list.
      if (line.size() + n.size() + 1 > 78) {
        line += "…";
        break;
      }
      line += " " + n;
    }
    m.push_back(line);
    out.push_back(m);
  }
  const WorkTables& t = work();
  // These counts come from the work tables themselves, so start_run does not reset them.
  int32_t dropped = t.P.dropped() + t.L.dropped() + t.S.dropped() + t.R.dropped();
  if (dropped > 0)
    out.push_back({"一つの画地・路線のデータが３５００件を越えました",
                   "越えた " + std::to_string(dropped) + " 件は読み込まれていません"});
  if (r.routes_without_group > 0)
    out.push_back({"路線グループが１０を越えました",
                   std::to_string(r.routes_without_group) + " 本の路線はグループに入っていません"});
  return out;
}

std::vector<std::string> over2000_lines() {
  return {"一筆の境界点数が２０００点を越える画地が含まれていました",
          "Ｖａｒｎｏｋでは２０００点を越える画地は取り扱えません  ",
          "データは２０００点までに変換されました"};
}

}  // namespace sima
