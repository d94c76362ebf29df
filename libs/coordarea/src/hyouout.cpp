// Module HYOUOUT (generation A): the pass over the memo table, the sheet's
// fields and table records.
#include "coordarea/hyouout.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "coordarea/keisan.h"
#include "coordarea/name_pos.h"
#include "coordarea/newapi.h"
#include "coordarea/rdb_mem.h"
#include "coordarea/sheet_texts.h"
#include "coordarea/tis_xy.h"
#include "coordarea/work_drawing.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/survey.h"
#include "y4conlib/y4conlib.h"
#include "y4nam_ma/y4nam_ma.h"

namespace coordarea::hyou {

namespace {

// Produces one calculation sheet per parcel number that the memo pass delivers. HYOU_OUT_CONTROL
// reads the settings once and hands the numbers to parcel(), which opens the sheet, runs the
// computation, draws the figure and then fills the fields and table records. The results travel
// through the shared table behind KS_TABLES(), so KEISAN must have run before SCALE_OUT and the
// detail rows read it. A status carried through parcel() decides at the end whether the sheet is
// kept or deleted.
constexpr int16_t kFigureItem = 9;
constexpr int32_t kTable = 1001;
constexpr int32_t kParcelFigure = 37;
constexpr int32_t kPointFigure = 1;

// BUFF_CUT_SPACE.
std::string rtrim(std::string_view s) { return std::string(qor::trim_right(s)); }

// The first `n` bytes of a text, never ending inside a character.
std::string cut(const std::string& s, size_t n) {
  return s.size() <= n ? s : s.substr(0, qor::safe_cut(s, n));
}

}  // namespace

// The cut comes before the trim, so a text shortened in the middle of its padding does not keep
// trailing blanks.
std::string FMPR_TEXT(double v, int32_t width, int32_t digits, uint8_t method, size_t first) {
  uint8_t t[256] = {};
  FMPR(v, width, digits, method, t);
  return rtrim(cut(std::string(qor::pstr_view(t)), first));
}

void FIELD_PUT(int16_t item, const std::string& text) {
  int32_t r = 0;
  NZ_PUT_SDBM_DATA_ALL(item, qor::PStr(text).raw(), &r);
}

// Both row printers call this between NZ_CSD_WRITE_RECORD_STT and NZ_CSD_WRITE_RECORD_END.
void CELL_PUT(int16_t item, const std::string& text) {
  int32_t r = 0;
  NZ_CSD_WRITE_RECORD_MID(item, qor::PStr(text).raw(), &r);
}

void FIGURE_MESSAGE() { APERROR(1, qor::PStr("図形が作成できません").raw()); }

// Item 1 is written before the parcel record is looked up, so a parcel without a record still
// shows its land number, while items 7, 6 and 2 stay unwritten.
void ZOKU_SEI_GET(const uint8_t* parcel, const GWKS_SETTINGS& s) {
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(parcel, part);
  std::string land = rtrim(qor::pstr_view(part));
  land = cut(land, 16);
  FIELD_PUT(1, land.empty() ? " " : land);
  int32_t number = 0, st = 1;
  GET_NO_FM_ENAME(parcel, &number);
  FUD_REC fud{};
  FUD_GET(number, &fud, &st);
  if (st != 0) return;
  if (s.item18 == 1) {
    MAN_REC man{};
    MAN_GET(fud.owner, &man, &st);
    // A failed lookup gives an empty owner, and item 7 is then skipped.
    const std::string owner = st == 0 ? rtrim(qor::pstr_view(man.name)) : std::string();
    if (!owner.empty()) FIELD_PUT(7, owner);
  }
  if (s.item17 == 1) {
    const std::string address = CKU_NAM_DIVGET(fud.district);
    if (!address.empty()) FIELD_PUT(6, address);
  }
  CMK_REC cmk{};
  CMK_GET(fud.present, &cmk, &st);
  if (st == 0) FIELD_PUT(2, rtrim(cut(std::string(qor::pstr_view(cmk.name)), 20)));
}

void SCALE_AREA_OUT(int32_t scale, double area2, double area) {
  FIELD_PUT(8, FMPR_TEXT(scale, 6, 0, 1, 6));
  // The last argument covers width, point and decimals: 8 + 1 + 6 = 15 here, then 8 + 1 + 7 = 16
  // and 8 + 1 + 3 = 12 below.
  FIELD_PUT(3, FMPR_TEXT(area2, 8, 6, 1, 15));
  FIELD_PUT(4, FMPR_TEXT(area, 8, 7, 1, 16));
  FIELD_PUT(5, FMPR_TEXT(area, 8, 3, 1, 12));
}

namespace {

// Items 8, 3, 4 and 5: the scale and the whole parcel's doubled area and
// area, computed again over the vertex table.
void SCALE_OUT(int32_t scale) {
  // A copy, because KAKU_ALL_MEN overwrites the areas, the centre and the direction flag of the
  // table it is given.
  KsTables t = KS_TABLES();
  KAKU_ALL_MEN(t);
  SCALE_AREA_OUT(scale, t.area2, t.area);
}

void MEISAI_PRINT(void* edb, const KsDetail& row, const Conditions& c, int32_t digits) {
  NZ_CSD_WRITE_RECORD_STT(kTable);
  // Number 0 marks a row that starts at a grid crossing or a sheet corner; it has no point name.
  if (row.number != 0) {
    uint8_t enm[41] = {};
    int32_t rc = 1;
    GET_ENM_FM_NO(edb, kPointFigure, row.number, enm, &rc);
    const std::string name = rc == 0 ? SHT_DISP_SP(std::string(qor::pstr_view(enm)), c.selection)
                                     : std::string();
    if (!rtrim(name).empty()) CELL_PUT(10, name);
  }
  CELL_PUT(11, FMPR_TEXT(row.x, 8, digits, c.coord_method));
  CELL_PUT(12, FMPR_TEXT(row.y, 8, digits, c.coord_method));
  CELL_PUT(13, FMPR_TEXT(row.length, 7, c.length_digits, c.length_method));
  uint8_t t[256] = {};
  ANGPR(row.direction, 10, c.direction_digits, c.direction_method, t);
  CELL_PUT(14, rtrim(qor::pstr_view(t)));
  if (!rtrim(row.sheet_name).empty()) {
    qor::PStr sheet(cut(row.sheet_name, 80));
    // The buffer is handed over and read back for the cell, so the text needs a named object.
    GET_CHG_ZKAKU(sheet.raw());
    CELL_PUT(15, std::string(qor::pstr_view(sheet.raw())));
  }
  // Cell 15 serves two purposes: MEISAI_TBL_OUT gives the sheet to the first row of a piece and
  // the area to its last. An uncut parcel carries area 0 and prints none. Products of d-decimal
  // coordinates have 2d decimals and halving adds one, so 2 digits give 5.
  if (row.area != 0) CELL_PUT(15, FMPR_TEXT(row.area, 7, 2 * digits + 1, c.coord_method));
  NZ_CSD_WRITE_RECORD_END();
}

}  // namespace

void DOING_MSG_OPEN(CCB* ccb, Edition edition, const uint8_t* name) {
  CON_OPEN(ccb, 28, 2);
  const char* head = edition == Edition::Named ? "座標面積計算書(名有)作成中"
                                               : "座標面積計算書(名無)作成中";
  FLASH_ST_DSP(ccb, 7, 0, 0, qor::PStr(head).raw());
  FLASH_ST_DSP(ccb, 7, 1, 0, qor::PStr(PROGRESS_PARCEL(name)).raw());
}

// Needs a work drawing already opened by WT_DB_OPEN, and closes it. True means that the drawing
// was written, closed and placed in item 9.
bool DRAW_FIGURE(const GWKS_SETTINGS& s, int32_t scale, const double* mn, double w, double h,
                 bool crossing_legend, const std::function<void()>& figure) {
  // mn holds X and then Y; Y runs across the figure and is passed first.
  VIEW_ORIGIN_SET(mn[1], mn[0], w, h, scale);
  static const char* const kLayers[] = {"タイトル文字", "タイトル明細", "項目文字", "明細文字",
                                        "境界点／境界線", "表の枠(外)", "表の枠(内)"};
  for (int16_t layer = 2; layer <= 8; ++layer) DEFO_LAYER_SET(layer, kLayers[layer - 2]);
  int16_t number = 0;
  CUR_ZUBAN_GET(&number);
  HYOU_MOJI_PUT_MAIN(s, crossing_legend);
  figure();
  // Read before the close. The close is tested first below, so it runs even after a failed write.
  const bool written = WT_DB_WRITES_OK();
  std::string file;
  if (!WT_DB_CLOSE(&file) || !written) return false;
  NZ_PUTGRP(kFigureItem, qor::PStr(file).raw());
  return true;
}

namespace {

// A number without a name returns before anything is opened. After that, failures set status
// instead of returning, so that the closing steps at the end still run.
void parcel(void* edb, const std::string& form, Edition edition, int32_t number, const GWKS_SETTINGS& s,
            int32_t sheet_scale, const Conditions& c) {
  uint8_t name[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(edb, kParcelFigure, number, name, &rc);
  if (rc != 0 || name[0] == 0) return;
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(name, part);
  const std::string land = std::string(qor::pstr_view(part));
  const bool named = edition == Edition::Named;
  // The label checks' own calculation of the parcel; a parcel it cannot
  // compute stops in KEISAN below with its message.
  int32_t calculated = 0;
  if (named) NAME_POS_STT(edb, name, &calculated);
  int32_t opened = 0;
  NZ_OPN_MAKE_SHEET(qor::PStr(form).raw(), qor::PStr(SHEET_NAME(edition, land)).raw(), &opened);
  int32_t status = 0;
  CCB window{};
  DOING_MSG_OPEN(&window, edition, name);
  int32_t w10 = 0, h10 = 0;
  NZ_GETGRP_SIZE(kFigureItem, &w10, &h10);
  // The size comes in tenths: 1500 becomes 150.0.
  const double w = w10 * 0.1, h = h10 * 0.1;
  int32_t scale = 0, read = 0;
  double mn[2] = {}, mx[2] = {};
  book::SYUKUSYAKU_GET(edb, name, &scale, w, h, mn, mx, &read);
  if (!WT_DB_OPEN(w, h, WorkDrawingNames{"KVN-Varnok(地籍)", "B:SOKURYO2.IMG"})) {
    FIGURE_MESSAGE();
    status = 1;
  }
  // Loads the vertices again with coord_digits and fills the detail rows printed below.
  if (status == 0) book::KEISAN_SYORI_MAIN(edb, name, sheet_scale, c.coord_digits, &status);
  if (status == 0) {
    if (DRAW_FIGURE(s, scale, mn, w, h, true,
                    [&] { ZUKEI_OUT(edb, edition, s, scale, mn, mx, w, h); })) {
      // Fields and rows are written only once the figure has succeeded.
      ZOKU_SEI_GET(name, s);
      SCALE_OUT(scale);
      for (const KsDetail& row : KS_TABLES().detail) MEISAI_PRINT(edb, row, c, c.coord_digits);
    } else {
      FIGURE_MESSAGE();
      status = 1;
    }
  }
  if (named) NAME_POS_END();
  CON_CLOSE(&window);
  int32_t r = 0;
  if (status == 0)
    NZ_CLS_MAKE_SHEET(&r);
  else
    NZ_CLS_MAKE_SHEET_DEL(&r);
  WT_DB_DEL();
}

}  // namespace

Conditions JOKEN_GET() {
  Conditions c;
  uint8_t coord[3] = {}, length[2] = {}, direction[2] = {};
  STT_JKN_WND(3);
  RCL_JKN_DATA(2, coord, 3);
  RCL_JKN_DATA(4, length, 2);
  RCL_JKN_DATA(3, direction, 2);
  END_JKN_WND();
  // The digit counts go through a signed byte, so 0xFF reads as -1 and not 255; the method bytes
  // get no such cast.
  c.coord_digits = int8_t(coord[1]);
  c.coord_method = coord[2];
  c.length_digits = int8_t(length[0]);
  c.length_method = length[1];
  c.direction_digits = int8_t(direction[0]);
  c.direction_method = direction[1];
  uint8_t selection[1] = {};
  STT_JKN_WND(6);
  RCL_JKN_DATA(2, selection, 1);
  END_JKN_WND();
  c.selection = selection[0];
  return c;
}

std::string SHEET_NAME(Edition edition, const std::string& land) {
  std::string n = edition == Edition::Named ? "座面名有 " : "座面名無 ";
  // The land number's first 9 characters (a double-byte character counts
  // as one), then at most 20 bytes in all.
  size_t at = 0;
  // A lead byte at the very end of the text counts as one byte, so the position cannot pass the
  // end.
  for (int k = 0; k < 9 && at < land.size(); ++k)
    at += qor::is_lead(uint8_t(land[at])) && at + 1 < land.size() ? 2 : 1;
  n += land.substr(0, at);
  return cut(n, 20);
}

// Cut and padded to 23 bytes, so the message has the same length for a short name as for a long
// one.
std::string PROGRESS_PARCEL(const uint8_t* name) {
  std::string n = cut(std::string(qor::pstr_view(name)), 23);
  n.resize(23, ' ');
  return "画地" + n;
}

// STT_TISXY and END_TISXY enclose the loop because the computation deletes and adds TISXY entries
// for the parcels.
void HYOU_OUT_CONTROL(void* edb, const std::string& form, Edition edition) {
  STT_TISXY();
  GWKS_SETTINGS s{};
  int32_t item8 = 0, item2 = 0;
  gen_a::JYO_KEN_GET(&s, &item8, &item2);
  const Conditions c = JOKEN_GET();
  RDB_MEMO_REP_STT();
  uint8_t land[81] = {};
  for (int32_t number = 0; RDB_MEMO_REP(land, &number);)
    parcel(edb, form, edition, number, s, item2, c);
  END_TISXY();
}

}  // namespace coordarea::hyou
