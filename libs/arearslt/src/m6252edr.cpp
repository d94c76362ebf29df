// Parcel reading of the area-results sheets.
#include <cstring>
#include <string>

#include "arearslt/checks.h"
#include "arearslt/reader.h"
#include "arearslt/records.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/records.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nonmex/y4nonmex.h"

namespace arearslt {

namespace {

// Writes to record 1 of the item; the status in r is dropped, so a failed put goes unnoticed by
// the caller.
void put_item(const SHEET_REC* sheet, int16_t item, const void* data, int16_t length) {
  int32_t r = 0;
  PUT_SDBM_DATA(sheet, item, 1, data, length, false, &r);
}

// The text shown for a name on sheets, cut to 16 characters.
void display16(int32_t kind, const uint8_t* name, uint8_t* out17) {
  uint8_t text[41] = {};
  SHT_DISP_REP(kind, name, text);
  qor::pstr_set(out17, qor::pstr_view(text), 16);
}

}  // namespace

// A failed lookup counts as open too, so callers turn such an entity away.
bool OPEN_FACE(void* edb, int32_t entity_id) {
  int32_t face = 0, rc = 0;
  GET_FACE_INF(edb, entity_id, &face, &rc);
  // Word 0 is a closed parcel face (the word the entity builder files and
  // the area routine computes); any other word marks an open boundary
  // piece, which has no area of its own.
  return rc != 0 || face != 0;
}

// Fills the sheet from one parcel: header items first, then one row a point, then a closing row
// and the page count. Result is 0 when done, 3 for an open face and 2 when the boundary cannot be
// read or has fewer than two points. On 2 the header items and perhaps some rows are already
// written, while the page count is not.
void READ_ENTITY(void* edb, int32_t entity_id, const SHEET_REC* sheet, int32_t* result,
                 bool taxpayer_address) {
  *result = 0;
  if (OPEN_FACE(edb, entity_id)) {
    *result = 3;
    return;
  }
  uint8_t cond[3] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(2, cond, 3);
  END_JKN_WND();
  const uint8_t flag = cond[0];
  // The byte is read as signed, so 0xFE means -2 digits.
  const int32_t digits = int8_t(cond[1]);
  const uint8_t method = cond[2];

  int32_t id = entity_id, kind = 0, fk = 0, fip = 0;
  uint8_t name[41] = {};
  RD_INF_FM_EID(edb, &id, &kind, name, &fk, &fip);
  // An entity of another figure kind is looked up again by its name as a parcel. That replaces id,
  // fk and fip, so item 3 and the boundary walk below both use the entity found by name.
  if (fk != 37) {
    int32_t oprc = 0;
    RDA_INF_FM_ENM(edb, kParcelKind, name, &id, &fk, &fip, &oprc);
  }

  uint8_t disp[17] = {};
  display16(kParcelKind, name, disp);
  put_item(sheet, 1, disp, 17);
  put_item(sheet, 2, name, 41);
  put_item(sheet, 3, &id, 4);

  ATTR_REC attr{};
  int32_t district = 0;
  uint8_t dname[21] = {};
  ZOK_GET2(name, &attr, &district, dname,
           taxpayer_address ? SecondAddress::TaxpayerFirst : SecondAddress::OwnerAddressNo);
  std::string d(qor::pstr_view(dname));
  // The cut may leave fewer than 20 characters; the blanks after it bring the name back to a fixed
  // 20.
  d.resize(qor::safe_cut(d, 20));
  while (d.size() < 20) d += ' ';
  qor::pstr_set(dname, d, 20);
  put_item(sheet, 4, &district, 4);
  put_item(sheet, 5, dname, 21);
  put_item(sheet, 27, attr.owner_code, 11);
  put_item(sheet, 28, attr.owner_name, 31);
  put_item(sheet, 29, attr.owner_reading, 31);
  put_item(sheet, 30, attr.postcode, 13);
  put_item(sheet, 31, attr.address, 61);
  put_item(sheet, 32, attr.main_district, 21);
  put_item(sheet, 33, &attr.land_type, 4);
  put_item(sheet, 34, attr.land_type_name, 21);
  put_item(sheet, 35, &attr.present, 4);
  put_item(sheet, 36, attr.present_name, 21);
  put_item(sheet, 37, &attr.registered, 4);
  put_item(sheet, 38, attr.registered_name, 21);
  put_item(sheet, 39, attr.taxpayer_code, 11);
  put_item(sheet, 40, attr.taxpayer_name, 31);
  put_item(sheet, 41, attr.address2, 61);
  put_item(sheet, 43, &attr.registered_area, 8);
  put_item(sheet, 45, attr.empty, 41);

  int32_t dbno = 0, r = 0;
  uint8_t handle[6] = {};
  CSD_LABEL_DBNO(sheet, 7, &dbno, &r);
  CSD_DBH_GET(sheet, 7, handle, &r);
  ROW_REC row{};
  // The row is initialised once and reused. The loop overwrites only disp, name, x and y, so the
  // other fields go into each record as they were left here.
  CSD_INIT_RECORD(handle, &row, int16_t(sizeof row), &r);

  int32_t n = 0;
  ROW_REC first{};
  int32_t p = fip;
  // RDS_FDB_MENP starts the walk and RDE_FDB_MENP steps it; p at zero or below ends it. RD_FDB_PNT
  // also takes p by address, and a p no longer positive after it marks a failed point read, which
  // ends the loop as well.
  RDS_FDB_MENP(edb, &p);
  while (p > 0) {
    RDE_FDB_MENP(edb, &p);
    if (p <= 0) break;
    int32_t jid = 0, oprc = 0;
    uint8_t pname[41] = {};
    RDA_INF_FM_FIP(edb, 1, p, kPointKind, &jid, pname, &oprc);
    COD_REC c{};
    RD_FDB_PNT(edb, &p, &c);
    if (p > 0) {
      double x = c.x, y = c.y;
      MAR_RTNA(digits, method, &x, flag);
      MAR_RTNA(digits, method, &y, flag);
      ++n;
      display16(kPointKind, pname, row.disp);
      std::memcpy(row.name, pname, sizeof row.name);
      row.x = x;
      row.y = y;
      if (n == 1) first = row;
      int32_t spare = 0;
      CSD_WRITE_RECORD(handle, n, &row, int16_t(sizeof row), &spare, &r);
    } else {
      *result = 1;
    }
  }
  // The 1 set for a failed point read becomes 2 here, so callers see one code for every unusable
  // boundary.
  if (n <= 1 || *result != 0) {
    *result = 2;
    return;
  }
  // The first point is written again to close the ring: four points make five rows.
  ++n;
  int32_t spare = 0;
  CSD_WRITE_RECORD(handle, n, &first, int16_t(sizeof first), &spare, &r);
  // Rounds up, with the closing row counted: at 20 rows a page, 41 rows would need (41 + 19) / 20
  // = 3 pages.
  const int16_t pages = int16_t((n + kRowsPerPage - 1) / kRowsPerPage);
  put_item(sheet, 25, &pages, 2);
}

}  // namespace arearslt
