// The parameter buffer of the DXF reader: the group-code values of the
// current entity, table entry or header variable, one slot per group code,
// read back by the converters by group code; the sub-states that collect
// repeated codes (polyline vertices, lightweight polylines, multilines,
// spline fit points, leader vertices, line-type dash lengths, polyface
// faces) into the point buffer or their own lists; the heap tables of the
// whole run; and the flags that tell the converters whether an entity lies
// in a block being expanded.
//
// Slots (codes outside these ranges are ignored):
//   0..9, 1000..1009        texts (up to 255 bytes)          PARAM_TEXT
//   10..59, 140..147,
//   210..239, 1010..1059    8-byte reals                     PARAM_REAL
//   60..79, 170..175,
//   1060..1071              16-bit integers                  PARAM_INT
//   90..99                  32-bit integers                  PARAM_INT32
// Defaults: empty text, 0.0, 0. Reals go through VALREAL, integers through
// VALINT / VALINT32 (a text that is no number gives 0).
//
// Calling order per run: PARA_BUFF_HEAP_INIT(dbcb) -> for each header
// variable, table entry and entity: PARAM_BUFF_INIT, its start routine,
// PARAM_BUFF_PUT for every pair, PARAM_BUFF_PUT_END -> the converter reads
// the buffer -> PARA_BUFF_HEAP_FINISH. A "VERTEX" calls PARAM_VERTEX_START
// without PARAM_BUFF_INIT, so the point buffer grows over the vertices of
// one "POLYLINE".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/record.h"

