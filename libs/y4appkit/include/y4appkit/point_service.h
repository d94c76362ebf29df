// Requests to the point service: the crossing point, the coordinate-point
// input of two number/name records (plain and powered), the reference mode;
// the five hooks called around a reply; point-reference mode.
//
// A request is a 516-byte record handed to POINTSRV_CALL: byte 0 the
// request code on the way in and the reply code on the way out, the fields
// of the request after it (POINTSRV_REQ gives their offsets). The service
// answers request 0 (the crossing point) and 9 (the kind code) with the
// code unchanged, 1 (new points of a run) with 4, 7 (revision of a run)
// with 8, 10 and 13 (the traverse point entry, traverse_entry.h) with 11
// and 14; 5, 15 and 16 do nothing. It keeps its remembered settings (the
// first 53 bytes of study 1) from its first request to POINTSRV_CALL_END.
//
// The coordinate input window "座標入力" of the run inputs: X and Y with 4
// or 7 decimals, Z on or off; both modes are kept in study 6150 by the
// new-point runs (ZHY_PNT_INPUT, FROM_TO_ZHY_INPUT), not by a revision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "qcore/record.h"
#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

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

// Runs of points of entity kind `jk` by naming mode (0 and 3 by name, 1 by
// number, 2 by number and name) from the first to the last number or name
// part (17-byte texts): points that have coordinates are taken (revision:
// shown to be changed), the others asked in the window or picked; with
// on-screen button 3 on, ZHY_PNT_INPUT reserves their coordinate records
// without a window. Result 1 when a point was made or found.
void ZHY_PNT_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
                   const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
                   int32_t* fip2, uint8_t* result);
void PWR_INPUT(void* edb, int32_t jk, int32_t mode, int32_t first_no, int32_t last_no,
               const uint8_t* first_name, const uint8_t* last_name, int32_t* fip1,
               int32_t* fip2, uint8_t* result);
// The same run for the kind and naming mode of `rec`; the number and name
// part of the last point done come back (unchanged when none) and `ended`
// tells that the input was left with key 7 or 8.
void FROM_TO_ZHY_INPUT(void* edb, const NMREC* rec, int32_t first_no, int32_t last_no,
                       const uint8_t* first_name, const uint8_t* last_name, int32_t* last_done,
                       uint8_t* last_part, int32_t* fip1, int32_t* fip2, bool* ended);
// Points (kind 111) from entity name `first` to `last` (41 bytes each) on
// the library's entity block. Result 0 when the run was not left; else 1
// when no point was done (both names emptied), 2 when one was (`last`
// emptied), 3 otherwise (`last` becomes the last point done).
void FROMTO_ZAHYOU_INP(uint8_t* first, uint8_t* last, int32_t* result);
// The window of FROM_TO_ZHY_INPUT: INIT marks it not open, OPEN opens it
// only then, CLOSE closes it only when open (each use starts with INIT).
void ZHY_WND_INIT(void);
void ZHY_WND_OPEN(CCB* ccb, int32_t mode);
void ZHY_WND_CLOSE(CCB* ccb, int32_t mode);
// One new point of kind 121 at (x, y) without Z under a new name and a new
// operation id; its coordinate record number comes back.
void EP_PNT_MAKE(void* edb, double x, double y, int32_t* oprc_id, int32_t* fip, uint8_t* enm);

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

// A test seam: while a handler is installed it answers POINTSRV_CALL in
// place of the service; it gets the record (reply code to be written into
// byte 0), the entity block and the drawing block. Returns the handler it
// replaces; an empty handler gives the service back.
using PointSrvHandler = std::function<void(uint8_t* req, void* edb, void* dbcb)>;
PointSrvHandler set_pointsrv_handler(PointSrvHandler handler);
// The kind code of POINTSRV_CALL_STT or request 9 (0 before any).
int32_t pointsrv_mode();

}  // namespace appkit
