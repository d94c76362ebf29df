// The condition exports of the X build Y4XCNVRT: without the condition
// programs, they write the DXF condition files themselves.
#include <cstdint>

#include "cnvrtr/cnvrtr_x.h"
#include "cnvrtr/dxfcond_put.h"
#include "core/entry.h"
#include "core/result_codes.h"

using namespace cnvrtr;

CNVRTR_EXPORT void DXF2NEWDRAFTJOKEN(int16_t Font, int32_t* rtn) {
  *rtn = RTN_OK;
  const DxfInJoken rec{Font};
  PUTDXFINCONVJOKEN(&rec);
}

CNVRTR_EXPORT void EXTDRAFT2DXFJOKEN(int16_t Version, int16_t LayKind, uint8_t Haiti, uint8_t Kinto, int16_t Font,
                                     int16_t BFont, int32_t* rtn) {
  dxfout::Param rec{};
  rec.Version = Version;
  rec.LayKind = LayKind;
  rec.Haiti = Haiti;
  rec.Kinto = Kinto;
  rec.Font = Font;
  rec.BFont = BFont;
  PUTDXFOUTCONVJOKEN(&rec);
  *rtn = RTN_OK;
}
