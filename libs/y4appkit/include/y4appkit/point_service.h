// Requests to the point service: the crossing point, the coordinate-point
// input of two number/name records (plain and powered), the reference mode;
// the five hooks called around a reply; point-reference mode.
//
// A request is a 516-byte record handed to POINTSRV_CALL: byte 0 the
// request code on the way in and the reply code on the way out, the fields
// of the request after it (POINTSRV_REQ gives their offsets). The point
// service itself is not part of the library yet: POINTSRV_CALL hands the
// record to the installed handler (appkit::set_pointsrv_handler); without
// one a known request answers reply 5 (nothing done) and an unknown one 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "qcore/record.h"
#include "y4appkit/nmrec.h"

extern "C" {

struct QOR_PACKED POINTSRV_REQ {
  uint8_t bytes[516];
};
QOR_RECORD(POINTSRV_REQ, 516);

// Request codes.
enum : uint8_t {
  kPsrvCross = 0,      // crossing point: x, y, z at 1, 9, 17
  kPsrvPointName = 1,  // coordinate-point input of two records
  kPsrvPower = 7,      // its powered variant
  kPsrvMode = 9,       // keep the mode (16-bit at 1)
};

// Field offsets of the requests and their answers.
namespace psrv {
inline constexpr size_t kX = 1, kY = 9, kZ = 17;                  // request 0
inline constexpr size_t kCrossFip = 25, kCrossName = 29, kCrossEid = 70;
inline constexpr size_t kSense = 1, kNumber1 = 3, kNumber2 = 7;   // requests 1, 7
inline constexpr size_t kName1 = 11, kName2 = 28;                 // 17 bytes each
inline constexpr size_t kAccepted = 1, kFip1 = 2, kFip2 = 6;      // their results
inline constexpr size_t kHookValue = 1, kHookText = 5, kHookRec = 46;  // replies 2, 3
inline constexpr size_t kMode = 1;                                // request 9
}  // namespace psrv

void POINTSRV_CALL_STT(int32_t mode);
void POINTSRV_CALL_END(void);
void POINTSRV_CALL(POINTSRV_REQ* req, void* edb, void* dbcb);

// Request 0: the crossing point at (x, y, z); entity id, figure pointer and
// entity name of the point come back.
void CRS_4CALC(double x, double y, double z, int32_t* eid, int32_t* fip, uint8_t* enm40);
// Requests 1 and 7 with the caller's entity block; the results are written
// only on the results reply (4, powered 8).
void MNG_EPNM(void* edb, uint8_t hook_flag, const NMREC* first, const NMREC* second,
              int32_t* fip1, int32_t* fip2, uint8_t* accepted);
void MNG_EPNM_POWER(void* edb, uint8_t hook_flag, const NMREC* first, const NMREC* second,
                    int32_t* fip1, int32_t* fip2, uint8_t* accepted);
// Request 9, then the reference mode of the library.
void CHG_PNT_MODE(int16_t mode);
void STT_REF_PNT(void);
void END_REF_PNT(void);

// Hooks around a reply; they do nothing.
void STT_ZINP_TO_AP(uint8_t flag);
void BFR_ZINP_TO_AP(int32_t value, const uint8_t* text40, const uint8_t* record26);
void AFT_ZINP_TO_AP(int32_t value, const uint8_t* text40, const uint8_t* record26);
void REFRESH_ZINP_TO_AP(void);
void END_ZINP_TO_AP(void);

}  // extern "C"

namespace appkit {

// What answers POINTSRV_CALL until the point service is part of the suite:
// the handler gets the record (reply code to be written into byte 0), the
// entity block and the drawing block. Returns the handler it replaces; an
// empty handler restores the built-in answers.
using PointSrvHandler = std::function<void(uint8_t* req, void* edb, void* dbcb)>;
PointSrvHandler set_pointsrv_handler(PointSrvHandler handler);
// The mode of POINTSRV_CALL_STT (0 before any).
int32_t pointsrv_mode();

}  // namespace appkit
