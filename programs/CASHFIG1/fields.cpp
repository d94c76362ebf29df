// The document texts of the sheet with figure.
#include "fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "coordarea/mojsrv.h"
#include "coordarea/newapi_doc.h"
#include "coordarea/sheet_texts.h"
#include "ksn_srv.h"
#include "landreg/landreg.h"
#include "qcore/text.h"
#include "y4appkit/conditions.h"
#include "y4appkit/enames.h"
#include "y4appkit/survey.h"

namespace cashfig1 {

namespace {

// Turns a computed parcel into the texts of its sheet: the document name, the header items and the
// table rows. Numbers are formatted with the digit counts and methods that rounding() takes from
// the kept conditions. SCALE_OUT and MEISAI_PRINT read the results of the calculation run, so the
// run has to come before them, while ZOKU_SEI_PUT needs only the parcel name.
constexpr int32_t kTable = 1001;

std::string rtrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

void field(int32_t* context, int16_t item, const std::string& text) {
  int32_t r = 0;
  coordarea::doc::NZ_PUT_SDBM_DATA_ALL(context, item, 1, qor::PStr(text).raw(),
                                       int32_t(text.size()), 0, &r);
}

// Belongs between NZ_CSD_WRITE_RECORD_STT and NZ_CSD_WRITE_RECORD_END, as in MEISAI_PRINT; field()
// needs no such bracket.
void cell(int32_t* context, int16_t item, const std::string& text) {
  int32_t r = 0;
  coordarea::doc::NZ_CSD_WRITE_RECORD_MID(context, item, 1, qor::PStr(text).raw(),
                                          int32_t(text.size()), 0, &r);
}

std::string fmpr(double v, int32_t width, int32_t digits, uint8_t method) {
  uint8_t t[256] = {};
  FMPR(v, width, digits, method, t);
  return rtrim(qor::pstr_view(t));
}

}  // namespace

int32_t ZMN_KIND_GET2(const std::string& form) {
  // Trailing blanks go first, so a blank-padded form name still matches.
  const std::string f = rtrim(form);
  if (f == "06288_14") return 11;
  if (f == "06288_13") return 5;
  if (f == "06288_15") return 4;
  return 99;
}

std::string ZMN_NAME_REP(int32_t kind) {
  static const char* const kNames[] = {
      "面計A0(図付)", "面計A1(図付)", "面計A2(図付)", "面計A3(図付)",
      "面計A4(図付)", "面計A5(図付)", "面計B0(図付)", "面計B1(図付)",
      "面計B2(図付)", "面計B3(図付)", "面計(図付)",   "面計B5(図付)"};
  // Kinds count from 1, so kind 5 takes the fifth entry, A4. Kind 99, the answer for an unknown
  // form, is out of range and gets the same text as kind 11.
  return kind >= 1 && kind <= 12 ? kNames[kind - 1] : "面計(図付)";
}

std::string document_name(const std::string& form, const uint8_t* parcel) {
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(parcel, part);
  std::string n = ZMN_NAME_REP(ZMN_KIND_GET2(form)) + rtrim(qor::pstr_view(part));
  // The minimum makes this a pure cut; a plain resize to 80 would pad a shorter name with NUL
  // bytes.
  n.resize(std::min<size_t>(n.size(), 80));
  qor::PStr t(n);
  coordarea::STR_FOM(t.raw(), 20);
  return std::string(t.view());
}

std::string CKU_NAM_DIVGET(int32_t code) { return coordarea::CKU_NAM_DIVGET(code); }

std::string point_label(std::string name, int condition) {
  return coordarea::SHT_DISP_SP(std::move(name), condition);
}

int GET_NONM_SENC() {
  uint8_t b[2] = {};
  STT_JKN_WND(6);
  // Reads two bytes while the condition page is open; only the first is the condition.
  RCL_JKN_DATA(1, b, 2);
  END_JKN_WND();
  return b[0];
}

void ZOKU_SEI_PUT(int32_t* context, const uint8_t* parcel) {
  uint8_t part[81] = {};
  GET_NM_FM_ENAME(parcel, part);
  const std::string land = rtrim(qor::pstr_view(part));
  // CHIBAN_PUT: the parcel number, item 1.
  field(context, 1, land.substr(0, qor::safe_cut(land, 16)));

  int32_t number = 0;
  GET_NO_FM_ENAME(parcel, &number);
  FUD_REC fud{};
  int32_t st = 1;
  FUD_GET(number, &fud, &st);
  // Owner, district and land category are all reached through this record, so without it only item
  // 1 is written.
  if (st != 0) return;
  MAN_REC man{};
  MAN_GET(fud.owner, &man, &st);
  // A missing owner leaves item 6 unwritten but does not stop the district and land category
  // below.
  if (st == 0) field(context, 6, rtrim(qor::pstr_view(man.name)));  // MAN_NAM_PUT
  const std::string district = CKU_NAM_DIVGET(fud.district);
  if (!district.empty()) field(context, 5, district);  // CKU_NAM_PUT
  CMK_REC cmk{};  // CMK_NAM_PUT: the present land category, item 2
  CMK_GET(fud.present, &cmk, &st);
  if (st == 0) {
    uint8_t name[81];
    std::memcpy(name, cmk.name, sizeof name);
    coordarea::STRIM(name);
    field(context, 2, std::string(qor::pstr_view(name)));
  }
}

double MENSEKI_MARUME_RTN(double d, const Rounding& r) {
  // Splitting off the whole part leaves only the fraction to round. With 2 coordinate digits and 3
  // double-area digits, 10.12346 gives 0.12346, then 0.1235, then 0.124 if the second method is
  // half up too; rounding once to 3 digits would give 0.123. The order of the two calls therefore
  // matters.
  const double p = std::trunc(d);
  double f = d - p;
  MAR_RTN(2 * r.coord_digits, 1, &f);
  MAR_RTN(r.double_digits, r.double_method, &f);
  return p + f;
}

void SCALE_OUT(int32_t* context, int32_t scale) {
  const Rounding r = rounding();
  uint8_t s[81] = {};
  coordarea::INT_STR(scale, 6, s);
  field(context, 7, std::string(qor::pstr_view(s)));
  double d = 0, unused = 0;
  ZAMEN_ALL_MEN(&d, &unused);
  field(context, 3, fmpr(d, 8, r.double_digits, r.double_method));
  // The area is half of the rounded double area; the area the run itself reports is left unused. A
  // rounded 10.124 gives 5.062 before the area rounding.
  const double area = MENSEKI_MARUME_RTN(d, r) * 0.5;
  field(context, 4, fmpr(area, 8, r.area_digits, r.area_method));
}

void MEISAI_PRINT(int32_t* context, void* edb, int32_t row) {
  coordarea::doc::NZ_CSD_WRITE_RECORD_STT(context, kTable);
  uint8_t name[41] = {};
  COD_REC c{};
  double direction = 0, distance = 0;
  int32_t st = 1;
  ZAMEN_CALC_PNT_GET(edb, row, name, &c, &direction, &distance, &st);
  // A point that cannot be read still opens and closes its record, so its row is there without
  // cells.
  if (st == 0) {
    const Rounding r = rounding();
    cell(context, 9, point_label(std::string(qor::pstr_view(name)), GET_NONM_SENC()));
    cell(context, 10, fmpr(c.x, 7, r.coord_digits, r.coord_method));
    cell(context, 11, fmpr(c.y, 7, r.coord_digits, r.coord_method));
    cell(context, 12, fmpr(distance, 6, r.dist_digits, r.dist_method));
    uint8_t t[256] = {};
    ANGPR(direction, 10, r.angle_digits, r.angle_method, t);
    cell(context, 13, rtrim(qor::pstr_view(t)));
    cell(context, 14, "");
  }
  coordarea::doc::NZ_CSD_WRITE_RECORD_END(context);
}

}  // namespace cashfig1
