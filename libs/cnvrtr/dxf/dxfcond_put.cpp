/*
 * Forwards condition records to the input and output condition modules; a null input record is
 * dropped before its font is read.
 */
#include "cnvrtr/dxfcond_put.h"

#include "dxf/dxfin_cond.h"
#include "dxf/dxfout_cond.h"

namespace cnvrtr {

void PUTDXFINCONVJOKEN(const DxfInJoken* rec) {
  if (!rec) return;
  const int16_t font = rec->Font;
  DXFINCONVERTDATARESET(&font);
}

void PUTDXFOUTCONVJOKEN(const dxfout::Param* rec) { DXFOUTCONVERTDATASAVE(rec); }

}  // namespace cnvrtr
