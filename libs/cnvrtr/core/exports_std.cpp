// The conversion exports of the standard build Y4CNVRTR (its condition
// exports: dxf/cond_exports_std.cpp). A conversion brackets itself with
// DRAFTCONVERTINIT and DRAFTCONVERTFINISH, copies its file names, makes the
// checks of its run and then works on the host's drawing or on a temporary
// drawing in a work file of the base system; a new drawing file is written
// only from a run that succeeded. The readers and writers are the driver
// table's (core/drivers.h).
#include <cstdint>

#include "cnvrtr/cnvrtr_std.h"
#include "cnvrtr/result_text.h"
#include "core/checks.h"
#include "core/drawclass.h"
#include "core/drivers.h"
#include "core/elemwrite.h"
#include "core/entry.h"
#include "core/exports_std_frame.h"
#include "core/logfile.h"
#include "core/newdraft.h"
#include "core/result_codes.h"
#include "core/runframe.h"
#include "qcore/text.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {
namespace {

// A failed check of a run on the host's drawing, logged for the user.
void log_check(int32_t rtn) {
  if (rtn != ERROR_DRIVE_NOT_READY && rtn != ERROR_DRIVE_PROTECT && rtn != ERROR_FILE_NOT_FOUND) return;
  const qor::PStr msg(cnvrtr::result_message(rtn));
  LOGOUT(rtn, msg.raw());
}

// A new drawing of paper h x w in a temporary drawing, filled by `reader`
// (dbcb, rtn) and copied to `target` by the free-space rule only when the
// reader succeeded: a failed reader leaves the target as it was. With a
// `capacity` the drawing is made in that size class, and a drawing that
// fills up (the reader's 1102 for an element refused) is made again in the
// next class and read into anew, the log of the attempt taken back; the
// largest class answers full.
template <class Reader>
int32_t into_new_drawing(const ExportName& target, double h, double w, Reader reader, int16_t capacity = 0) {
  for (;;) {
    ExportName tmp;
    uint8_t dbcb[kDbcalDbcbSize] = {};
    const int64_t log_at = log_mark();
    int32_t r = temp_drawing_open(dbcb, tmp.s, capacity);
    if (r == RTN_OK) {
      NEW_ZUMEN_SETTING(dbcb, h, w);
      reader(dbcb, r);
      const bool full = r == ERROR_DISK_FREE_SIZE && element_refused();
      close_run_drawing(dbcb, r);
      if (full && next_capacity(capacity) != 0) {
        delete_work_file(tmp.s);
        log_rewind(log_at);
        capacity = next_capacity(capacity);
        continue;
      }
      if (r == RTN_OK) r = copy_result_file(tmp.s, target.s);
    }
    delete_work_file(tmp.s);
    return r;
  }
}

// The host's drawing saved and copied to a work file, its layer 0 shown as
// in the host, written as DXF. The drawing keeps its changed mark. The
// copy is taken from the file the save names (the full name, not cut).
int32_t host_drawing_to_dxf(uint8_t* dbcb, const ExportName& dxf, int32_t Kei, bool DwgFlag) {
  int16_t layer0 = 0;
  GET_LAY_DISP(dbcb, 0, &layer0);
  const bool changed = GET_ZUMEN_UPDATE_FLG(dbcb) != 0;
  ExportName saved;
  DB_SAVE_LONG(dbcb, saved.s);
  if (changed) SET_ZUMEN_UPDATE_FLG(dbcb);
  // A save that names no file leaves nothing to copy.
  if (saved.s[0] == 0) return ERROR_FILE_NOT_FOUND;
  return on_drawing_copy(saved, [&](uint8_t* copy, int32_t& r) {
    LAY_DISP(copy, 0, layer0);
    run_driver(Format::dxf, Direction::out, copy, {.file = dxf.s, .dwg = DwgFlag, .coord_mode = Kei}, &r);
  });
}

}  // namespace
}  // namespace cnvrtr

using namespace cnvrtr;

