// The DXF output conditions: "DXFOUT.XXX" of the condition folder loaded
// once per conversion into one block laid out like the file (or the
// built-in defaults when the file is missing or of another size), with the
// layer record rebuilt from the drawing and the colour mode resolved
// against it; the copy-out routines; and the file builder of the X build.
#pragma once

#include <cstdint>

#include "cnvrtr/dxf_cond.h"

namespace cnvrtr {

// Loads the block (allocated on first use) for the drawing of `dbcb`.
void DXFOUTCONVERTDATAINIT(uint8_t* dbcb);
// Frees the block.
void DXFOUTCONVERTDATAFINISH();
// Copies of one record of the block (between INIT and FINISH; outside them
// the buffer is left as it is).
void GETDXFOUTCONVBASEREC(dxfout::Base* rec);
void GETDXFOUTCONVLKNDREC(dxfout::Lknd* rec);
void GETDXFOUTCONVPCLRREC(dxfout::Pclr* rec);
void GETDXFOUTCONVLAYRREC(dxfout::Layr* rec);
void GETDXFOUTCONVPRIMREC(dxfout::Prim* rec);
void GETDXFOUTCONVFONTREC(dxfout::Font* rec);
// Builds a whole condition block from `param` and the system font table,
// writes "DXFOUT.XXX" and frees the block. Also sets, for the rest of the
// process, whether layers are named from the drawing (LayKind not 0).
void DXFOUTCONVERTDATASAVE(const dxfout::Param* param);

}  // namespace cnvrtr

namespace cnvrtr::dxfout {

// Whether the layer names of the drawing are valid for the DXF output: the
// answer of the output condition program (DXFCNVJKNSETCALL), kept for the
// rest of the process.
void SETVALIDFLG(bool valid);
bool GETVALIDFLG();

}  // namespace cnvrtr::dxfout
