/*
 * Turns the area records of the chosen map sheets into paged rows of the output sheet. CAL_LOAD
 * opens the tables, picks the map sheets by the mode in the input sheet and hands each to SYUKEI,
 * which collects its parcels, and then to WK_WRITE, which writes rows and page items. One Counters
 * object runs through all map sheets, so row and page numbers continue from one to the next and
 * each map sheet has to leave its last page full. The tables are closed in reverse order at the
 * single end of CAL_LOAD, so an early return would skip that.
 */
#include "zukaku_list.h"

#include <cstring>

#include "framework/framework.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/lookups.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/survey.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace lndrdjs3 {

namespace {

constexpr int32_t kParcelKind = 37;

// district and category stay 0 when the parcel's FUD record cannot be read; the row is listed all
// the same.
struct ParcelRow {
  int32_t district = 0;
  int32_t parcel = 0;
  int32_t second = 0;
  int32_t category = 0;
  double area = 0;
};

double rounded(double v, int32_t method) {
  MAR_RTN(7, method, &v);
  return v;
}

std::string fmpr(double v, int32_t width, int32_t digits) {
  uint8_t t[256] = {};
  FMPR(v, width, digits, 1, t);
  return std::string(qor::pstr_view(t));
}

std::string padded(std::string s, size_t n) {
  s.resize(qor::safe_cut(s, n));
  s.append(n - s.size(), ' ');
  return s;
}

// WK_SHEET.
void put(const SHEET_REC* sheet, int16_t item, int32_t record, const void* data, int16_t length) {
  int32_t rc = 0;
  PUT_SDBM_DATA(sheet, item, int16_t(record), data, length, false, &rc);
}

void put_text(const SHEET_REC* sheet, int16_t item, int32_t record, const std::string& s,
              size_t capacity) {
  uint8_t buf[256] = {};
  // A Pascal string takes its length byte plus capacity, so 16 characters are written as 17 bytes;
  // capacity may not exceed 255.
  qor::pstr_set(buf, s, capacity);
  put(sheet, item, record, buf, int16_t(capacity + 1));
}

std::string entity_name(int32_t parcel) {
  uint8_t enm[81] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(EDB, kParcelKind, parcel, enm, &rc);
  return rc == 0 ? std::string(qor::pstr_view(enm)) : std::string();
}

// SYUKEI: the pieces of the map sheet; false (with the message) beyond 500.
bool SYUKEI(int32_t sheet, std::vector<ParcelRow>* rows) {
  rows->clear();
  int32_t st = 0;
  RS_MEN_TOP(&st);
  while (st == 0) {
    RS_MEN_REC rec{};
    RS_MEN_READ(&rec, &st);
    if (st != 0) break;
    const std::string enm = entity_name(rec.parcel);
    int32_t jid = 0, fk = 0, fip = 0;
    if (!enm.empty()) RD_INF_FM_ENM(EDB, 204, qor::PStr(enm).raw(), &jid, &fk, &fip);
    // A record counts when its entity name leads to a nonzero id, it lies on this map sheet and
    // its sequence is not 0.
    if (jid != 0 && rec.sheet == sheet && rec.sequence != 0) {
      // 500 rows are accepted; the next one shows the message, and CAL_LOAD then writes nothing
      // for this map sheet.
      if (rows->size() >= size_t(kSheetParcels)) {
        APERROR(501, qor::PStr(kOverMessage).raw());
        return false;
      }
      ParcelRow row;
      row.parcel = rec.parcel;
      row.second = rec.sequence;
      // Rounded here, so the page sums add the same values that are written in the rows.
      row.area = rounded(rec.area, 2);
      FUD_REC info{};
      int32_t fst = 1;
      FUD_GET(rec.parcel, &info, &fst);
      if (fst == 0) {
        row.district = info.district;
        row.category = info.present;
      }
      rows->push_back(row);
    }
    RS_MEN_SKP(&st);
  }
  return true;
}

// SET_TINM: the 大字's name without trailing blanks and the district's own.
std::string district_name(int32_t code) {
  CKU_REC r{};
  int32_t st = 1;
  CKU_GET(code, &r, &st);
  if (st != 0) return {};
  std::string own(qor::pstr_view(r.name));
  std::string name;
  CKU_REC a{};
  // The 大字 record has 0 in the last three digits: 12034 leads to 12000.
  CKU_GET(code - code % 1000, &a, &st);
  if (st == 0) name = std::string(qor::trim_right(qor::pstr_view(a.name)));
  name += own;
  name.resize(qor::safe_cut(name, 40));
  return name;
}

std::string category_name(int32_t code) {
  CMK_REC r{};
  int32_t st = 1;
  CMK_GET(code, &r, &st);
  if (st != 0) return {};
  return padded(std::string(qor::pstr_view(r.name)) + std::string(20, ' '), 20);
}

void page_items(const SHEET_REC* out, const SheetHead& h, int32_t page, double sum) {
  put(out, 1, page, &h.number, 4);
  put_text(out, 2, page, h.name, 16);
  put_text(out, 3, page, h.first, 16);
  put_text(out, 4, page, h.second, 16);
  put_text(out, 5, page, h.scale, 10);
  put_text(out, 6, page, h.text_a, 16);
  put_text(out, 7, page, h.text_b, 16);
  put(out, 8, page, &sum, 8);
}

// WK_WRITE: the rows of a map sheet, its pages and the filler rows.
void WK_WRITE(const SHEET_REC* out, const SheetHead& h, const std::vector<ParcelRow>& rows,
              Counters* c) {
  // Must be above 0 because of the modulo; CAL_LOAD checks it before calling.
  const int32_t per = c->rows_per_page;
  double page_sum = 0, total = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ParcelRow& p = rows[i];
    // A page is closed when the row after its last one arrives. With 20 rows per page and 45
    // parcels, pages close before the 21st and 41st row and after the loop, and 15 filler rows
    // bring row to 60.
    if (c->row % per == 0 && i != 0) {
      ++c->page;
      page_sum = rounded(page_sum, 1);
      page_items(out, h, c->page, page_sum);
      total += page_sum;
      page_sum = 0;
    }
    // SET_KNM_BUN.
    const std::string enm = entity_name(p.parcel);
    uint8_t part[81] = {};
    GET_NM_FM_ENAME(qor::PStr(enm).raw(), part);
    RS_MEN_REC rec{};
    int32_t st = 1;
    RS_MEN_GET(p.parcel, p.second, &rec, &st);
    const std::string short_text = st == 0 ? std::string(qor::pstr_view(rec.label)) : std::string();
    ++c->row;
    put(out, 10, c->row, &p.district, 4);
    put_text(out, 11, c->row, district_name(p.district), 40);
    put_text(out, 12, c->row, enm, 40);
    put_text(out, 13, c->row, std::string(qor::pstr_view(part)), 16);
    put_text(out, 14, c->row, short_text, 6);
    put(out, 15, c->row, &p.category, 4);
    put_text(out, 16, c->row, category_name(p.category), 20);
    put(out, 17, c->row, &p.area, 8);
    page_sum += p.area;
  }
  ++c->page;
  page_sum = rounded(page_sum, 1);
  page_items(out, h, c->page, page_sum);
  // The total adds page sums that are already rounded, so it agrees with the pages as written.
  total = rounded(total + page_sum, 1);
  put(out, 9, c->page, &total, 8);
  while (c->row % per != 0) put_text(out, 11, ++c->row, " ", 40);
}

