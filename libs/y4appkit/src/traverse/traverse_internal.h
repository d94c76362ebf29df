// The traverse point entry as the point service runs it (requests 10 and
// 13): the tables are opened and closed around one request.
#pragma once

#include <cstddef>
#include <cstdint>

#include "y4conlib/y4conlib.h"
#include "y4rdbhea/y4rdbhea.h"

namespace appkit {

// Offsets of the request record of requests 10 and 13 (169 bytes).
namespace trvreq {
inline constexpr size_t kFirst = 1, kSecond = 42;     // 41 bytes each
inline constexpr size_t kControl1 = 83, kValue = 84, kControl2 = 86;
inline constexpr size_t kChanged1 = 87, kChanged2 = 128;  // 41 bytes each
inline constexpr size_t kResult = 83;
inline constexpr size_t kSize = 169;
}  // namespace trvreq

struct TrvArgs {
  void* edb = nullptr;
  const uint8_t* instrument = nullptr;  // length-prefixed, up to 40
  const uint8_t* backsight = nullptr;
  uint8_t shift = 0;                    // a step moves the instrument on
  int16_t mode = 0;                     // naming mode 0..3
  uint8_t vertical_kind = 0;            // 1: a level sight has vertical angle 0
  uint8_t* study = nullptr;             // bytes 2..52 of the service's study data;
                                        // study[0] bit 0: slope form
  uint8_t* first_sighted = nullptr;     // in and out, length-prefixed, up to 40
  uint8_t* last_sighted = nullptr;
  uint8_t* result = nullptr;
};

void TRV_OPEN();
void TRV_CLOSE();
void TRV_INPUT(const TrvArgs& args);
void TRV_RETRY(const TrvArgs& args);

// The angle and distance tables between TRV_OPEN and TRV_CLOSE.
RDB_TABLE_BLOCK* trv_angle_table();
RDB_TABLE_BLOCK* trv_distance_table();

// Traverse points are entities of kind 101.
inline constexpr int32_t kTraverseKind = 101;

// Names are entity names (length-prefixed, up to 40).
bool YACHO_GET(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, int32_t vertical_kind,
               const uint8_t* instrument, const uint8_t* backsight, const uint8_t* sighted);
bool NONM_UPDWN(void* edb, int32_t mode, bool shift, uint8_t* instrument, uint8_t* backsight,
                uint8_t* sighted, const uint8_t* last);
void NM_CNT(const uint8_t* previous, uint8_t* sighted);
bool NM_NULL(const uint8_t* name);
bool RSV_ENM(void* edb, const uint8_t* name, int32_t kind);
void RESERVE_ENAME(void* edb, const uint8_t* name, int32_t kind);
void RNM_ENAME(void* edb, const uint8_t* old_name, const uint8_t* new_name);
bool SAME_NO(const uint8_t* a, const uint8_t* b);
// Shows an angle above 0.00001 rad brought into one turn and rounded to
// whole seconds (the angle is changed so); a smaller one is not shown.
void DISP_NORM(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
               double* angle);

}  // namespace appkit
