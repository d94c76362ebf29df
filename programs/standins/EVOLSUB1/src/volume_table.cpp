// The earthwork volume table: average end areas and the book.
#include "volume_table.h"

#include <cstdio>

#include "qcore/text.h"

namespace evolsub1 {

std::vector<StationVolumes> volumes(const std::vector<StationAreas>& stations) {
  std::vector<StationVolumes> out;
  for (size_t i = 0; i < stations.size(); ++i) {
    StationVolumes v;
    v.areas = stations[i];
    if (i > 0) {
      const StationAreas& before = stations[i - 1];
      // Areas of 2 and 1 m² over a section of 20 m give (2 + 1) / 2 * 20 = 30 m³. The section is
      // the later station's, so the input must be in route order.
      v.cut = (before.cut + v.areas.cut) / 2 * v.areas.section;
      v.fill = (before.fill + v.areas.fill) / 2 * v.areas.section;
      // The current row is not pushed yet, so back() is still the row of station i - 1.
      v.cut_total = out.back().cut_total;
      v.fill_total = out.back().fill_total;
    }
    v.cut_total += v.cut;
    v.fill_total += v.fill;
    out.push_back(v);
  }
  return out;
}

std::string volume_book(const std::vector<StationVolumes>& rows) {
  std::string out = "土量計算書（平均断面法）  面積 m2、距離 m、土量 m3\n";
  char line[160];
  std::snprintf(line, sizeof line, "%-16s%10s%10s%10s%10s%12s%12s%12s%12s\n", "測点", "追加距離", "区間距離",
                "切土面積", "盛土面積", "切土量", "盛土量", "切土累計", "盛土累計");
  out += line;
  for (const StationVolumes& r : rows) {
    // The field width only pads, so a longer name would shift the columns after it.
    const std::string station = r.areas.station.substr(0, qor::safe_cut(r.areas.station, 16));
    std::snprintf(line, sizeof line, "%-16s%10.3f%10.3f%10.3f%10.3f%12.3f%12.3f%12.3f%12.3f\n", station.c_str(),
                  r.areas.added, r.areas.section, r.areas.cut, r.areas.fill, r.cut, r.fill, r.cut_total, r.fill_total);
    out += line;
  }
  const double cut = rows.empty() ? 0 : rows.back().cut_total, fill = rows.empty() ? 0 : rows.back().fill_total;
  // 56 spans the name and four columns of 10 (16 + 4 * 10), putting the sums under the two volume
  // columns.
  std::snprintf(line, sizeof line, "%-56s%12.3f%12.3f\n", "合計", cut, fill);
  out += line;
  return out;
}

}  // namespace evolsub1
