// Internal routines of the eccentric-point table (module HEN_CHK): an
// eccentric station carries "++1" to "++4" after the base name it shares
// with the point it stands for. HENSIN_TBL holds every relation the angle
// table shows; HENSIN_TEN_CHK maps an observed triple to the names under
// which its angle and its distance are kept.
//
// Names are entity names without their length byte (at most 40 bytes).
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"
#include "y4appkit/eccentric.h"

namespace appkit {

// One relation: kind 1 to 4, the partner point, the point whose name
// carries the suffix (length-prefixed names of up to 40 characters).
struct QOR_PACKED HENSIN_ENTRY {
  int16_t kind;
  uint8_t first[41];
  uint8_t second[41];
};
QOR_RECORD(HENSIN_ENTRY, 84);

inline constexpr int32_t kHensinEntries = 100;

// True while no file "HENSIN.NAI" is in the current folder.
bool HENSIN_FILE_CHK();
// Builds the table from the walk of the angle table. 0, or 1 when the
// table was full: relations past the 100th were left out. The same
// relation seen in several records is kept once.
int32_t HENSIN_TBL_OPEN();
void HENSIN_TBL_CLOSE();
// Entries in use (0 before the first open and after the close).
int32_t hensin_count();
const HENSIN_ENTRY* hensin_entry(int32_t n);  // 1 to count

// The entity name of point `number` (figure kind 1); empty when none.
void CHG_INT_ENM(int32_t number, std::string* name);
// The current entity name of the same number and kind, when there is one.
void ENM_CHGK(int32_t kind, std::string* name);
// The table entry of a point: its names and kind (the name itself twice
// and kind 0 when it has none).
void TAISYOU_CHK(const std::string& name, std::string* first, std::string* second,
                 int32_t* kind);

struct HensinNames {
  std::string angle_instrument, angle_backsight, angle_sighted;
  std::string distance_instrument, distance_sighted;
};
HensinNames HENSIN_TEN_CHK(const std::string& instrument, const std::string& backsight,
                           const std::string& sighted);

}  // namespace appkit
