// The condition exports of the standard build Y4CNVRTR: the DXF condition
// screens on the host's drawing, on a new drawing or on a copy of a drawing
// file, and the call-out to the condition programs.
#include <cstdint>

#include "cnvrtr/cnvrtr_std.h"
#include "core/checks.h"
#include "core/entry.h"
#include "core/exports_std_frame.h"
#include "core/newdraft.h"
#include "core/result_codes.h"
#include "dxf/dxfjkn.h"
#include "y4dbcal/y4dbcal.h"

using namespace cnvrtr;

CNVRTR_EXPORT void DXFINOUTCNVJKNSET(uint8_t* DBCB, int32_t CnvMode, const uint8_t* DxfNam, int32_t* rtn) {
  DXFCNVJKNSETCALL(DBCB, CnvMode, DxfNam, rtn);
}

CNVRTR_EXPORT void DXF2CURDRAFTJOKEN(uint8_t* DBCB, bool* AutoSize, double* SizW, double* SizH, bool* AutoScale,
                                     double* Scale, int32_t* Kei, int32_t* rtn) {
  DXFINCONVERTJOKENSET(DBCB, AutoSize, SizW, SizH, AutoScale, Scale, Kei, rtn);
}

// The screen works on a new drawing of A0 portrait paper, made and
// deleted again here.
CNVRTR_EXPORT void DXF2NEWDRAFTJOKEN(bool* AutoSize, double* SizW, double* SizH, bool* AutoScale, double* Scale,
                                     int32_t* Kei, int32_t* rtn) {
  *rtn = RTN_PRESET;
  ExportName tmp;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (temp_drawing_open(dbcb, tmp.s) == RTN_OK) {
    NEW_ZUMEN_SETTING(dbcb, 1189.0, 841.0);
    DXFINCONVERTJOKENSET(dbcb, AutoSize, SizW, SizH, AutoScale, Scale, Kei, rtn);
    DB_CLOSE(dbcb);
  }
  delete_work_file(tmp.s);
}

CNVRTR_EXPORT void CURDRAFT2DXFJOKEN(uint8_t* DBCB, int32_t* Kei, int32_t* rtn) {
  DXFOUTCONVERTJOKENSET(DBCB, Kei, rtn);
}

// The checks of a run on the drawing file, then the screen on a copy of it.
CNVRTR_EXPORT void EXTDRAFT2DXFJOKEN(const uint8_t* DrfName, int32_t* Kei, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName drf(DrfName);
  int32_t r = names_fit({&drf});
  if (r == RTN_OK) r = run_checks({drf.s}, nullptr, drf.s);
  if (r == RTN_OK) {
    // The screen's answer stands whatever the close of the copy says.
    int32_t screen = RTN_PRESET;
    bool shown = false;
    r = on_drawing_copy(drf, [&](uint8_t* dbcb, int32_t& rc) {
      DXFOUTCONVERTJOKENSET(dbcb, Kei, &rc);
      screen = rc;
      shown = true;
    });
    if (shown) r = screen;
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}
