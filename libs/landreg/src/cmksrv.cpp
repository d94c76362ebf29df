// Module CMKSRV: the land-category table "地目.DBC" with its rounding.
#include <cstddef>

#include "landreg/landreg.h"
#include "numeric_service.h"

namespace {

using landreg::Field;
using landreg::Kind;

// Serves the land-category table to C callers by passing each call to one shared NumericService
// built from the field list and spec below. CMK_STT opens the table before the other calls, and
// CMK_END closes it.
constexpr Field kFields[] = {
    {"地目CD", Kind::Int, offsetof(CMK_REC, code)},
    {"地目名称", Kind::Text, offsetof(CMK_REC, name)},
    {"丸め", Kind::Int, offsetof(CMK_REC, rounding)},
};
// Codes are keyed in 2 columns, and the 3 must match the entries of kFields.
constexpr landreg::TableSpec kSpec{"地目.DBC", "地目.IDX", "地目CD", 2, kFields, 3};

// Built on the first call and kept, so the table opened by CMK_STT is the one later calls work on.
landreg::NumericService<CMK_REC>& service() {
  static landreg::NumericService<CMK_REC> s(kSpec);
  return s;
}

}  // namespace

extern "C" {

void CMK_STT(void) { service().stt(); }
void CMK_SEK(int32_t code, int32_t* status) { service().sek(code, status); }
void CMK_GET(int32_t code, CMK_REC* record, int32_t* status) {
  service().get(code, record, status);
}
void CMK_PUT(int32_t code, const CMK_REC* record, int32_t* status) {
  service().put(code, record, status);
}
void CMK_DEL(int32_t code, int32_t* status) { service().del(code, status); }
// The code passed in sets where the list starts; it is replaced only when the status comes back 0.
void CMK_LST(int32_t* code, int32_t* status) {
  landreg::list_code(service().table(), "地目リスト", "地目CD", "地目名称,丸め", code, status);
}
void CMK_MAX(int32_t* count) { service().max(count); }
void CMK_TOP(int32_t* status) { service().top(status); }
void CMK_SKP(int32_t* status) { service().skp(status); }
void CMK_READ(CMK_REC* record) { service().read(record); }
void CMK_END(void) { service().end(); }

}  // extern "C"
