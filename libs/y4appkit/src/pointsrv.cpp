// Requests to the point service and the hooks around its replies.
#include <cstring>
#include <string_view>

#include "appkit_clients.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_service.h"

namespace appkit {

namespace {

PointSrvHandler g_handler;
int32_t g_mode = 0;

// A name of up to `cap` characters into a length-prefixed field of the
// request (the length byte first, cut at a whole character).
void put_name(uint8_t* field, const uint8_t* pstr, size_t cap) {
  std::memset(field, 0, cap + 1);
  qor::pstr_set(field, qor::pstr_view(pstr), cap);
}

void fill_names(POINTSRV_REQ& req, uint8_t code, const NMREC* first, const NMREC* second) {
  uint8_t* b = req.bytes;
  b[0] = code;
  qor::st_i16(b + psrv::kSense, first->sense);
  qor::st_i32(b + psrv::kNumber1, first->number);
  qor::st_i32(b + psrv::kNumber2, second->number);
  put_name(b + psrv::kName1, first->name, 16);
  put_name(b + psrv::kName2, second->name, 16);
}

void hook_bfr(const POINTSRV_REQ& req, bool after) {
  const uint8_t* b = req.bytes;
  uint8_t text[41] = {};
  qor::pstr_set(text, qor::pstr_view(b + psrv::kHookText), 40);
  const int32_t value = qor::ld_i32(b + psrv::kHookValue);
  if (after) AFT_ZINP_TO_AP(value, text, b + psrv::kHookRec);
  else BFR_ZINP_TO_AP(value, text, b + psrv::kHookRec);
}

void results(const POINTSRV_REQ& req, int32_t* fip1, int32_t* fip2, uint8_t* accepted) {
  *accepted = req.bytes[psrv::kAccepted];
  *fip1 = qor::ld_i32(req.bytes + psrv::kFip1);
  *fip2 = qor::ld_i32(req.bytes + psrv::kFip2);
}

void names_request(void* edb, uint8_t hook_flag, const NMREC* first, const NMREC* second,
                   int32_t* fip1, int32_t* fip2, uint8_t* accepted, bool power) {
  STT_ZINP_TO_AP(hook_flag);
  POINTSRV_REQ req{};
  fill_names(req, power ? kPsrvPower : kPsrvPointName, first, second);
  POINTSRV_CALL(&req, edb, kept_dbcb());
  const uint8_t reply = req.bytes[0];
  if (reply == 2) hook_bfr(req, false);
  else if (reply == 3) hook_bfr(req, true);
  else if (reply == 6) REFRESH_ZINP_TO_AP();
  else if (reply == (power ? 8 : 4)) results(req, fip1, fip2, accepted);
  END_ZINP_TO_AP();
}

}  // namespace

PointSrvHandler set_pointsrv_handler(PointSrvHandler handler) {
  PointSrvHandler old = std::move(g_handler);
  g_handler = std::move(handler);
  return old;
}

int32_t pointsrv_mode() { return g_mode; }

}  // namespace appkit

using namespace appkit;

extern "C" {

void POINTSRV_CALL_STT(int32_t mode) { g_mode = mode; }

void POINTSRV_CALL_END(void) {}

void POINTSRV_CALL(POINTSRV_REQ* req, void* edb, void* dbcb) {
  if (g_handler) {
    g_handler(req->bytes, edb, dbcb);
    return;
  }
  switch (req->bytes[0]) {
    case 0: case 1: case 5: case 7: case 9: case 10: case 13: case 15: case 16:
      req->bytes[0] = 5;  // nothing done: no point service in the suite yet
      break;
    default:
      req->bytes[0] = 255;
  }
}

void CRS_4CALC(double x, double y, double z, int32_t* eid, int32_t* fip, uint8_t* enm40) {
  POINTSRV_REQ req{};
  uint8_t* b = req.bytes;
  b[0] = kPsrvCross;
  qor::st_f64(b + psrv::kX, x);
  qor::st_f64(b + psrv::kY, y);
  qor::st_f64(b + psrv::kZ, z);
  POINTSRV_CALL(&req, kept_edb(), kept_dbcb());
  *eid = qor::ld_i32(b + psrv::kCrossEid);
  *fip = qor::ld_i32(b + psrv::kCrossFip);
  qor::pstr_set(enm40, qor::pstr_view(b + psrv::kCrossName), 40);
}

void MNG_EPNM(void* edb, uint8_t hook_flag, const NMREC* first, const NMREC* second,
              int32_t* fip1, int32_t* fip2, uint8_t* accepted) {
  names_request(edb, hook_flag, first, second, fip1, fip2, accepted, false);
}

void MNG_EPNM_POWER(void* edb, uint8_t hook_flag, const NMREC* first, const NMREC* second,
                    int32_t* fip1, int32_t* fip2, uint8_t* accepted) {
  names_request(edb, hook_flag, first, second, fip1, fip2, accepted, true);
}

void CHG_PNT_MODE(int16_t mode) {
  POINTSRV_REQ req{};
  req.bytes[0] = kPsrvMode;
  qor::st_i16(req.bytes + psrv::kMode, mode);
  POINTSRV_CALL(&req, kept_edb(), kept_dbcb());
  set_ref_mode(mode);
}

void STT_REF_PNT(void) { STT_REF_JPS(1); }
void END_REF_PNT(void) { END_REF_JPS(); }

void STT_ZINP_TO_AP(uint8_t) {}
void BFR_ZINP_TO_AP(int32_t, const uint8_t*, const uint8_t*) {}
void AFT_ZINP_TO_AP(int32_t, const uint8_t*, const uint8_t*) {}
void REFRESH_ZINP_TO_AP(void) {}
void END_ZINP_TO_AP(void) {}

}  // extern "C"
