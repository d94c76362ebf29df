/*
 * Copies values into the packed sheet records: texts as length-prefixed fields, reals unchanged
 * apart from the parcel area, which is rounded. Nothing is cleared here, so the caller must pass
 * an initialised record, and fields that are skipped keep that content.
 */
#include "records.h"

#include "qcore/text.h"
#include "y4appkit/survey.h"

namespace disttotl {

namespace {

// A length-prefixed text of up to sizeof(field) - 1 bytes, cut by whole
// characters.
template <size_t N>
void put_text(uint8_t (&field)[N], std::string_view s) {
  qor::pstr_set(field, s, N - 1);
}

}  // namespace

void MEISAI_DAT_SET(const DetailValues& v, int32_t k, DETAIL_REC* rec) {
  if (k == 1) {
    put_text(rec->land_number, v.land_number);
    put_text(rec->entity_name, v.entity_name);
    put_text(rec->category, v.category);
    double a = v.parcel_area;
    // Rounds a copy, since v is const: 123.45651 is stored as 123.457.
    MAR_RTN(3, 1, &a);
    rec->parcel_area = a;
  }
  put_text(rec->sheet_name, v.sheet_name);
  put_text(rec->record_text, v.record_text);
  rec->record_area = v.record_area;
}

void HEAD_DAT_SET(const PageValues& v, const std::array<std::string, 7>& heads,
                  std::string_view class_name, PAGE_REC* rec) {
  put_text(rec->district_name, v.district_name);
  // heads[0] .. heads[6] are items 3 .. 9, stored in the order 3, 5, 7, 4, 6, 8 and 9.
  put_text(rec->head3, heads[0]);
  put_text(rec->head5, heads[2]);
  put_text(rec->head7, heads[4]);
  put_text(rec->head4, heads[1]);
  put_text(rec->head6, heads[3]);
  put_text(rec->head8, heads[5]);
  put_text(rec->head9, heads[6]);
  put_text(rec->class_name, class_name);
  put_text(rec->first, v.first);
  put_text(rec->last, v.last);
  rec->page_area = v.page_area;
  // On the district's other pages the field keeps its initial content, so a partial running total
  // does not reach the sheet.
  if (v.district_last) rec->district_area = v.district_area;
}

}  // namespace disttotl
