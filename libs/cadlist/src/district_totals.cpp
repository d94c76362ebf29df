/*
 * Keeps the per-district sums and the 大字 areas in plain vectors searched from the front. put()
 * creates districts as parcels arrive, and AzaAreas::build takes its 大字 from those entries, so it
 * has to run after the parcels are filed. The searches need no order, so sort() can wait until the
 * end.
 */
#include "cadlist/district_totals.h"

#include <algorithm>

#include "y4appkit/survey.h"

namespace cadlist {

namespace {

double rounded(double v, int32_t d) {
  MAR_RTN(d, 1, &v);
  return v;
}

}  // namespace

LandClass land_class(int32_t category) {
  // Code 80 is not ordinary land here, although counted80 of LNDRDJS2 includes it.
  if (category >= 0 && category <= 79) return kOrdinary;
  if (category == 81) return kRoad;
  if (category == 82 || category == 83 || category == 91) return kWater;
  return kOtherNarrow;
}

PutStatus DistrictTotals::put(int32_t district, int32_t category, double area) {
  // Dividing such a code would give 大字 0, which could match a selection entry with code 0.
  if (district < 1000) return PutStatus::NotSelected;
  const int32_t aza = district / 1000;
  const bool selected_aza = std::any_of(selected.begin(), selected.end(),
                                        [&](const SEL_ENTRY& e) { return e.code == aza; });
  if (!selected_aza) return PutStatus::NotSelected;
  int found = -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].code == district) found = int(i);  // the last match
  const bool fresh = found < 0;
  if (fresh) {
    // A full table stops new districts only; parcels of known districts are still filed.
    if (entries.size() >= size_t(kDistrictTotals)) return PutStatus::Full;
    CSK_ENTRY e;
    e.aza = aza;
    e.code = district;
    entries.push_back(e);
    found = int(entries.size() - 1);
  }
  CSK_ENTRY& e = entries[size_t(found)];
  switch (list) {
    case AccList::Lareaacc: {
      // The area is rounded before it is added, so the sum of all parcels agrees with the class
      // sums.
      const double a = rounded(area, decimals);
      const LandClass c = land_class(category);
      e.sums[c] += a;
      e.sums[kAllParcels] += a;
      ++e.counts[c];
      ++e.counts[kAllParcels];
      break;
    }
    case AccList::Lndrdjs1:
      // The running sum itself is rounded, so no binary residue builds up: with d = 1, 0.1 + 0.2
      // is kept as 0.3. No counts are kept for this list.
      e.sums[kAllParcels] = rounded(e.sums[kAllParcels] + area, decimals);
      break;
    case AccList::Lndrdjs2:
      e.sums[kAllParcels] += rounded(area, decimals);
      ++e.counts[kAllParcels];
      if (category <= 80) ++e.counted80;
      break;
  }
  return PutStatus::Filed;
}

void DistrictTotals::sort() {
  // Entries with equal codes would keep their filing order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CSK_ENTRY& a, const CSK_ENTRY& b) { return a.code < b.code; });
}

int DistrictTotals::index_of(int32_t code) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].code == code) return int(i);
  return -1;
}

void AzaAreas::build(const DistrictTotals& totals) {
  entries.clear();
  // Districts 12001 and 12005 share one entry for 大字 12, because has() already sees the one just
  // added.
  for (const CSK_ENTRY& e : totals.entries)
    if (!has(e.aza)) entries.push_back({e.aza, SplitSum{}});
}

bool AzaAreas::has(int32_t aza) const {
  return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == aza; });
}

// An area for a 大字 without an entry is dropped silently.
void AzaAreas::add(int32_t aza, double area) {
  for (auto& e : entries)
    if (e.first == aza) {
      add_area(e.second, area);
      return;
    }
}

SplitSum AzaAreas::get(int32_t aza) const {
  for (const auto& e : entries)
    if (e.first == aza) return e.second;
  return {};
}

}  // namespace cadlist
