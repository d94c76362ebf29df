// The standard build's exports (Y4CNVRTR): conversions between the drawing
// the host has open (its 284-byte DBCB), drawing files, TUF and DXF files,
// and the screens and programs that set the conditions of a DXF conversion.
//
// File names are length-prefixed suite paths of at most 80 characters; a
// longer name is refused with 1103 and a block in the converter log. Every
// conversion runs INIT and FINISH itself. *rtn: 0 when done; 1100 a drive
// not ready, 1101 the target's drive write-protected, 1102 no room for a
// new drawing file, 1103 no source (or a name too long); else the code of
// the reader (1201, 1202, 1300, 1401), of a file copy, or of a drawing
// that did not open or close. A reader that fails leaves a target drawing
// file untouched.
#pragma once

#include <cstdint>

#include "cnvrtr/cnvrtr.h"

extern "C" {

// TUF into the host's drawing (its own drawing information and image kept).
void TUF2CURDRAFTCONVERT(uint8_t* DBCB, const uint8_t* TufName, bool PrcDisp, int32_t* rtn);
// TUF into a new drawing file on A0 landscape paper.
void TUF2NEWDRAFTCONVERT(const uint8_t* TufName, const uint8_t* DrfName, bool PrcDisp, int32_t* rtn);
// The host's drawing, or a drawing file, as TUF.
void CURDRAFT2TUFCONVERT(uint8_t* DBCB, const uint8_t* TufName, bool PrcDisp, int32_t* rtn);
void EXTDRAFT2TUFCONVERT(const uint8_t* DrfName, const uint8_t* TufName, bool PrcDisp, int32_t* rtn);

// DXF (DWG with DwgFlag) into the host's drawing; *rtn is preset to -1.
void DXF2CURDRAFTCONVERT(uint8_t* DBCB, const uint8_t* DXFNAME, int32_t Kei, bool AutoScale, double Scale,
                         bool DwgFlag, bool PrcDisp, int32_t* rtn);
// DXF into a new drawing file: paper SizH x SizW, or 841 x 1189 to start
// from with AutoSize.
void DXF2NEWDRAFTCONVERT(const uint8_t* DXFNAME, const uint8_t* DrfName, bool AutoSize, double SizH, double SizW,
                         int32_t Kei, bool AutoScale, double Scale, bool DwgFlag, bool PrcDisp, int32_t* rtn);
// The host's drawing as DXF: written from a copy of its saved file, with
// the display state of layer 0 and the drawing's changed mark kept; only
// the layers on display are written.
void CURDRAFT2DXFCONVERT(uint8_t* DBCB, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag, bool PrcDisp,
                         int32_t* rtn);
// A drawing file as DXF.
void EXTDRAFT2DXFCONVERT(const uint8_t* DrfName, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag, bool PrcDisp,
                         int32_t* rtn);

// The condition program of the DXF output (CnvMode 0) or input (any other
// value) conditions; *rtn is left as the caller put it.
void DXFINOUTCNVJKNSET(uint8_t* DBCB, int32_t CnvMode, const uint8_t* DxfNam, int32_t* rtn);
// The DXF input condition screen for the host's drawing, or for a new
// drawing (*rtn preset to -1): *rtn 0 confirmed, -1 cancelled (the values
// then as they came).
void DXF2CURDRAFTJOKEN(uint8_t* DBCB, bool* AutoSize, double* SizW, double* SizH, bool* AutoScale, double* Scale,
                       int32_t* Kei, int32_t* rtn);
void DXF2NEWDRAFTJOKEN(bool* AutoSize, double* SizW, double* SizH, bool* AutoScale, double* Scale, int32_t* Kei,
                       int32_t* rtn);
// The DXF output condition screen for the host's drawing, or for a drawing
// file (after the checks of a run on it).
void CURDRAFT2DXFJOKEN(uint8_t* DBCB, int32_t* Kei, int32_t* rtn);
void EXTDRAFT2DXFJOKEN(const uint8_t* DrfName, int32_t* Kei, int32_t* rtn);

}  // extern "C"
