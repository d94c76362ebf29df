/*
 * Passes condition records on to the DXF modules; the input side forwards only Font and ignores a
 * null record.
 */
#include "core/dxfcond_put.h"

#include "core/dxfin_cond.h"
#include "core/dxfout_cond.h"

namespace cnvrtr {

void PUTDXFINCONVJOKEN(const DxfInJoken* rec) {
  if (!rec) return;
  const int16_t font = rec->Font;
  DXFINCONVERTDATARESET(&font);
}

void PUTDXFOUTCONVJOKEN(const dxfout::Param* rec) { DXFOUTCONVERTDATASAVE(rec); }

}  // namespace cnvrtr
