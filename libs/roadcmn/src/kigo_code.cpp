// Module KIGO_SRC: lookups in the symbol code table of Y4RKOUZO, one
// record at a time, with the side-mark rules of the two-character codes.
#include <cstring>
#include <string>
#include <string_view>

#include "qcore/paths.h"
#include "kigo_text.h"
#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "y4gr_zus/y4gr_zus.h"

namespace road {

namespace {

// Answers questions about a symbol code or number by fetching one record from the code table and
// handing back the part asked for. The public lookups go through search, which opens the table,
// reads by code or by number, and closes it again, so no record is held between calls. Callers
// that accept a side mark first pass the code through side_mark_off, which cuts the third
// character and reports whether it reverses the symbol. KIGO_DATA_INIT only tests that the table's
// file exists.
std::string no_blanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The side-mark rule on a plain text.
std::string side_mark_off(std::string code, bool& reversed) {
  reversed = false;
  // Only a three-character code can carry a mark: "HBR" becomes "HB" with reversed true, "HBL"
  // becomes "HB" with reversed false, and a bare "HB" is left as it is.
  if (code.size() == 3 && std::string_view("ELRS").find(code[2]) != std::string_view::npos) {
    reversed = code[2] == 'E' || code[2] == 'R';
    code.erase(2);
  }
  return code;
}

bool search(const std::string& code, int32_t number, KIGO_CODE_REC& rec) {
  // An empty code together with number 0 asks for nothing, so the table is not opened. A code that
  // is not empty wins over the number.
  if (code.empty() && number == 0) return false;
  if (!OUDAN_KIGO_START()) return false;
  if (!code.empty()) {
    std::string c = code.substr(0, 4);
    // The lookup key is four characters wide, so "HB" is searched as "HB" and two blanks.
    c.resize(4, ' ');
    uint8_t t[5];
    qor::pstr_set(t, c, 4);
    OUDAN_KIGO_MENORY_GET2(t, &rec);
  } else {
    OUDAN_KIGO_MENORY_GET(number, &rec);
  }
  // A record whose code is four blanks counts as not found, whatever the fetch left in its other
  // fields.
  const bool found = qor::pstr_view(rec.code) != "    ";
  OUDAN_KIGO_END();
  return found;
}

}  // namespace

void KIGO_DATA_INIT(int32_t& status) {
  status = 1;
  const std::string path = y4gr_zus::join(y4gr_zus::folder("PATDIR", "B:\\ROAD\\PAT\\"), y4rkouzo::kFileName);
  const qor::HostPath hp = qor::host_path(path);
  std::error_code ec;
  if (hp.ok() && qor::fs::is_regular_file(hp.path, ec)) status = 0;
}

bool KIGOF_SERCH(const uint8_t* code, int32_t number, KIGO_CODE_REC& rec) {
  return search(text_of(code, 4), number, rec);
}

bool KIGO_CODE_SERCH(const uint8_t* code) {
  KIGO_CODE_REC r{};
  return KIGOF_SERCH(code, 0, r);
}

void KIGONO_TO_NAME(int32_t number, uint8_t* name80) {
  KIGO_CODE_REC r{};
  qor::pstr_set(name80, search("", number, r) ? qor::pstr_view(r.name) : "", 80);
}

void KIGO_CODE_SRC(int32_t number, uint8_t* code4) {
  KIGO_CODE_REC r{};
  qor::pstr_set(code4, search("", number, r) ? qor::pstr_view(r.code) : "", 4);
}

void KIGO_NO_SRC(const uint8_t* code, int32_t& number) {
  KIGO_CODE_REC r{};
  number = KIGOF_SERCH(code, 0, r) ? r.no : 0;
}

void PRM_DEF_CGET(const uint8_t* code, uint8_t& form) {
  KIGO_CODE_REC r{};
  form = KIGOF_SERCH(code, 0, r) ? r.form : 0;
}

void PRM_DEF_NGET(const uint8_t* code, uint8_t* name16) {
  KIGO_CODE_REC r{};
  qor::pstr_set(name16, KIGOF_SERCH(code, 0, r) ? qor::pstr_view(r.name) : "", 16);
}

void CHK_YOYAKU_CHAR(bool& reversed, uint8_t* code) {
  // On a null code, reversed keeps the value the caller gave it.
  if (!code) return;
  const std::string s(qor::pstr_view(code));
  const std::string t = side_mark_off(s, reversed);
  if (t != s) qor::pstr_set(code, t);
}

bool CHK_ONEPNT_LR_CHAR(bool lrmark, const uint8_t* code) {
  if (!lrmark) return false;
  const std::string c = text_of(code, 4);
  for (const char* head : {"HB", "HT", "HR", "TK"})
    if (c.rfind(head, 0) == 0) return true;
  return false;
}

bool ST_4_SAME(const uint8_t* a, const uint8_t* b) {
  bool ra = false, rb = false;
  // Blanks and side marks are dropped on both sides and the two reversed flags are ignored, so
  // "HBR" and "HBL" compare as the same code.
  return side_mark_off(no_blanks(text_of(a, 4)), ra) == side_mark_off(no_blanks(text_of(b, 4)), rb);
}

bool CODE_TO_PARADATA(const uint8_t* code, bool lrmark, int32_t& number, int32_t& group, int32_t& part) {
  // The results are zeroed before the search, so a caller that ignores the return value sees 0 for
  // an unknown code.
  number = group = part = 0;
  bool reversed = false;
  const std::string c = side_mark_off(no_blanks(text_of(code, 4)), reversed);
  KIGO_CODE_REC r{};
  if (!search(c, 0, r)) return false;
  // A negative number stands for the reversed side: if "HB" has number 12, "HBR" gives -12 and
  // "HBL" gives 12.
  number = reversed ? -r.no : r.no;
  group = r.group, part = r.part;
  uint8_t t[5];
  qor::pstr_set(t, c, 4);
  // the left/right mark sets the sign; it never flips it back
  if ((group == 1 && CHK_ONEPNT_LR_CHAR(lrmark, t)) || (group == 4 && lrmark)) number = -std::abs(number);
  return true;
}

void PRM_DEF_ALLGET(const uint8_t* code, KIGO_PARAM& param, int32_t& status) {
  // The parameters are written only once the code is found; with status 1 the caller's param is
  // unchanged. Its chr field is not set in either case.
  status = 1;
  bool reversed = false;
  const std::string c = side_mark_off(text_of(code, 4), reversed);
  KIGO_CODE_REC r{};
  if (!search(c, 0, r)) return;
  status = 0;
  param.no = int16_t(reversed ? -r.no : r.no);
  param.group = r.group, param.part = r.part;
  param.p1 = r.defaults[0], param.p2 = r.defaults[1], param.p3 = r.defaults[2], param.p4 = r.defaults[3];
}

}  // namespace road
