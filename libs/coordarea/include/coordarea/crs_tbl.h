// Module CRS_TBL (generation B): the crossing, sequence and loop tables of
// one parcel cut by the map sheets (zmn_utl.h), the tracer that turns them
// into the pieces of the parcel in each sheet, and the pieces' labels.
//
// Crossing records are addressed 1 to count; sheet indexes are those of
// the map-sheet table (1-based); sides and corners 1 to 4 as zmn_utl.h
// numbers them. The sequence table holds crossing-record indexes in the
// order of tracing; loop k covers sequence positions start(k) .. end(k).
#pragma once

#include <cstdint>
#include <string>

namespace coordarea::gen_b {

inline constexpr int32_t kKouMax = 4000;
inline constexpr int32_t kSeqMax = 4000;
inline constexpr int32_t kLoopMax = 99;

// Record classes and crossing kinds.
enum : int16_t { kKouVertex = 0, kKouCross = 1, kKouCorner = 2, kKouDeleted = 3 };
enum : int16_t { kKindNone = 0, kKindOut = 1, kKindIn = 2, kKindGraze = 3, kKindTouch = 4 };

struct KouRecord {
  int16_t seq = 0;    // the count when the record was added
  int16_t cls = 0;    // kKouVertex .. kKouDeleted
  double x = 0, y = 0;
  int16_t edge = 0;   // parcel vertex, or the first vertex of the edge
  int32_t sheet = 0;
  int16_t side = 0;   // 1 to 4, 0 for a vertex not on a side
  int32_t number = 0; // point number (0 for a crossing off the vertices)
  double dist = 0;    // from the edge's first vertex
  int16_t kind = 0;
  int16_t visit = 0;  // 0 free, 1 used, 2 corner added by the tracer
  double area = 0;    // on a piece's last record
  std::string label;  // on a piece's first record
  int16_t labelled = 0, group = 0, letter = 0, group_count = 0;
};

void KOU_STT();
void KOU_END();
void KOU_INIT();
int32_t KOU_MAX();
// Appends a record; at 4000 records "図郭交点オーバー" (error 1).
void KOU_ADD(int32_t number, double x, double y, double dist, int32_t sheet, int16_t side,
             int16_t edge, int16_t cls, int16_t kind, int16_t visit, int32_t* error);
void KOU_GET(int32_t i, double* x, double* y);
const KouRecord& KOU_REC(int32_t i);
void KOU_REC_SEQ_GET(int32_t s, KouRecord* record);

void SEQTBL_CLR();
bool SEQTBL_ADD(int32_t index);
int32_t SEQTBL_GET(int32_t position);
int32_t SEQTBL_MAX();

void MENTBL_STT();
void MENTBL_END();
void MENTBL_CLR();
// Closes a loop at sequence position `end`; at 99 loops "閉路数オーバー".
void MENTBL_ADD(int32_t end, int32_t* error);
void MENTBL_PUT_MEN(int32_t loop, double area);
int32_t MENTBL_GET_S(int32_t loop);
int32_t MENTBL_GET_E(int32_t loop);
double MENTBL_GET_MEN(int32_t loop);
int32_t MENTBL_MAX();

bool ISSMALL2(const KouRecord& a, const KouRecord& b);
void KOU_SORT_SP(int32_t low, int32_t high);
void KOU_DEL(int32_t low, int32_t high);
// `n` is the parcel's vertex count.
void POINT3_CUT(int32_t n);
void KOU_DEL_SP(int32_t n);
void KOU_DEL2(int32_t low, int32_t high);

// The sheet-boundary walk from a to b (both on sides of a's sheet).
bool CHK_HIDARI(const KouRecord& a, const KouRecord& b);
double CALC_LENG(const KouRecord& a, const KouRecord& b);

// Traces every piece. A piece that does not close (an exit without an
// entry after it on its sheet) is dropped: its points are taken out of the
// sequence table again. Error 1 on an overflow (message shown).
void IN_OUT_SERCH(int32_t* error);
void MEISAI_TBL_OUT(int32_t loop, int32_t digits, double area);
void BUNZOKU_SET_SP();

}  // namespace coordarea::gen_b