namespace cnvrtr::dxfin {

struct DxfPair;

// A point of the reader's point buffer.
struct QOR_PACKED dxf_point_rec {
  double X, y, z;
  double bulige;  // bulge to the next point
};
QOR_RECORD(dxf_point_rec, 32);

inline constexpr int32_t kDxfPointMax = 30000;     // points of one entity
inline constexpr int32_t kDxfPointBlock = 2000;    // points per heap block
inline constexpr int32_t kDxfPointBlocks = 15;

// --------------------------------------------------------------- the run
// Allocates the point blocks and the reader's tables (line kinds, layers,
// fonts), reads CUR_LAY, CUR_PEN, CUR_FONT from the drawing's mode values
// and clears the insert layer state.
void PARA_BUFF_HEAP_INIT(uint8_t* dbcb);
// Frees all of them.
void PARA_BUFF_HEAP_FINISH();
// The drawing's current layer, pen and font (the lookups' fallbacks).
int16_t PARAM_CUR_LAY();
int16_t PARAM_CUR_PEN();
int16_t PARAM_CUR_FONT();
void PARAM_CUR_MODE_READ(uint8_t* dbcb);  // reads the three again

// ----------------------------------------------------------- per entity
void PARAM_BUFF_INIT();
void PARAM_LTYPE_START();
void PARAM_VERTEX_START();
void PARAM_LWPOLY_START();
void PARAM_MLINE_START();
void PARAM_SPLINE_START();
void PARAM_LEADER_START();
// Hatch boundaries are collected path by path into the fill buffer
// (dxfin/hatch.h); PARAM_BUFF_PUT_END completes the last path.
void PARAM_HATCH_START(bool insflg, bool arcchg);
// Stores one pair (code as a number, value as read).
void PARAM_BUFF_PUT(int32_t code, std::string_view data);
// The same for a pair of the file, its value's number taken as read ahead
// when it was (DxfPair::number_kind).
void PARAM_BUFF_PUT(const DxfPair& p);
void PARAM_BUFF_PUT_END();

// ------------------------------------------------------------- slots
const std::string& PARAM_TEXT(int32_t code);  // "" outside the text slots
double PARAM_REAL(int32_t code);              // 0.0 outside the real slots
int16_t PARAM_INT(int32_t code);              // 0 outside the 16-bit slots
int32_t PARAM_INT32(int32_t code);            // 0 outside the 32-bit slots
// Overwrites a slot (the converters write transformed corners back).
void PARAM_REAL_SET(int32_t code, double v);
void PARAM_INT_SET(int32_t code, int16_t v);
void PARAM_TEXT_SET(int32_t code, const std::string& v);
// An "MTEXT" longer than one group: the text of group 1 preceded by its
// continuation groups 3 in their order (up to 255 bytes in all).
void MTEXT_TEXT_JOIN();
// Bytes of the entity's text in the file (group 1 with an MTEXT's groups
// 3), of which the text slot keeps at most 255.
size_t PARAM_TEXT_BYTES();
// Whether a pair of the code was stored since PARAM_BUFF_INIT.
bool PARAM_HAS(int32_t code);

// ------------------------------------------------------------- getters
void COORDS_GET(double* x, double* y, double* z);  // 10, 20, 30
void COORDE_GET(double* x, double* y, double* z);  // 11, 21, 31
void SIZE_GET(double* siz);                         // 40
void ANGS_GET(double* rad);                         // 50, degrees to radians
void ANGE_GET(double* rad);                         // 51
void TEXT_LINE_COLM_GET(int32_t* upper_s, int32_t* upper_e, int32_t* under_s, int32_t* under_e);
void TEXT_LINE_COLM_SET(int32_t upper_s, int32_t upper_e, int32_t under_s, int32_t under_e);
// The centred-string text, a single blank when empty.
void CSTRING_TEXT_GET(std::string* moji);
void CSTRING_TEXT_SET(const std::string& moji);
bool POLY_CLOSED();  // bit 0 of group 70
bool TEXT_TATE();    // bit 2 of group 70
int16_t GET_PARA60_79(int32_t ParaNo);
void ARC_ANG_CHANGE();  // swaps groups 50 and 51
void PARAM_SPLINE_GET(bool* SpFlg, double* Sang, double* Eang);
void PARAM_LEADER_HOOK(bool* hookdir, bool* hookline, double* hookwide);
bool BYTE_BIT_ON(int32_t bit_data, int32_t bit_count);
// Adds 2 pi while <= -1e-5, subtracts 2 pi while >= 2 pi + 1e-5.
void ANGLEHOSEI(double* angle);
// nam := text, cut to len bytes without splitting a double-byte character.
void NAME_SET(std::string* nam, int32_t len, const std::string& text);

// --------------------------------------------------------- point buffer
void POLY_POINT_BUFFER_INIT();
int32_t POLY_POINT_BUFFER_MAX();
// Appends; false and nothing stored when 30,000 points are held (the first
// refusal of an entity is logged, code 30000).
bool POLY_POINT_BUFFER_PUT(const dxf_point_rec& rec);
bool POLY_POINT_BUFFER_ADD(double z);  // z of the last point
void POLY_POINT_BUFFER_GET(int32_t idx, dxf_point_rec* rec);  // 1-based
void POLY_POINT_BUFFER_CHG(int32_t idx, const dxf_point_rec& rec);
void POLY_POINT_BUFFER_DEL(int32_t idx);

// _CPOLY is 0 and a point has |bulge| > 1e-5.
bool POLY_ARCH_ARI();
// 17 (contour) when _SPOLY is 0 and group 70 has bit 1 or 2; else 6.
int16_t GET_POLY_TYPE();

// ------------------------------------------------------------- flags
bool GINSERTFLG();
bool POLY_OBJ_FLG();
void SET_POLY_OBJ_FLG(bool on);
bool POLYMESH_ON();        // the current vertex record is a polyface face
void SETTESSARAFLG();      // the file comes from this system's own writer
bool GTESSARA_DXF_FLG();
void CLEAR_TESSARA_FLG();  // start of a run

// Transform brackets: the object transform of an expanded "INSERT" (groups
// 210..230 of the insert) and of a polyline's vertices.
void BEGIN_INSERT_SHAPE();
void END_INSERT_SHAPE();
void BEGIN_VERTEX_SHAPE();
void END_VERTEX_SHAPE();

// Line-type entry being read (TABLES, "LTYPE").
struct LtypeEntry {
  std::string name;    // up to 80 bytes
  int32_t count = 0;   // dash lengths read (beyond 10 counted only)
  double len[10] = {};
};
const LtypeEntry& PARAM_LTYPE_ENTRY();

// Defined with the primitive checks and polyface outlines (dxfin/checks.cpp):
// the polyface state is emptied by PARAM_BUFF_INIT and receives every face
// whose four indices 71..74 were read (DXF vertex numbers as read); the
// short-primitive filter is switched on by the input conditions.
void POINTBUFFERMESHINIT();
void POINTBUFFERMESHPUT(const int16_t face[4]);
void SETSKIPMAXSIZE(double size);

}  // namespace cnvrtr::dxfin
