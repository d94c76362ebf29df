// Requests to the point service and the hooks around its replies.
#include <cstring>
#include <string_view>

#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "point_service/pointsrv_internal.h"
#include "traverse/traverse_internal.h"
#include "qcore/text.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_service.h"
#include "y4appkit/study.h"
#include "y4appkit/survey.h"

namespace appkit {

namespace {

PointSrvHandler g_handler;
int32_t g_mode = 0;

// The service's remembered settings: the first 53 bytes of study 1; bytes
// 2..52 belong to the traverse point entry.
constexpr int16_t kStudyId = 1;
constexpr size_t kStudyBytes = 53;
bool g_study_loaded = false;
bool g_transform_reset = false;
uint8_t g_study[kStudyBytes] = {};

void load_study() {
  if (g_study_loaded) return;
  STUDY_ENTRY e{};
  uint8_t rec[kStudyRecordSize] = {};
  int32_t result = 1;
  OPN_STUDY(&e, kStudyId);
  GET_STUDY(&e, rec, &result);
  CLS_STUDY(&e);
  if (result == 0) std::memcpy(g_study, rec, kStudyBytes);
  else std::memset(g_study, 0, kStudyBytes);
  g_study_loaded = true;
}

// Requests 1 and 7: the in fields are copied before the out fields, which
// overlap them, are written.
void run_request(uint8_t* b, void* edb, bool revise) {
  const int16_t mode = qor::ld_i16(b + psrv::kSense);
  const int32_t first_no = qor::ld_i32(b + psrv::kNumber1);
  const int32_t last_no = qor::ld_i32(b + psrv::kNumber2);
  uint8_t first[17] = {}, last[17] = {};
  qor::pstr_set(first, qor::pstr_view(b + psrv::kName1), 16);
  qor::pstr_set(last, qor::pstr_view(b + psrv::kName2), 16);
  int32_t fip1 = 0, fip2 = 0;
  uint8_t result = 0;
  if (revise) PWR_INPUT(edb, g_mode, mode, first_no, last_no, first, last, &fip1, &fip2, &result);
  else ZHY_PNT_INPUT(edb, g_mode, mode, first_no, last_no, first, last, &fip1, &fip2, &result);
  b[psrv::kAccepted] = result;
  qor::st_i32(b + psrv::kFip1, fip1);
  qor::st_i32(b + psrv::kFip2, fip2);
  b[0] = revise ? 8 : 4;
}

// Request 0: the crossing point near the position at 1, 9 with the radius
// at 17.
void cross_request(uint8_t* b, void* edb) {
  const double x = qor::ld_f64(b + psrv::kX), y = qor::ld_f64(b + psrv::kY);
  const double radius = qor::ld_f64(b + psrv::kZ);
  uint8_t name[41] = {};
  int32_t fip = 0, eid = -1;
  PNT_CRS_4CALC(edb, g_mode, 0, x, y, radius, name, &fip, &eid);
  qor::st_i32(b + psrv::kCrossFip, fip);
  std::memcpy(b + psrv::kCrossName, name, 41);
  qor::st_i32(b + psrv::kCrossEid, eid);
}

// Requests 10 and 13: the traverse point entry between its open and close.
void traverse(uint8_t* b, void* edb, bool retry) {
  using namespace trvreq;
  TrvArgs a;
  a.edb = edb;
  a.instrument = b + kFirst;
  a.backsight = b + kSecond;
  a.shift = b[kControl1];
  a.mode = qor::ld_i16(b + kValue);
  a.vertical_kind = b[kControl2];
  a.study = g_study + 2;
  a.first_sighted = b + kChanged1;
  a.last_sighted = b + kChanged2;
  a.result = b + kResult;
  TRV_OPEN();
  if (retry) TRV_RETRY(a);
  else TRV_INPUT(a);
  TRV_CLOSE();
  std::memcpy(b + kFirst, b + kChanged1, 41);
  std::memcpy(b + kSecond, b + kChanged2, 41);
  b[0] = retry ? 14 : 11;
}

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

void POINTSRV_CALL_END(void) {
  if (!g_study_loaded) return;
  uint8_t rec[kStudyRecordSize] = {};
  std::memcpy(rec, g_study, kStudyBytes);
  keep_study(kStudyId, rec);
}

void POINTSRV_CALL(POINTSRV_REQ* req, void* edb, void* dbcb) {
  if (g_handler) {
    g_handler(req->bytes, edb, dbcb);
    return;
  }
  if (!g_transform_reset) {
    FASTMTRX();
    g_transform_reset = true;
  }
  load_study();
  uint8_t* b = req->bytes;
  switch (b[0]) {
    case 0:
      cross_request(b, edb);
      break;
    case 1:
    case 7:
      run_request(b, edb, b[0] == 7);
      break;
    case 9:
      g_mode = qor::ld_i16(b + psrv::kMode);
      break;
    case 10:
    case 13:
      traverse(b, edb, b[0] == 13);
      break;
    default:  // 5, 15, 16: nothing
      break;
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
