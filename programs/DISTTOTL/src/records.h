// DISTTOTL: the records of the output sheet. Texts are stored with a
// leading length byte (a text of up to n bytes takes n + 1 bytes); reals are
// 8-byte doubles. Both records are filled over the sheet's initialised
// record: only the fields named are written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/record.h"

namespace disttotl {

// Detail record (label 14): one line of a parcel.
struct QOR_PACKED DETAIL_REC {
  uint8_t land_number[17];  // display text, first line only
  uint8_t entity_name[41];  // first line only
  uint8_t category[21];     // land category name, first line only
  uint8_t sheet_name[15];   // map sheet of the area record
  uint8_t record_text[7];   // text of the area record
  double parcel_area;       // first line only, half up at 3 decimals
  double record_area;       // area of the area record
  uint8_t unused[17];
};
QOR_RECORD(DETAIL_REC, 134);
QOR_OFFSET(DETAIL_REC, entity_name, 17);
QOR_OFFSET(DETAIL_REC, category, 58);
QOR_OFFSET(DETAIL_REC, sheet_name, 79);
QOR_OFFSET(DETAIL_REC, record_text, 94);
QOR_OFFSET(DETAIL_REC, parcel_area, 101);
QOR_OFFSET(DETAIL_REC, record_area, 109);

// Page record (label 1): record q for page q.
struct QOR_PACKED PAGE_REC {
  uint8_t district_name[41];
  uint8_t head3[15];
  uint8_t head5[15];
  uint8_t head7[15];
  uint8_t head4[15];
  uint8_t head6[15];
  uint8_t head8[15];
  uint8_t class_name[5];  // accuracy class name
  uint8_t first[17];      // land-number display text of the first parcel
  uint8_t last[17];       // ... and of the last
  double page_area;
  double district_area;   // written only on the district's last page
  uint8_t head9[15];
};
QOR_RECORD(PAGE_REC, 201);
QOR_OFFSET(PAGE_REC, class_name, 131);
QOR_OFFSET(PAGE_REC, first, 136);
QOR_OFFSET(PAGE_REC, page_area, 170);
QOR_OFFSET(PAGE_REC, district_area, 178);
QOR_OFFSET(PAGE_REC, head9, 186);

// The values of one line of a parcel.
struct DetailValues {
  std::string land_number;   // display text
  std::string entity_name;
  std::string category;
  double parcel_area = 0;
  std::string sheet_name;    // of the area record of this line
  std::string record_text;
  double record_area = 0;
};

// Line k (from 1) of a parcel.
void MEISAI_DAT_SET(const DetailValues& v, int32_t k, DETAIL_REC* rec);

// The values of one page; `heads` are the head texts of input items 3 to 9.
struct PageValues {
  std::string district_name;
  std::string first, last;
  double page_area = 0;
  double district_area = 0;
  bool district_last = false;  // the district's last page: its total is written
};

void HEAD_DAT_SET(const PageValues& v, const std::array<std::string, 7>& heads,
                  std::string_view class_name, PAGE_REC* rec);

}  // namespace disttotl
