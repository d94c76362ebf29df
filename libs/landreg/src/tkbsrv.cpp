// Module TKBSRV: the land-type table "土地種別.DBC", the one Y4APPKIT's land
// categories open (same file, same key).
#include <cstddef>

#include "landreg/landreg.h"
#include "numeric_service.h"

namespace {

using landreg::Field;
using landreg::Kind;

constexpr Field kFields[] = {
    {"CODE", Kind::Int, offsetof(TKD_REC, code)},
    {"土地種別", Kind::Text, offsetof(TKD_REC, name)},
};
// The key text is as wide as the CODE field, two characters, so code 3 is looked up as " 3" with a
// leading blank. The closing 2 goes with kFields and has to follow when a field is added there.
constexpr landreg::TableSpec kSpec{"土地種別.DBC", "土地種別.IDX", "CODE", 2, kFields, 2};

// The object is built on the first call and shared by the whole process, so the record TKD_TOP or
// TKD_SKP moves to is the one TKD_READ takes.
landreg::NumericService<TKD_REC>& service() {
  static landreg::NumericService<TKD_REC> s(kSpec);
  return s;
}

}  // namespace

extern "C" {

void TKD_STT(void) { service().stt(); }
void TKD_SEK(int32_t code, int32_t* status) { service().sek(code, status); }
void TKD_GET(int32_t code, TKD_REC* record, int32_t* status) {
  service().get(code, record, status);
}
void TKD_PUT(int32_t code, const TKD_REC* record, int32_t* status) {
  service().put(code, record, status);
}
void TKD_DEL(int32_t code, int32_t* status) { service().del(code, status); }
void TKD_LST(int32_t* code, int32_t* status) {
  landreg::list_code(service().table(), "土地種別リスト", "CODE", "土地種別", code, status);
}
void TKD_MAX(int32_t* count) { service().max(count); }
void TKD_TOP(int32_t* status) { service().top(status); }
void TKD_SKP(int32_t* status) { service().skp(status); }
// No status comes back here, so a caller has to look at the one from TKD_TOP or TKD_SKP before
// using the record.
void TKD_READ(TKD_REC* record) { service().read(record); }
void TKD_END(void) { service().end(); }

}  // extern "C"
