// The TUF reader's pre-read of symbol definitions: the "SYMBS" ...
// "SYMBE" blocks at the head of a TUF file are stored in two pairs of
// record files in the run's work folder before the main pass reads any
// element; the symbol expansion draws from them. Symbols (number above 0)
// go to "TUF_SYMB.DAT"/"TUF_SYMB.IDX", line symbols (below 0) to
// "TUF_LSYM.DAT"/"TUF_LSYM.IDX".
#pragma once

#include <cstdint>

#include "symbseat/records.h"
#include "tuf/reader.h"

namespace cnvrtr::tufin {

// The files have the layout of the symbol sheets: definition records of
// 27 bytes (a head, then its primitives: 2 line, 3 arc through a middle
// point, 4 circle), index records of 4 bytes (record i for the i-th
// definition of the kind: its number and the record of its head).
using TUF_DEF_HEAD = SEAT_HEAD_REC;
using TUF_DEF_PRM = PRM_REC;
using TUF_DEF_IDX = SEAT_IDX_REC;

// PREREADDEFINIT and PREREADDEFFINISH: tuf/reader.h. symbfile / lsymfile
// answer "TUF_SYMB" / "TUF_LSYM" when that kind received a definition.
// Finds definition symno (mode true: symbols, false: line symbols): its
// name (length byte and 16 characters), base point and count of
// primitives; seekp then stands on its first primitive.
bool PREREADDEFPRMREPBEGIN(int16_t* seekp, bool mode, int16_t symno, uint8_t* symnm, double* x0, double* y0,
                           int16_t* count);
// The primitive at seekp; seekp moves on.
bool PREREADDEFPRMREP(int16_t* seekp, bool mode, TUF_DEF_PRM* sprm);
void PREREADDEFPRMREPEND(int16_t seekp, bool mode);
// Deletes both files of one kind.
void PREREADDEFDELETE(bool mode);

}  // namespace cnvrtr::tufin
