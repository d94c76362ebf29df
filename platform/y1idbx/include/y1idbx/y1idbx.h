// Y1IDBX: the print system's print-database reader (stand-in). A print
// database is a drawing file with the print-system extension joined to it
// (y1cpdb/layout.h); the reader walks its elements through DFACCESS and
// answers the extension's pens, string extras and outline face names.
//
// One database is open per process, between ODB_OPEN_forREAD and
// ODB_CLOSE; it is never written.
#pragma once

#include <cstdint>

extern "C" {

// Loading and unloading the reader: always 0.
int32_t ODBX_DLL_INIT(void);
int32_t ODBX_DLL_FIN(void);

// Opens the print database (suite path) for reading: 0, -1 when another
// one is open, -2 when it is not a drawing file. A database without a
// joined extension opens too (no pens, extras or faces).
int32_t ODB_OPEN_forREAD(const char* path);
int32_t ODB_CLOSE(void);

// The element cursor (DFACCESS's): to the first element, to the next one,
// onto the element of a record number. The cursor's state: 0 on an
// element, 1 past the last one, 3 no element. ODB_RTN also gives the
// current element's record number.
int32_t ODB_HEAD(void);
int32_t ODB_SKP(void);
int32_t ODB_SEEK(int32_t record);
int32_t ODB_RTN(int32_t* record);
// The next `count` bytes of the current element (its 16-bit kind first):
// 0 when read whole.
int32_t ODB_GET(void* buf, int16_t count);

// Attributes by attribute number: 0, or -1 for a number without one.
int32_t OGET_ATT_PNT(int16_t no, int16_t* pen);
int32_t OGET_ATT_LINE(int16_t no, int16_t* pen);
int32_t OGET_ATT_SYMB(int16_t no, int16_t* pen, int16_t* font, double* size);
int32_t OGET_ATT_MARK(int16_t no, int16_t* pen, int16_t* mark, double* size);

// The string extras of an element (record number): width ratio (1.0 when
// not stored), slanted flag, slant and spacing; 1 when stored, else 0 and
// the defaults.
int32_t ODB_GET_ATT_SYMB_Plus(int32_t record, double* ratio, int16_t* italic, double* slant,
                              double* spacing);
// The colour of a pen: 1 and red, green, blue when the database holds the
// pen, else 0 and the bytes untouched.
int32_t ODB_Get_PenInfo_CL(int16_t pen, uint8_t* red, uint8_t* green, uint8_t* blue);
// The outline face stored for a font number: non-zero and the name
// (zero-terminated, at most 31 bytes) when there is one, else 0 and the
// buffer untouched.
int32_t ODB_DB_Get_TrueTypeFontName(int16_t font, char* name);
// Head values: index 0 is the source kind the database was made from
// (0 for a drawing); other indexes 0.
int32_t ODB_Get_PDBHeadInfo(int32_t index);
// The extension level of index 0 into `buf` (at least 8 bytes): this
// database's extension carries none, so the buffer is left empty. 0.
int32_t OGET_EXTEND_LEVEL(int32_t index, char* buf);

}  // extern "C"
