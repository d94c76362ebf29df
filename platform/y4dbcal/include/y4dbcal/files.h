// Y4DBCAL: the drawing and its file (original file name, size class, the link to the
// current drawing, setting updates) and the links between elements and
// the entities and figures of the survey databases.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

extern "C" {

// ------------------------------------------------------------ the drawing and its file
// The name of the file the drawing was made from (length byte and up to 80
// characters), kept in the drawing; the get answers it empty when none was
// recorded or the block designates nothing open.
void DB_ORGFNM_DEF(uint8_t* dbcb, const uint8_t* name);
void DB_ORGFNM_REP(uint8_t* dbcb, uint8_t* name81);
// The size class of the drawing: the smallest capacity of 4000, 8000 and
// 32000 pages that holds its capacity; -1 when the block designates
// nothing open. GET_DB_SIZE_FNM reads the same from a drawing file named
// by a zero-terminated path, without opening it; -1 when the file is
// missing or is not a drawing file (foreign bytes, or a file cut off in
// its head or its page map: what the drawing's open would refuse).
int16_t GET_DB_SIZE_ID(uint8_t* dbcb);
int16_t GET_DB_SIZE_FNM(const char* path);
// Opens the block on the drawing the host has open (as DB_OPEN of
// "********") and answers its file name into `name81` (out: length byte and
// up to 80 characters, the full path; what it held before is not read).
// True when linked; otherwise the block designates nothing (db_id -1) and
// the name is empty.
uint8_t CURRENT_DB_LINK(uint8_t* dbcb, uint8_t* name81);
// Releases a block linked by CURRENT_DB_LINK (0); -1 when the block does
// not designate the host's drawing (a block on a drawing file is left
// open).
int16_t CURRENT_DB_UNLINK(uint8_t* dbcb);
// Stores one of the drawing's setting tables into the drawing: kind 1 the
// colours, 2 the pens (7 the line widths, -1 all three, as
// DB_EXTABLE_SAVE).
void UPDATE_SETDATA(uint8_t* dbcb, int16_t kind);

// ------------------------------------------------------------ links of elements
// An element's link entry holds the id of the entity it shows (0: none) and
// the figure it draws: figure kind x 2^24 + the figure number's magnitude
// (below 2^24).
//
// The first element linked to an entity (in element order), and the next
// one after `*element` linked to the same entity; -1 when there is none.
void LNK_ETOP(uint8_t* dbcb, int32_t entity, int32_t* element);
void LNK_ETOP_NXT(uint8_t* dbcb, int32_t* element);
// The figure an element draws (kind and number; 0 and 0 when none) and the
// entity it shows (0 when none).
void LNK_PTOF(uint8_t* dbcb, int32_t element, int32_t* figure_kind, int32_t* figure_number);
void LNK_PTOE(uint8_t* dbcb, int32_t element, int32_t* entity);

}  // extern "C"
