// The DXF input conditions: "DXFIN.XXX" of the condition folder loaded once
// per conversion (or the built-in defaults when the file is missing or of
// another size), kept as module records; the copy-out routines; the look-up
// of DXF layer names through the layer search file; and the writer of a
// fresh condition file with empty tables.
#pragma once

#include <cstdint>
#include <string>

#include "cnvrtr/dxf_cond.h"

namespace cnvrtr {

// Loads the conditions, writes the layer search file (replacing the one of
// an earlier load) and, once a font was given to DXFINCONVERTDATARESET in
// this process, writes that font into the drawing's mode information.
void DXFINCONVERTDATAINIT(uint8_t* dbcb);
// Frees the layer table; the other records keep their values.
void DXFINCONVERTDATAFINISH();
void GETDXFINCONVLKNDREC(dxfin::Lknd* rec);
void GETDXFINCONVPCLRREC(dxfin::Pclr* rec);
void GETDXFINCONVDIMREC(dimmode* rec);
void GETDXFINCONVHATCHREC(dxfin::HatDat* rec);
void GETDXFINCONVPRIMREC(dxfin::ChgPrm* rec);
void GETDXFINCONVPRIMSUBREC(dxfin::PrmDat2* rec);
void GETDXFINCONVFONTREC(dxfin::Font* rec);
// The drawing layer of a DXF layer name (ASCII letters in either case):
// layno and laynam (17 bytes, length-prefixed) of the first equal record
// of the search file; -1 and empty when none.
void SRCDXFINCONVLAYRREC(const uint8_t* name, int32_t* layno, uint8_t* laynam17);
// Writes "DXFIN.XXX" with empty line-kind, layer and font tables and
// remembers the font for the next loads.
void DXFINCONVERTDATARESET(const int16_t* font);
// Deletes the layer search file (end of a run).
void DXFINLAYERSEARCHFILEDELETE();

// The name of the layer search file in use ("" when none).
const std::string& dxfin_layer_search_file();

}  // namespace cnvrtr
