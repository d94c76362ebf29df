// Register and call of the older product's build: layer-sets as entries of
// the drawing cabinet, named by the user, their files named by the cabinet.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4conlib/y4conlib.h"

namespace tiertool {

// One entry of the name table: the sheet number and the user's name.
struct QOR_PACKED ZID_REC {
  int32_t zid;
  uint8_t unm[21];  // length-prefixed, up to 20 bytes
};
QOR_RECORD(ZID_REC, 25);

inline constexpr int32_t MEM_MAX = 200;
// The name table, 5000 bytes from the command's start to its end.
extern ZID_REC* ZID_MEM;
// The sheet number of the entry FLSVC_SET made last (-1: none).
extern int32_t Z_ID;

}  // namespace tiertool

// This build's own register and call steps, apart from the other build's.
namespace tiertool::cabinet {

// Register's file handling: name input, then the copy onto the entry's file.
void FILE_PROC(void);
// Copies the marked layers of the layer-set file into the open drawing.
void LOAD_PROC(const char* fname);

}  // namespace tiertool::cabinet

extern "C" {

// The cabinet bracket.
void DRAFT_CTL_START(void);
void DRAFT_CTL_END(void);
// The name table: kind-0 entries whose drawing file exists, at most MEM_MAX.
void GET_DRAFT_CNT_MAX(int32_t* mcnt);
// Entry cnt's name (21 bytes, zero-terminated) and drawing file (81 bytes).
void GET_DRAFT_INF(int32_t cnt, char* dname);
void GET_DRAFT_FNAME(int32_t cnt, char* fname);

// Creates the cabinet entry for `name` (up to 20 bytes) and answers its
// drawing file name (81 bytes, zero-terminated).
void FLSVC_SET(const char* name, char* fnam_drf);
// Removes the entry FLSVC_SET made last, with the legend file copied for
// it: a name whose file cannot be written leaves no entry behind.
void FLSVC_DEL(void);

// Register's name input: true with the new entry's file name in fname.
bool LAY_SAVE_INP(char* fname);
void LAY_SAVE_OPEN_OLD(CCB* ccb);
void LAY_SAVE_CLOSE_OLD(CCB* ccb);
void GET_STR(CCB* ccb, int32_t line, int32_t colm, int32_t st_cnt, char* ST, int32_t* rtn);
void INP_SAVE_FNAME(CCB* ccb, char* fname, int32_t* rtn);

// Call's name list: func 0 with the chosen entry's name (21 bytes) and file
// (81 bytes); 7 when the cabinet holds none.
void INP_LOAD_FNAME(char* user_name, char* fname, int32_t* func);

}  // extern "C"
