// Records of the area-results sheets: the 180-byte boundary row of one
// point and the per-page parcel header of the double-meridian-distance
// form (541 bytes) and of the latitude-departure form "06252_00" (540
// bytes, item 27 following item 25 directly). Texts are length-prefixed
// code page 932 strings; the array size is the item length passed to the
// sheet calls (maximum length plus the length byte).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

namespace arearslt {

struct QOR_PACKED ROW_REC {
  uint8_t disp[17];    // item 6: point name as shown on sheets
  uint8_t name[41];    // item 7: point entity name
  double x;            // item 8
  double y;            // item 9
  double v[9];         // items 10 to 18 (v[0] is item 10)
  uint8_t label[34];   // item 19: side label
};
QOR_RECORD(ROW_REC, 180);
QOR_OFFSET(ROW_REC, x, 58);
QOR_OFFSET(ROW_REC, label, 146);

// The parcel attributes that ZOK_GET2 fills (header offsets 130 on).
struct QOR_PACKED ATTR_REC {
  uint8_t owner_code[11];      // item 27
  uint8_t owner_name[31];      // item 28
  uint8_t owner_reading[31];   // item 29
  uint8_t postcode[13];        // item 30
  uint8_t address[61];         // item 31
  uint8_t main_district[21];   // item 32
  int32_t land_type;           // item 33
  uint8_t land_type_name[21];  // item 34
  int32_t present;             // item 35
  uint8_t present_name[21];    // item 36
  int32_t registered;          // item 37
  uint8_t registered_name[21]; // item 38
  uint8_t taxpayer_code[11];   // item 39
  uint8_t taxpayer_name[31];   // item 40
  uint8_t address2[61];        // item 41
  uint8_t unused1[8];
  double registered_area;      // item 43
  uint8_t unused2[8];
  uint8_t empty[41];           // item 45
};
QOR_RECORD(ATTR_REC, 411);
QOR_OFFSET(ATTR_REC, land_type, 168);
QOR_OFFSET(ATTR_REC, registered_area, 354);
QOR_OFFSET(ATTR_REC, empty, 370);

// Parcel header of the double-meridian-distance forms.
struct QOR_PACKED HEAD_REC {
  uint8_t disp[17];           // item 1
  uint8_t name[41];           // item 2
  int32_t id;                 // item 3
  int32_t district;           // item 4
  uint8_t district_name[21];  // item 5
  double double_area;         // item 20
  double area;                // item 21
  double angle_sum;           // item 22
  double perimeter;           // item 23
  double tsubo;               // item 24
  int16_t pages;              // item 25
  uint8_t unused;
  ATTR_REC attr;              // items 27 to 45
};
QOR_RECORD(HEAD_REC, 541);
QOR_OFFSET(HEAD_REC, double_area, 87);
QOR_OFFSET(HEAD_REC, pages, 127);
QOR_OFFSET(HEAD_REC, attr, 130);

// Page record of the latitude-departure form "06252_00".
struct QOR_PACKED PAGE_REC {
  uint8_t disp[17];
  uint8_t name[41];
  int32_t id;
  int32_t district;
  uint8_t district_name[21];
  double double_area;
  double area;
  double angle_sum;
  double perimeter;
  double tsubo;
  int16_t pages;
  ATTR_REC attr;
};
QOR_RECORD(PAGE_REC, 540);
QOR_OFFSET(PAGE_REC, attr, 129);

}  // namespace arearslt
