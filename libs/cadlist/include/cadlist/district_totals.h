// The district total table of the accuracy-control lists: one entry per
// district of the selected 大字 met among the parcel areas, with the area
// sums and parcel counts the three lists print and the unit-district area
// computed from the district's boundary; and the 大字 area table of the
// 大字-level boundaries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cadlist/selection.h"
#include "cadlist/split_sum.h"

namespace cadlist {

inline constexpr int kDistrictTotals = 500;

// The list whose table is kept: their sums differ.
enum class AccList { Lareaacc, Lndrdjs1, Lndrdjs2 };

// The land classes of LAREAACC: ordinary land, long-narrow land (road,
// water, other) and all parcels.
enum LandClass { kOrdinary = 0, kRoad = 1, kWater = 2, kOtherNarrow = 3, kAllParcels = 4 };

// The class of a current land-category code: 0 to 79 ordinary land; 81
// road; 82, 83 and 91 water; any other code other long-narrow land.
LandClass land_class(int32_t category);

struct CSK_ENTRY {
  int32_t aza = 0;    // 大字 code
  int32_t code = 0;   // district code
  std::array<double, 5> sums{};   // by LandClass (LNDRDJS1 and 2: kAllParcels only)
  std::array<int32_t, 5> counts{};
  int32_t counted80 = 0;          // LNDRDJS2: parcels of category code 80 or less
  double unit_area = 0;           // 単位区域, from the boundary coordinates
};

enum class PutStatus { Filed, NotSelected, Full };

struct DistrictTotals {
  AccList list = AccList::Lareaacc;
  int32_t decimals = 0;           // d of the area rounding (half up)
  std::vector<SEL_ENTRY> selected;
  std::vector<CSK_ENTRY> entries; // at most kDistrictTotals

  // Files a parcel's area under its district (PUT_MENSEKI_RTN). A district
  // below 1000 or of a 大字 not selected is passed over; Full when a new
  // district finds the table full (nothing is added).
  PutStatus put(int32_t district, int32_t category, double area);
  // Ascending by district code (SORT_CSK_TBL).
  void sort();
  // The index of the entry of `code`, -1 when none (CKUIX_SET).
  int index_of(int32_t code) const;
};

// The message for a full table.
inline constexpr const char* kTotalsFullMessage = "地区は最大５００です";

// The 大字 area table: one split sum per 大字 of the district totals.
struct AzaAreas {
  std::vector<std::pair<int32_t, SplitSum>> entries;
  void build(const DistrictTotals& totals);   // AZA_TBL_SET
  bool has(int32_t aza) const;                // AZA_CHECK
  void add(int32_t aza, double area);         // AZA_MEN_SET
  SplitSum get(int32_t aza) const;            // AZA_MEN_GET (zero when absent)
};

}  // namespace cadlist
