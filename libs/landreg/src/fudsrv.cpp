// Module FUDSRV: the parcel information "画地情報.DBZ". The address number
// is an integer field held in the program record as its decimal text; the
// field "地番", which the service does not carry, keeps its value.
#include <cstddef>

#include "landreg/landreg.h"
#include "numeric_service.h"

namespace {

using landreg::Field;
using landreg::Kind;

constexpr Field kFields[] = {
    {"Ｎｏ", Kind::Int, offsetof(FUD_REC, number)},
    {"土地種別", Kind::Int, offsetof(FUD_REC, kind)},
    {"地区", Kind::Int, offsetof(FUD_REC, district)},
    {"現況地目", Kind::Int, offsetof(FUD_REC, present)},
    {"公簿地目", Kind::Int, offsetof(FUD_REC, registered)},
    {"所有者", Kind::Text, offsetof(FUD_REC, owner)},
    {"住所No", Kind::IntText, offsetof(FUD_REC, address)},
    {"納税者", Kind::Text, offsetof(FUD_REC, taxpayer)},
    {"公簿面積", Kind::Real, offsetof(FUD_REC, area)},
};
constexpr landreg::TableSpec kSpec{"画地情報.DBZ", "画地情報.IDX", "Ｎｏ", 5, kFields, 9};

landreg::NumericService<FUD_REC>& service() {
  static landreg::NumericService<FUD_REC> s(kSpec);
  return s;
}

}  // namespace

extern "C" {

void FUD_STT(void) { service().stt(); }
void FUD_SEK(int32_t number, int32_t* status) { service().sek(number, status); }
void FUD_GET(int32_t number, FUD_REC* record, int32_t* status) {
  service().get(number, record, status);
}
void FUD_PUT(int32_t number, const FUD_REC* record, int32_t* status) {
  service().put(number, record, status);
}
void FUD_DEL(int32_t number, int32_t* status) { service().del(number, status); }
void FUD_LST(int32_t* number, int32_t* status) {
  landreg::list_code(service().table(), "土地情報リスト", "Ｎｏ", "地番", number, status);
}
void FUD_MAX(int32_t* count) { service().max(count); }
void FUD_TOP(int32_t* status) { service().top(status); }
void FUD_SKP(int32_t* status) { service().skp(status); }
void FUD_READ(FUD_REC* record) { service().read(record); }
void FUD_END(void) { service().end(); }

}  // extern "C"
