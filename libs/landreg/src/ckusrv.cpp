// Module CKUSRV: the district table "地区.DBC". A district code holds a
// main district in its thousands and a sub-district in the full value.
#include <cstddef>
#include <cstring>
#include <string>

#include "landreg/landreg.h"
#include "landreg/screens.h"
#include "numeric_service.h"
#include "qcore/text.h"
#include "y4appkit/subprc.h"

namespace {

using landreg::Field;
using landreg::Kind;

// Serves the district table to C callers by passing each call to one shared NumericService, which
// the field list and table spec below describe. CKU_STT has to open the table before the other
// calls and CKU_END closes it. CKU_GET2 adds a lookup of its own that joins the names of the two
// district levels, and CKU_LST runs the two-level list screen on the same table block.
constexpr Field kFields[] = {
    {"地区CD", Kind::Int, offsetof(CKU_REC, code)},
    {"地区名称", Kind::Text, offsetof(CKU_REC, name)},
};
// Width 5 equals the five columns in which the list screen writes its codes; the last number must
// match the entries of kFields.
constexpr landreg::TableSpec kSpec{"地区.DBC", "地区.IDX", "地区CD", 5, kFields, 2};

landreg::NumericService<CKU_REC>& service() {
  static landreg::NumericService<CKU_REC> s(kSpec);
  return s;
}

// The name without its half-width blanks.
std::string without_blanks(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    // A two-byte character is stepped over whole, so its second byte is not tested as a blank and
    // full-width blanks stay. A lead byte at the very end counts as one byte, which keeps the read
    // inside the name.
    const size_t n = qor::is_lead(uint8_t(name[i]), qor::LeadSet::Cp932) && i + 1 < name.size()
                         ? 2 : 1;
    if (!(n == 1 && name[i] == ' ')) out.append(name.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

extern "C" {

// 3012 gives main 3000 and sub 3012, 3000 gives 3000 and 0, and 12 gives 12 and 0. The sub part is
// a complete code that can be looked up as it is.
void CKU_CODE_GET(int32_t code, int32_t* main, int32_t* sub) {
  if (code <= 999) {
    *main = code;
    *sub = 0;
    return;
  }
  *main = code / 1000 * 1000;
  *sub = code != *main ? code : 0;
}

void CKU_STT(void) { service().stt(); }
void CKU_SEK(int32_t code, int32_t* status) { service().sek(code, status); }
void CKU_GET(int32_t code, CKU_REC* record, int32_t* status) {
  service().get(code, record, status);
}

void CKU_GET2(int32_t code, CKU_REC* record, int32_t* status) {
  *status = -1;
  int32_t main = 0, sub = 0;
  CKU_CODE_GET(code, &main, &sub);
  int32_t st = 0;
  CKU_GET(main, record, &st);
  // Without the main district the result stays -1, whatever the table's own status was.
  if (st != 0) return;
  std::string name(landreg::field_text(record->name));
  CKU_REC part = *record;
  CKU_GET(sub, &part, &st);
  // A missing sub-district is no failure: the name is then that of the main district alone and the
  // status is 0.
  if (st == 0) name += landreg::field_text(part.name);
  name = without_blanks(name);
  // The record read was the main one, so the code asked for is put back over it.
  record->code = code;
  qor::pstr_set(record->name, std::string_view(name).substr(0, qor::safe_cut(name, 80)), 80);
  *status = 0;
}

void CKU_PUT(int32_t code, const CKU_REC* record, int32_t* status) {
  service().put(code, record, status);
}
void CKU_DEL(int32_t code, int32_t* status) { service().del(code, status); }

void CKU_LST(int32_t* code, int32_t* status) {
  landreg::CodeTable& t = service().table();
  qor::PStr key(landreg::list_start_key(t, *code));
  ZOK_CKU_LST(t.block(), qor::PStr("地区リスト").raw(), qor::PStr("地区CD").raw(),
              qor::PStr("地区名称").raw(), key.raw(), status);
  if (*status == 0) *code = ZOK_STRINT(key.raw());
}

void CKU_MAX(int32_t* count) { service().max(count); }
void CKU_TOP(int32_t* status) { service().top(status); }
void CKU_SKP(int32_t* status) { service().skp(status); }
void CKU_READ(CKU_REC* record) { service().read(record); }
void CKU_END(void) { service().end(); }

}  // extern "C"
