// Module HYOUOUT (generation A): the coordinate-area computation sheets of
// the parcels of one work sheet. Per parcel of the memo table: the
// computation of KEISAN (area records and coordinate rows), a sheet
// document "座面名有 " (or "座面名無 ") and the land number on the user's
// form with the parcel's attributes, areas and scale, one table record per
// detail row, and a figure of the parcel drawn into a work drawing of the
// session and stored in figure field 9. A parcel that stops has its sheet
// closed and deleted.
#pragma once

#include <cstdint>
#include <string>

#include "coordarea/gwks_ctl.h"

namespace coordarea::hyou {

// The two editions: with point names in the figure (label collision
// checks of NAME_POS) and without.
enum class Edition { Named, Unnamed };

// The calculation conditions of condition page 3 and the point-name
// display selection of page 6.
struct Conditions {
  int32_t coord_digits = 3, length_digits = 2, direction_digits = 0;
  uint8_t coord_method = 1, length_method = 1, direction_method = 1;
  int selection = 0;
};
Conditions JOKEN_GET();

// The sheet's name: the edition's prefix and the land number (cut to 9
// characters before), at most 20 bytes at a whole character.
std::string SHEET_NAME(Edition edition, const std::string& land);

// The progress window's second line: "画地" and the entity name cut or
// padded to 23 bytes.
std::string PROGRESS_PARCEL(const uint8_t* name);

// All parcels of the memo table on the form (8-character application
// name), over the entity-database block `edb`. The land-register code
// tables must be open (KEISAN_HEAP).
void HYOU_OUT_CONTROL(void* edb, const std::string& form, Edition edition);

// The figure of the computed parcel in the open work drawing (w × h mm at
// 1 : scale, the parcel's box from `minimum` to `maximum`, X first).
void ZUKEI_OUT(void* edb, Edition edition, const GWKS_SETTINGS& settings, int32_t scale,
               const double* minimum, const double* maximum, double w, double h);
// The legend on layer 4.
void HYOU_MOJI_PUT_MAIN(const GWKS_SETTINGS& settings);

}  // namespace coordarea::hyou
