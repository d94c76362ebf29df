// The X build's exports (Y4XCNVRT): conversions of drawing files and the
// conditions of its DXF conversions.
#pragma once

#include <cstdint>

#include "cnvrtr/cnvrtr.h"

extern "C" {

// The X build's conversions, file to file (Y4XCNVRT only). Names are
// length-prefixed (up to 255 characters); each export runs INIT and FINISH
// itself. *rtn: 0 when done; 1100 a drive not ready, 1101 the target's
// drive write-protected, 1102 no room for the result, 1103 no source,
// 1500/1501 a work-file copy failed; else the reader's or writer's code
// (TUF: 1300 a version not accepted, no target written) or the result of
// a drawing that did not open or close.
void EXTDRAFT2TUFCONVERT(const uint8_t* DrfName, const uint8_t* TufName, bool PrcDisp, int32_t* rtn);
void TUF2NEWDRAFTCONVERT(const uint8_t* TufName, const uint8_t* DrfName, bool PrcDisp, int32_t* rtn);
// AutoSize: paper 841 x 1189 whatever SizH and SizW say.
void DXF2NEWDRAFTCONVERT(const uint8_t* DXFNAME, const uint8_t* DrfName, bool AutoSize, double SizH, double SizW,
                         int32_t Kei, bool AutoScale, double Scale, bool DwgFlag, bool PrcDisp, bool pdmflg,
                         int32_t* rtn);
void EXTDRAFT2DXFCONVERT(const uint8_t* DrfName, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag, bool PrcDisp,
                         int32_t* rtn);
// The DXF conditions of the next conversions ("DXFIN.XXX", "DXFOUT.XXX");
// *rtn is always 0.
void DXF2NEWDRAFTJOKEN(int16_t Font, int32_t* rtn);
void EXTDRAFT2DXFJOKEN(int16_t Version, int16_t LayKind, uint8_t Haiti, uint8_t Kinto, int16_t Font, int16_t BFont,
                       int32_t* rtn);

}  // extern "C"