// KAKUTI_ZUKAKU_SET: the number of parcels among the area records; -1
// when they cannot be positioned.
int32_t KAKUTI_ZUKAKU_SET() {
  int32_t st = 0, groups = 0, last = 0;
  RS_MEN_TOP(&st);
  if (st != 0) return -1;
  while (st == 0) {
    RS_MEN_REC rec{};
    RS_MEN_READ(&rec, &st);
    if (st != 0) break;
    // Counts runs of equal parcels: 5, 5, 7 gives 2. The groups test lets a first parcel of 0
    // count too.
    if (groups == 0 || rec.parcel != last) ++groups;
    last = rec.parcel;
    RS_MEN_SKP(&st);
  }
  return groups;
}

}  // namespace

std::string scale_text(int32_t scale) {
  return " １／" + fmpr(double(scale), 5, 0).substr(0, 5);
}

void CAL_LOAD(const SHEET_REC* input, const SHEET_REC* output, std::string* title,
              int32_t* result) {
  title->clear();
  *result = 0;
  CMK_STT();
  CKU_STT();
  FUD_STT();
  RS_MEN_STT();
  RS_ZMN_STT();
  Counters c;
  c.rows_per_page = GET_SDBM_PGRNO(output, 10);
  SheetHead head;
  auto read_text = [&](int16_t item) {
    uint8_t buf[18] = {};
    bool found = false;
    int32_t rc = 0;
    GET_SDBM_DATA(input, item, 1, buf, 17, &found, &rc);
    // Limits the length byte to the 16 characters read, so the view stays inside the field.
    if (buf[0] > 16) buf[0] = 16;
    return std::string(qor::pstr_view(buf));
  };
  head.text_a = read_text(1);
  head.text_b = read_text(2);
  uint8_t mode = 0;
  {
    bool found = false;
    int32_t rc = 0;
    GET_SDBM_DATA(input, 3, 1, &mode, 1, &found, &rc);
  }
  bool first = true;
  auto sheet = [&](const RS_ZMN_REC& z, int32_t number) {
    head.number = number;
    const std::string name = padded(std::string(qor::pstr_view(z.name)), 16);
    // The title takes the name as stored, before GET_CHG_ZKAKU, and from the first map sheet even
    // if it yields no rows.
    if (first) *title = name;
    first = false;
    uint8_t shown[81] = {};
    qor::pstr_set(shown, name, 80);
    GET_CHG_ZKAKU(shown);
    head.name = padded(std::string(qor::pstr_view(shown)), 16);
    head.first = fmpr(z.origin_x, 10, 3).substr(0, 14);
    head.second = fmpr(z.origin_y, 10, 3).substr(0, 14);
    head.scale = scale_text(z.scale);
    std::vector<ParcelRow> rows;
    if (c.rows_per_page > 0 && SYUKEI(number, &rows) && !rows.empty())
      WK_WRITE(output, head, rows, &c);
  };
  if (KAKUTI_ZUKAKU_SET() > 0) {
    // Mode 1 takes every map sheet in the table; any other value takes the numbers listed in item
    // 4, passing over those not found.
    if (mode == 1) {
      int32_t st = 0;
      RS_ZMN_TOP(&st);
      while (st == 0) {
        RS_ZMN_REC z{};
        RS_ZMN_READ(&z, &st);
        if (st != 0) break;
        sheet(z, z.id);
        RS_ZMN_SKP(&st);
      }
    } else {
      const int32_t n = GET_SDBM_MAXRNO(input, 4);
      for (int32_t r = 1; r <= n; ++r) {
        int32_t number = 0;
        bool found = false;
        int32_t rc = 0;
        GET_SDBM_DATA(input, 4, int16_t(r), &number, 4, &found, &rc);
        RS_ZMN_REC z{};
        int32_t st = 1;
        RS_ZMN_GET(number, &z, &st);
        if (st == 0) sheet(z, number);
      }
    }
  }
  // No page means nothing was listed; MPE_AP answers this by setting the output's sheet number to
  // 0.
  if (c.page == 0) *result = 1;
  RS_ZMN_END();
  RS_MEN_END();
  FUD_END();
  CKU_END();
  CMK_END();
}

}  // namespace lndrdjs3
