/*
 * Makes the list of one input sheet. Area records are filtered by district into the entry buffer,
 * filed in the work table, read back in key order, laid out in pages and written as detail
 * records, then page records. Buffer and work table live for one call, and the area-record service
 * is open from the collection to the end. The output position belongs to the caller and moves on
 * before each write, even one that fails.
 */
#include "seika_out.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cadlist/entry_buffer.h"
#include "cadlist/work_table.h"
#include "framework/framework.h"
#include "grouping.h"
#include "input_sheet.h"
#include "landreg/landreg.h"
#include "names.h"
#include "paging.h"
#include "qcore/text.h"
#include "records.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/sheet_db.h"
#include "y4nam_ma/y4nam_ma.h"
#include "y4nonmex/y4nonmex.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace disttotl {

namespace {

void message(const char* text) { APERROR(501, qor::PStr(text).raw()); }

// Exactly `width` bytes. The cut must come before the fill: the fill count is unsigned and would
// wrap for a text longer than the width.
std::string padded(std::string s, size_t width) {
  s.resize(qor::safe_cut(s, width));
  s.append(width - s.size(), ' ');
  return s;
}

std::string cut_back(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The parcel information of parcel `number` read beside the area-record
// service's own access; in mode 1 also its land category name.
bool ZOKU_SEI_GET(int32_t number, FUD_REC* info, std::string* category, int mode) {
  // The service's access is closed while this one is open, and it is reopened before the status is
  // tested, so a failed read also leaves it ready for the caller's next record.
  RS_FUD_END();
  FUD_STT();
  int32_t st = 1;
  FUD_GET(number, info, &st);
  FUD_END();
  RS_FUD_STT();
  if (st != 0) return false;
  if (mode == 1) {
    // This status is not passed on: a parcel whose category has no name still counts as found.
    int32_t cst = 0;
    TIMO_NAM_GET(info->present, category, &cst);
  }
  return true;
}

// The name of a parcel by its number, empty when the lookup fails.
std::string entity_name(int32_t number) {
  uint8_t enm[81] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(EDB, kParcelKind, number, enm, &rc);
  return rc == 0 ? std::string(qor::pstr_view(enm)) : std::string();
}

// The collection (DATA_HOZON_CHK with DATA_HOZON): every parcel total
// (sequence 0) of a wanted district in the entry buffer; the number of
// entries filed.
int32_t collect(const InputSheet& in) {
  int32_t saved = 0;
  int32_t st = 0;
  RS_MEN_TOP(&st);
  while (st == 0) {
    RS_MEN_REC rec{};
    RS_MEN_READ(&rec, &st);
    if (st != 0) break;
    if (rec.sequence == 0) {
      FUD_REC info{};
      std::string unused;
      if (ZOKU_SEI_GET(rec.parcel, &info, &unused, 0)) {
        bool wanted = false;
        if (in.mode == 0) {
          for (int32_t r = 0; r < in.districts.count && !wanted; ++r)
            wanted = in.districts.entries[size_t(r)].code == info.district;
        } else {
          // Outside mode 0 the sheet's district list is not consulted; every parcel with a
          // district code other than 0 is taken.
          wanted = info.district != 0;
        }
        if (wanted) {
          // Counts entries handed to the buffer. Filing may still drop repeated keys and refuse
          // districts, so the work table can hold fewer.
          ++saved;
          uint8_t part[81] = {};
          const std::string enm = entity_name(rec.parcel);
          GET_NM_FM_ENAME(qor::PStr(enm).raw(), part);
          uint8_t land[81] = {};
          // The name part is filled to 16 bytes for the formatting and stripped of trailing spaces
          // afterwards, so the fill does not become part of the land number that is filed.
          qor::pstr_set(land, padded(std::string(qor::pstr_view(part)), 16), 80);
          RS_CBN_FORMAT(land, 30);
          cadlist::BUFF_MEN_ADD(info.district, rec.parcel, cut_back(std::string(qor::pstr_view(land))),
                                rec.area);
        }
      }
    }
    RS_MEN_SKP(&st);
  }
  return saved;
}

// The values of the area records of a parcel in the order of their texts
// (TBL_SET's order table, each piece as ZUKAKU_GET gives it).
struct Piece {
  std::string text;   // 6 bytes
  double area = 0;
  std::string sheet;  // map sheet name
};

// Gives one piece for each area record 1 to n. A record that cannot be read yields an empty piece
// instead of being skipped, so the result has n elements and line k can take element k - 1. The
// records are read twice: once for the sort keys, once for the values in sorted order.
std::vector<Piece> pieces(int32_t parcel, int32_t n) {
  struct Row {
    int32_t index;
    std::string key;
  };
  std::vector<Row> rows;
  for (int32_t j = 1; j <= n; ++j) {
    RS_MEN_REC r{};
    int32_t st = 1;
    RS_MEN_GET(parcel, j, &r, &st);
    rows.push_back({j, padded(st == 0 ? std::string(qor::pstr_view(r.label)) : "", 6)});
  }
  // The smallest key of the rest (the first of equal keys) to each place.
  for (size_t j = 0; j + 1 < rows.size(); ++j) {
    // The swap sends the displaced row to the place of the smallest, so equal keys can change
    // their order: B1, B2, A becomes A, B2, B1. A stable sort would list such records differently.
    size_t m = j;
    for (size_t i = j + 1; i < rows.size(); ++i)
      if (rows[i].key < rows[m].key) m = i;
    std::swap(rows[j], rows[m]);
  }
  std::vector<Piece> out;
  RS_ZMN_STT();
  for (const Row& row : rows) {
    Piece p;
    RS_MEN_REC r{};
    int32_t st = 1;
    RS_MEN_GET(parcel, row.index, &r, &st);
    if (st == 0) {
      p.text = padded(std::string(qor::pstr_view(r.label)), 6);
      p.area = r.area;
      RS_ZMN_REC z{};
      int32_t zst = 1;
      RS_ZMN_GET(r.sheet, &z, &zst);
      if (zst == 0) {
        uint8_t name[81] = {};
        qor::pstr_set(name, padded(std::string(qor::pstr_view(z.name)), 14), 80);
        GET_CHG_ZKAKU(name);
        p.sheet = std::string(qor::pstr_view(name));
      }
    }
    out.push_back(std::move(p));
  }
  RS_ZMN_END();
  return out;
}

// A parcel of the work table in two views: `parcel` for the page layout, `values` for the detail
// records. `number` is kept to read its area records once its lines are written.
struct Listed {
  Parcel parcel;
  DetailValues values;
  int32_t number = 0;
};

bool write_record(const uint8_t* handle, int32_t recno, const void* rec, int16_t size) {
  int32_t spare = 0, rc = 0;
  CSD_WRITE_RECORD(handle, recno, rec, size, &spare, &rc);
  return rc == 0;
}

}  // namespace

// The status is 1 from the start and becomes 0 only after the last page record is written, so
// missing data, a missing page size, a work table that does not start and a failed write all
// return 1.
void SEIKA_OUT(const SHEET_REC* input, const SHEET_REC* output, OutputPosition* at,
               int32_t* first_district, int32_t* status) {
  *status = 1;
  InputSheet in;
  // MEMORY_NEW: the entry buffer and the work table (MEMORY_FREE below).
  cadlist::BUFF_MEN_INIT();
  if (cadlist::RDB_MEMO_INIT() != cadlist::MemoStatus::Ok) {
    cadlist::BUFF_MEN_FINI();
    return;
  }
  int32_t read_status = 0;
  SEIKA_WORK_SHEET_READ(input, &in, &read_status);
  const std::string class_name = GET_SEIDO_NM(in.class_code);

  RS_MEN_STT();
  // An input sheet that cannot be read collects nothing and so ends with the no-data message.
  const int32_t saved = read_status == 0 ? collect(in) : 0;
  const FileResult filed = FILE_ENTRIES();
  // One message for each refused district code, however many parcels it has.
  for (size_t i = 0; i < filed.refused.size(); ++i) message(cadlist::kDistrictKeyMessage);
  const int32_t p = GET_SDBM_PGRNO(output, kDetailLabel);

  if (saved == 0) {
    message(kNoDataMessage);
  } else if (p < 1) {
    message(kNoPageSizeMessage);
  } else {
    // The parcels in work-table order with their lines.
    std::vector<Listed> listed;
    cadlist::RDB_MEMO_REP_STT();
    int32_t d = 0, f = 0;
    double a = 0;
    std::string land;
    while (cadlist::RDB_MEMO_REP(&d, &land, &f, &a)) {
      // Taken from the first work-table record even if that parcel's information turns out to be
      // missing and it is left out of the pages.
      if (listed.empty()) *first_district = d;
      Listed l;
      l.number = f;
      int32_t n = 0;
      RS_MEN_CNT(f, &n);
      l.parcel.district = d;
      // A parcel without counted area records still gets one line, which carries its land number
      // and area.
      l.parcel.lines = n < 1 ? 1 : n;
      l.parcel.area = a;
      FUD_REC info{};
      l.parcel.found = ZOKU_SEI_GET(f, &info, &l.values.category, 1);
      if (l.parcel.found) {
        l.values.entity_name = entity_name(info.number);
        uint8_t shown[41] = {};
        SHT_DISP_REP(204, qor::PStr(l.values.entity_name).raw(), shown);
        std::string s(qor::pstr_view(shown));
        // 16 bytes is what the land-number fields of both records hold, so the detail line and the
        // page's first and last show the same text.
        s.resize(qor::safe_cut(s, 16));
        l.parcel.display = l.values.land_number = s;
        l.values.parcel_area = a;
      }
      listed.push_back(std::move(l));
    }
    std::vector<Parcel> parcels;
    // Parcels that were not found are copied too: the layout refers to parcels by index, and that
    // index must also fit `listed`.
    for (const Listed& l : listed) parcels.push_back(l.parcel);
    Layout layout;
    LAY_OUT_PAGES(parcels, p, &layout);

    uint8_t detail_handle[6] = {}, page_handle[6] = {};
    int32_t dbno = 0, rc = 0;
    CSD_LABEL_DBNO(output, kDetailLabel, &dbno, &rc);
    CSD_DBH_GET(output, kDetailLabel, detail_handle, &rc);
    CSD_LABEL_DBNO(output, kPageLabel, &dbno, &rc);
    CSD_DBH_GET(output, kPageLabel, page_handle, &rc);
    bool ok = true;
    DETAIL_REC empty{};
    // The initialised record serves as the empty line and as the base of each detail line, where
    // later lines of a parcel keep its content in the first-line fields.
    CSD_INIT_RECORD(detail_handle, &empty, sizeof empty, &rc);
    // This item's first page starts on a page of its own.
    while (ok && at->details % p != 0)
      ok = write_record(detail_handle, ++at->details, &empty, sizeof empty);
    int32_t current = -1;
    std::vector<Piece> current_pieces;
    for (const Line& line : layout.lines) {
      DETAIL_REC rec = empty;
      if (line.parcel >= 0) {
        const Listed& l = listed[size_t(line.parcel)];
        // The area records are read once, when a parcel's first line comes up, and serve its
        // remaining lines, over page ends too.
        if (line.parcel != current) {
          current = line.parcel;
          current_pieces = pieces(l.number, l.parcel.lines);
        }
        DetailValues v = l.values;
        const Piece& piece = current_pieces[size_t(line.k - 1)];
        v.sheet_name = piece.sheet;
        v.record_text = piece.text;
        v.record_area = piece.area;
        MEISAI_DAT_SET(v, line.k, &rec);
      }
      // After a failed write the loop runs on without writing.
      if (ok) ok = write_record(detail_handle, ++at->details, &rec, sizeof rec);
    }
    std::vector<std::string> names;
    for (const Page& page : layout.pages) names.push_back(CKU_NAME_SET(page.naming_district));
    for (size_t q = 0; q < layout.pages.size() && ok; ++q) {
      const Page& page = layout.pages[q];
      PageValues v;
      v.district_name = names[q];
      v.first = page.first;
      v.last = page.last;
      v.page_area = page.page_area;
      v.district_area = page.district_area;
      // The names are gathered beforehand because this looks one page ahead: page names A, A, B
      // give false, true, true.
      v.district_last = q + 1 == layout.pages.size() || names[q + 1] != names[q];
      PAGE_REC rec{};
      CSD_INIT_RECORD(page_handle, &rec, sizeof rec, &rc);
      HEAD_DAT_SET(v, in.heads, class_name, &rec);
      ok = write_record(page_handle, ++at->pages, &rec, sizeof rec);
    }
    if (ok) *status = 0;
  }
  // Reached with or without a list written; only a failed start of the work table returns earlier.
  RS_MEN_END();
  // MEMORY_FREE.
  cadlist::RDB_MEMO_FINI();
  cadlist::BUFF_MEN_FINI();
}

}  // namespace disttotl
