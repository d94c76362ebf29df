// The earthwork volume table of a route: per station the section distance,
// the cut and fill areas, the volumes by average end areas (the mean of
// the station's and the station before's area times the section distance)
// and their running totals, as a book for a person (code page 932 text).
#pragma once

#include <string>
#include <vector>

namespace evolsub1 {

struct StationAreas {
  std::string station;  // as the book names it ("NO.1+0.000")
  double added = 0, section = 0, cut = 0, fill = 0;
};

struct StationVolumes {
  StationAreas areas;
  double cut = 0, fill = 0;              // volumes from the station before, m³
  double cut_total = 0, fill_total = 0;  // running totals, m³
};

// The first station has no volume of its own.
std::vector<StationVolumes> volumes(const std::vector<StationAreas>& stations);

// The book: a title line, the column heads, a line a station and the
// totals; lines of at most 120 columns, each ended by a line feed.
std::string volume_book(const std::vector<StationVolumes>& rows);

}  // namespace evolsub1
