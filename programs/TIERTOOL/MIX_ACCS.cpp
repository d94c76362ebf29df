// MIX_ACCS: the extended mode-information file "MODEINFX.BIN", eight
// 128-byte records in folder 0 with a copy in folder 9, and the raster-layer
// display switch kept in its first record.
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "laybuff.h"
#include "qcore/text.h"
#include "y4dbcal/layerdata.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kPages = 8;

void file_name(int16_t folder, uint8_t* fnm) {
  uint8_t path[256] = {};
  DRIVETESTDIRECTORY(folder, path);
  std::string p(qor::pstr_view(path));
  if (p.empty() || p.back() != '\\') p += '\\';
  qor::pstr_set(fnm, p + "MODEINFX.BIN");
}

void copy_to_folder9() {
  uint8_t src[256], dst[256];
  EXMODEINFFILENAME(src);
  EXMODEINFFILENAME2(dst);
  int32_t result = 0;
  FILECOPY(src, dst, &result);
}

}  // namespace

extern "C" {

void EXMODEINFFILENAME(uint8_t* fnm) { file_name(0, fnm); }

void EXMODEINFFILENAME2(uint8_t* fnm) { file_name(9, fnm); }

void EXMODEEMPTYRECORD(exmrec* rec) { std::memset(rec, 0, sizeof *rec); }

void EXMODEENPTYFILE(void) {
  uint8_t fnm[256];
  EXMODEINFFILENAME(fnm);
  RECFILE f{};
  if (RECF_REWRITE(&f, fnm, int32_t(sizeof(exmrec))) != 0) return;
  exmrec rec;
  EXMODEEMPTYRECORD(&rec);
  for (int32_t i = 0; i < kPages; ++i) RECF_WRITE(&f, &rec);
  RECF_CLOSE(&f);
  copy_to_folder9();
}

void EXMODEGET(int32_t pageno, exmrec* rec) {
  EXMODEEMPTYRECORD(rec);
  if (pageno < 0 || pageno >= kPages) return;
  uint8_t fnm[256];
  EXMODEINFFILENAME(fnm);
  if (!L_FSTAT(fnm)) EXMODEENPTYFILE();
  RECFILE f{};
  if (RECF_RESET(&f, fnm, int32_t(sizeof(exmrec))) != 0) return;
  RECF_SEEK(&f, pageno);
  RECF_READ(&f, rec);
  RECF_CLOSE(&f);
}

void EXMODEPUT(int32_t pageno, const exmrec* rec) {
  if (pageno < 0 || pageno >= kPages) return;
  uint8_t fnm[256];
  EXMODEINFFILENAME(fnm);
  if (!L_FSTAT(fnm)) EXMODEENPTYFILE();
  RECFILE f{};
  if (RECF_UPDATE(&f, fnm, int32_t(sizeof(exmrec))) != 0) return;
  RECF_SEEK(&f, pageno);
  RECF_WRITE(&f, rec);
  RECF_CLOSE(&f);
  copy_to_folder9();
}

void EX_MODE_RASTER_CHANGE(bool disp) {
  exmrec rec;
  EXMODEGET(0, &rec);
  rec.raster_dsp = disp ? 0 : 1;
  EXMODEPUT(0, &rec);
}

// The switch is kept in the extended mode information, which the view reads
// again at its mode refresh, and handed to the view of the command's drawing
// (the block the command start opened), which shows it at its next redraw.
void LASTER_LAY_DISP_SET(bool disp) {
  EX_MODE_RASTER_CHANGE(disp);
  IMAGE_DSPSET(DBCB, disp ? 1 : 0);
}

}  // extern "C"
