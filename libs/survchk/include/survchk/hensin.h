// Eccentric stations of the check calculations (modules HEN_CHKW and the
// eccentric procedures of the height check): the table of eccentric pairs
// that the angle table shows, its lookups, the names a station's angle and
// distance are stored under, and the observed pairs that stand for a leg
// between two route points.
//
// An eccentric point carries "++1" to "++4" after the base name of its true
// point (y4appkit/eccentric.h). Code 1, 3 or 4 marks an instrument set up
// off the true point, code 2 a target set off it.
//
// Names are entity names without their length byte (at most 40 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "survchk/yoten.h"

namespace survchk {

inline constexpr double kNotReached = -100.0;

struct HensinEntry {
  int16_t code = 0;
  std::string true_point, eccentric;
  double elevation = kNotReached;  // of the true point, once the walk reaches it
  double height_difference = 0;    // eccentric point minus true point
};

// The lookup of a name: its true and eccentric names, code and entry (from
// 1); the name itself twice, code 0 and entry 0 when no entry names it.
struct HensinLookup {
  std::string true_point, eccentric;
  int32_t code = 0;
  int32_t index = 0;
};

class HensinTable {
 public:
  explicit HensinTable(int32_t capacity) : capacity_(capacity) {}

  // Walks the angle table and appends an entry for every record whose
  // instrument and sighted point form an eccentric pair (names normalised
  // with ENM_CHG first when asked). False when the table was full: the
  // entries past the capacity were dropped.
  bool build(bool normalise_first);
  // Appends one entry; false (nothing added) when the table is full.
  bool add(const HensinEntry& entry);
  void clear() { entries_.clear(); }

  const std::vector<HensinEntry>& entries() const { return entries_; }
  std::vector<HensinEntry>& entries() { return entries_; }

  // The first entry whose true or eccentric name is the name.
  HensinLookup HENSIN_CHK(const std::string& name) const;
  // Its height difference, 0 without entry.
  double HENSIN_DH_SET(const std::string& name) const;
  // Stores the elevation into the first entry whose true point is the name.
  void HENSIN_HON_H_SET(const std::string& name, double elevation);
  // The elevation written to the tables for a point of the walk: the true
  // point's elevation when an entry names the point, the known height when
  // that true point (or the name) is a known point, plus the height
  // difference for codes 1 and 3. Unchanged without entry and known point.
  void HYOKO_CHK(const std::string& name, const KnownPoints& known, double* elevation) const;

 private:
  int32_t capacity_;
  std::vector<HensinEntry> entries_;
};

// The names under which the angle and the distance of an observed station
// triple are stored (HENSIN_TEN_CHKW).
struct StationNames {
  std::string angle_instrument, angle_backsight, angle_sighted;
  std::string distance_from, distance_to;
};
StationNames HENSIN_TEN_CHKW(const HensinTable& table, const std::string& instrument,
                             const std::string& backsight, const std::string& sighted);

// The observations that stand for the leg from route point A to route
// point B: the true names, the forward and reverse observed pairs and what
// is added to the instrument and target heights of each direction.
struct LegPairs {
  std::string ta, tb;
  std::string forward_from, forward_to, reverse_from, reverse_to;
  double forward_instrument = 0, forward_target = 0;
  double reverse_instrument = 0, reverse_target = 0;
};
LegPairs DATA_SET_PAIRS(const HensinTable& table, const std::string& a, const std::string& b);

}  // namespace survchk