CNVRTR_EXPORT void TUF2CURDRAFTCONVERT(uint8_t* DBCB, const uint8_t* TufName, bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName tuf(TufName);
  int32_t r = names_fit({&tuf});
  if (r == RTN_OK) r = run_checks({tuf.s}, nullptr, tuf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, true);
    run_driver(Format::tuf, Direction::in, DBCB, {.file = tuf.s}, &r);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void TUF2NEWDRAFTCONVERT(const uint8_t* TufName, const uint8_t* DrfName, bool PrcDisp,
                                       int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName tuf(TufName), drf(DrfName);
  int32_t r = names_fit({&tuf, &drf});
  if (r == RTN_OK) r = run_checks({tuf.s, drf.s}, drf.s, tuf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    r = into_new_drawing(drf, 841.0, 1189.0, [&](uint8_t* dbcb, int32_t& rc) {
      run_driver(Format::tuf, Direction::in, dbcb, {.file = tuf.s}, &rc);
    });
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void CURDRAFT2TUFCONVERT(uint8_t* DBCB, const uint8_t* TufName, bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName tuf(TufName);
  int32_t r = names_fit({&tuf});
  if (r == RTN_OK) r = run_checks({tuf.s}, tuf.s, nullptr);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, true);
    run_driver(Format::tuf, Direction::out, DBCB, {.file = tuf.s}, &r);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void EXTDRAFT2TUFCONVERT(const uint8_t* DrfName, const uint8_t* TufName, bool PrcDisp,
                                       int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName drf(DrfName), tuf(TufName);
  int32_t r = names_fit({&drf, &tuf});
  if (r == RTN_OK) r = run_checks({drf.s, tuf.s}, tuf.s, drf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    r = on_drawing_copy(drf, [&](uint8_t* dbcb, int32_t& rc) {
      run_driver(Format::tuf, Direction::out, dbcb, {.file = tuf.s}, &rc);
    });
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void DXF2CURDRAFTCONVERT(uint8_t* DBCB, const uint8_t* DXFNAME, int32_t Kei, bool AutoScale,
                                       double Scale, bool DwgFlag, bool PrcDisp, int32_t* rtn) {
  *rtn = RTN_PRESET;
  DRAFTCONVERTINIT();
  const ExportName dxf(DXFNAME);
  int32_t r = names_fit({&dxf});
  if (r == RTN_OK) {
    r = run_checks({dxf.s}, nullptr, dxf.s);
    log_check(r);
  }
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, true);
    const DriverRun run{.file = dxf.s, .dwg = DwgFlag, .coord_mode = Kei, .auto_scale = AutoScale, .scale = Scale};
    run_driver(Format::dxf, Direction::in, DBCB, run, &r);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void DXF2NEWDRAFTCONVERT(const uint8_t* DXFNAME, const uint8_t* DrfName, bool AutoSize,
                                       double SizH, double SizW, int32_t Kei, bool AutoScale, double Scale,
                                       bool DwgFlag, bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName dxf(DXFNAME), drf(DrfName);
  int32_t r = names_fit({&dxf, &drf});
  if (r == RTN_OK) r = run_checks({dxf.s, drf.s}, drf.s, dxf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    if (AutoSize) SizH = 841.0, SizW = 1189.0;
    // The drawing's size class from the DXF file's size; a DWG file (whose
    // DXF is made in the run) gets the largest.
    if (!DwgFlag) r = refuse_too_large_dxf(dxf.s);
    const int16_t capacity = DwgFlag ? kLargestCapacity : dxf_capacity(file_bytes(dxf.s));
    const DriverRun run{.file = dxf.s,
                        .dwg = DwgFlag,
                        .coord_mode = Kei,
                        .auto_size = AutoSize,
                        .auto_scale = AutoScale,
                        .scale = Scale};
    if (r == RTN_OK)
      r = into_new_drawing(
          drf, SizH, SizW, [&](uint8_t* dbcb, int32_t& rc) { run_driver(Format::dxf, Direction::in, dbcb, run, &rc); },
          capacity);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void CURDRAFT2DXFCONVERT(uint8_t* DBCB, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag,
                                       bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName dxf(DXFNAME);
  int32_t r = names_fit({&dxf});
  if (r == RTN_OK) {
    r = run_checks({dxf.s}, dxf.s, nullptr);
    log_check(r);
  }
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, true);
    r = host_drawing_to_dxf(DBCB, dxf, Kei, DwgFlag);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void EXTDRAFT2DXFCONVERT(const uint8_t* DrfName, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag,
                                       bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const ExportName drf(DrfName), dxf(DXFNAME);
  int32_t r = names_fit({&drf, &dxf});
  if (r == RTN_OK) r = run_checks({drf.s, dxf.s}, dxf.s, drf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    r = on_drawing_copy(drf, [&](uint8_t* dbcb, int32_t& rc) {
      run_driver(Format::dxf, Direction::out, dbcb, {.file = dxf.s, .dwg = DwgFlag, .coord_mode = Kei}, &rc);
    });
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}
