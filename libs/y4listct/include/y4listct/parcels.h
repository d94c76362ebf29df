// Undetermined-boundary parcels (筆界未定地) and their component parcels
// (構成筆): in such a list every record is a component, its key the
// component's parcel number and the first 32 bits of slot 4 (the parent
// slot) the number of the undetermined-boundary parcel it belongs to.
// The table of parents with their component counts (HM_TABLE, module state
// of the process, in the order first met), its pick screen, and the
// boundary-point list of a parcel from its face.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"
#include "y4listct/records.h"

extern "C" {

// The parent slot of a record.
void MCBN_IBUFF_OUT(int32_t parent, ITEM_VALUES* values);
void MCBN_IBUFF_INP(int32_t* parent, const ITEM_VALUES* values);
// The positions made afresh from the keys of the records of that parent,
// in the table's reading order.
void MCBN_LST_MAKE(int32_t parent, TBL_POS_TABLE* positions, RDB_ACS_BLOCK* access,
                   const FORM_TABLE* form);
// Whether some record has that parcel as its parent.
bool MCBN_CHK(int32_t parcel, RDB_ACS_BLOCK* access, const FORM_TABLE* form);
bool MCBN_CHK2(int32_t a, int32_t b);
// Whether the parcel's record exists under another parent (`other` set
// when the record exists).
bool MCBN_OTHER_CHK(int32_t parcel, int32_t parent, int32_t* other, RDB_ACS_BLOCK* access,
                    const FORM_TABLE* form);
bool MCBN_OTHER_CHK2(int32_t parcel, int32_t* other, RDB_ACS_BLOCK* access,
                     const FORM_TABLE* form);
// The registration messages and questions (ERRWND2: true on 5 or 8).
bool MCBN_CHK_MSG(uint8_t* edb, int32_t parcel);
bool MCBN_CHK_MSG2(void);
bool MCBN_OTHER_CHK_MSG(uint8_t* edb, int32_t parcel, int32_t other, int32_t parent);
bool MCBN_OTHER_CHK_MSG2(uint8_t* edb, int32_t parcel, int32_t other);

// HM_TABLE: pages of 100 entries made when first written, at most 100,000.
void HM_TBL_STT(void);
void HM_TBL_END(void);
void HM_TBL_PUT(int32_t i, int32_t parcel, int32_t count);
void HM_TBL_GET(int32_t i, int32_t* parcel, int32_t* count);  // zeros outside 1..count
int32_t HM_TBL_SEK(int32_t parcel);                            // first index, 0 none
void HM_TBL_ADD(int32_t parcel);
// Every record's parent counted; records without a parent (slot 0) are
// not an undetermined-boundary parcel and are passed over.
void HM_TBL_MAKE(RDB_ACS_BLOCK* access, const FORM_TABLE* form);
int32_t HM_MAX_GET(void);
// The pick screen over HM_TABLE (built and freed inside): true with the
// parcel of a picked row.
bool HM_CTL(uint8_t* edb, RDB_ACS_BLOCK* access, const FORM_TABLE* form, int32_t* parcel);
void HM_LIST_DISP(uint8_t* edb, CCB* ccb, int32_t first);

// The name of the entity owning a figure record (empty when none).
void RD_FIP_FM_ENM(uint8_t* edb, int32_t kind, int32_t record, uint8_t* name80);
// The parcel's boundary points by number, in boundary order (repeats kept).
void P_ZOK_LST_MAKE_F(uint8_t* edb, int32_t parcel, TBL_POS_TABLE* positions);
// Whether a straight line at the point bounds a parcel face.
bool TEN_FACE_CHK(uint8_t* edb, int32_t point);

}  // extern "C"
