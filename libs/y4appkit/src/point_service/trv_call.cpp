// The call interface of the traverse point entry: the arguments packed into
// a request of the point service and the answer unpacked.
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "traverse/traverse_internal.h"
#include "y4appkit/point_service.h"
#include "y4appkit/traverse_entry.h"

namespace {

void put_name(uint8_t* field, const uint8_t* pstr) {
  std::memset(field, 0, 41);
  qor::pstr_set(field, qor::pstr_view(pstr), 40);
}

void trv_request(uint8_t code, void* edb, const uint8_t* first, const uint8_t* second,
                 uint8_t control1, int16_t value, uint8_t control2, uint8_t* changed1,
                 uint8_t* changed2, uint8_t* result) {
  using namespace appkit::trvreq;
  POINTSRV_REQ req{};
  uint8_t* b = req.bytes;
  b[0] = code;
  put_name(b + kFirst, first);
  put_name(b + kSecond, second);
  b[kControl1] = control1;
  qor::st_i16(b + kValue, value);
  b[kControl2] = control2;
  put_name(b + kChanged1, changed1);
  put_name(b + kChanged2, changed2);
  POINTSRV_CALL(&req, edb, appkit::kept_dbcb());
  if (b[0] != code + 1) return;  // 11 or 14; anything else leaves the outputs
  *result = b[kResult];
  qor::pstr_set(changed1, qor::pstr_view(b + kFirst), 40);
  qor::pstr_set(changed2, qor::pstr_view(b + kSecond), 40);
}

}  // namespace

extern "C" {

void TRV_EPNM(void* edb, const uint8_t* first, const uint8_t* second, uint8_t control1,
              int16_t value, uint8_t control2, uint8_t* changed1, uint8_t* changed2,
              uint8_t* result) {
  trv_request(10, edb, first, second, control1, value, control2, changed1, changed2, result);
}

// TRV_POWER (the routine of module TRV2CALL).
void TRV_POWER(void* edb, const uint8_t* first, const uint8_t* second, uint8_t control1,
               int16_t value, uint8_t control2, uint8_t* changed1, uint8_t* changed2,
               uint8_t* result) {
  trv_request(13, edb, first, second, control1, value, control2, changed1, changed2, result);
}

void POINT_SRV_SET(int32_t, int32_t) {}
void POINT_SRV_RTN(int32_t, int32_t) {}

}  // extern "C"
