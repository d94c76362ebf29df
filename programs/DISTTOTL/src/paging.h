// DISTTOTL: the lines and pages of the list. The parcels come in work-table
// order, each with its number of area records (its lines); a parcel that
// fits a page is never split over a page end, and a parcel longer than a
// page starts where it stands and goes on over the page ends. A page ends
// when it is full, when the district changes, or before a parcel that
// fits a page but not the rest of this one; the rest of a page that ends
// early is filled with empty lines, the last page is not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace disttotl {

struct Parcel {
  int32_t district = 0;
  int32_t lines = 1;        // area records, at least 1
  double area = 0;          // the parcel's area
  std::string display;      // land-number display text
  bool found = true;        // false: its information is missing, it is left out
};

// One line of the detail records: a parcel's line k (from 1) or an empty
// line (parcel -1).
struct Line {
  int32_t parcel = -1;  // index into the parcels
  int32_t k = 0;
};

struct Page {
  int32_t naming_district = 0;  // the district whose name heads the page
  std::string first, last;      // land-number display texts
  double page_area = 0;         // rounded half up to 3 decimals
  double district_area = 0;     // the running total of the district
};

struct Layout {
  std::vector<Line> lines;
  std::vector<Page> pages;
};

// False, with nothing laid out, for a page size below 1.
bool LAY_OUT_PAGES(const std::vector<Parcel>& parcels, int32_t page_size, Layout* out);

}  // namespace disttotl
