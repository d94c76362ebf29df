// The conversion exports of the X build Y4XCNVRT: file to file, without a
// host (its condition exports: dxf/cond_exports_x.cpp). Each export
// brackets itself with DRAFTCONVERTINIT and DRAFTCONVERTFINISH, makes the
// checks of its run, works on copies in the converter's work folder and
// copies the result to the target name. The readers and writers are the
// driver table's (core/drivers.h).
#include <cstdint>
#include <filesystem>
#include <string>

#include "cnvrtr/cnvrtr_x.h"
#include "core/checks.h"
#include "core/drawclass.h"
#include "core/drivers.h"
#include "core/entry.h"
#include "core/logfile.h"
#include "core/newdraft.h"
#include "core/result_codes.h"
#include "core/runframe.h"
#include "core/workfile.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {
namespace {

constexpr int16_t kNewDrawingLength = kLargestCapacity;

// The export's own copy of a caller's length-prefixed name.
struct Name {
  uint8_t s[256] = {};
  explicit Name(const uint8_t* from) { qor::pstr_set(s, qor::pstr_view(from)); }
  Name() = default;
};

// The two work files of a run, both names taken before the drawing's is
// deleted again (so that a copy or an open makes it anew): a name is free
// only while its file exists nowhere, so the second name taken after the
// deletion would be the drawing's own.
void work_files(Name& drawing, Name& other) {
  COMMON_GET_WFNM(drawing.s);
  COMMON_GET_WFNM(other.s);
  FILEDEL(drawing.s);
}

int32_t copy_in(const Name& from, const Name& to) {
  int32_t rc = 0;
  FILECOPY(from.s, to.s, &rc);
  return rc;
}

// Opens (or, with a length, creates) the drawing of a work file: its
// result, nonzero when the drawing cannot be used.
int32_t open_drawing(uint8_t* dbcb, const Name& n, int16_t length = 0) {
  const std::string path = qor::to_cstr(n.s);
  return length ? DB_OPEN_LONG_LENGTH(dbcb, path.c_str(), length) : DB_OPEN_LONG(dbcb, path.c_str());
}

// The log of a DXF run starts afresh unless "DEBUG.STD" asks to keep it;
// a failed run keeps it for the user.
void dxf_log_end(int32_t rtn) {
  std::error_code ec;
  if (rtn == RTN_OK && !std::filesystem::exists("DEBUG.STD", ec)) LOGOUTINIT();
}

}  // namespace
}  // namespace cnvrtr

using namespace cnvrtr;

CNVRTR_EXPORT void EXTDRAFT2TUFCONVERT(const uint8_t* DrfName, const uint8_t* TufName, bool PrcDisp,
                                       int32_t* rtn) {
  DRAFTCONVERTINIT();
  const Name drf(DrfName), tuf(TufName);
  int32_t r = run_checks({drf.s, tuf.s}, tuf.s, drf.s);
  if (r == RTN_OK) {
    Name wdrf, wtuf;
    work_files(wdrf, wtuf);
    r = copy_in(drf, wdrf);
    if (r == RTN_OK) {
      uint8_t dbcb[kDbcalDbcbSize] = {};
      r = open_drawing(dbcb, wdrf);
      if (r == RTN_OK) {
        set_run_flags(PrcDisp, false);
        run_driver(Format::tuf, Direction::out, dbcb, {.file = wtuf.s}, &r);
        close_run_drawing(dbcb, r);
      }
    }
    if (r == RTN_OK && copy_in(wtuf, tuf) != 0) r = ERROR_DST_WORKFILE_COPY_DENIED;
    FILEDEL(wdrf.s);
    FILEDEL(wtuf.s);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void TUF2NEWDRAFTCONVERT(const uint8_t* TufName, const uint8_t* DrfName, bool PrcDisp,
                                       int32_t* rtn) {
  DRAFTCONVERTINIT();
  const Name tuf(TufName), drf(DrfName);
  int32_t r = run_checks({tuf.s, drf.s}, drf.s, tuf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    Name wdrf, wtuf;
    work_files(wdrf, wtuf);
    uint8_t dbcb[kDbcalDbcbSize] = {};
    r = open_drawing(dbcb, wdrf, kNewDrawingLength);
    if (r == RTN_OK) {
      NEW_ZUMEN_SETTING(dbcb, 841.0, 1189.0);
      r = copy_in(tuf, wtuf);
      if (r == RTN_OK) run_driver(Format::tuf, Direction::in, dbcb, {.file = wtuf.s}, &r);
      DB_EXTABLE_SAVE(dbcb, -1);
      close_run_drawing(dbcb, r);
      // Only a file read whole makes the target: a file the reader refuses
      // or a drawing that could not take every element leaves it as it was.
      if (r == RTN_OK) r = copy_result_file(wdrf.s, drf.s);
    }
    FILEDEL(wdrf.s);
    FILEDEL(wtuf.s);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void DXF2NEWDRAFTCONVERT(const uint8_t* DXFNAME, const uint8_t* DrfName, bool AutoSize,
                                       double SizH, double SizW, int32_t Kei, bool AutoScale, double Scale,
                                       bool DwgFlag, bool PrcDisp, bool pdmflg, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const Name dxf(DXFNAME), drf(DrfName);
  int32_t r = run_checks({drf.s}, drf.s, dxf.s);
  // The new drawing has the largest size class: a DXF file it cannot hold
  // is refused before it is copied or read.
  if (r == RTN_OK && !DwgFlag) r = refuse_too_large_dxf(dxf.s);
  if (r == RTN_OK) {
    set_run_flags(PrcDisp, false);
    Name wdrf, wdxf;
    work_files(wdrf, wdxf);
    uint8_t dbcb[kDbcalDbcbSize] = {};
    r = open_drawing(dbcb, wdrf, kNewDrawingLength);
    if (r == RTN_OK) {
      if (AutoSize) SizH = 841.0, SizW = 1189.0;
      NEW_ZUMEN_SETTING(dbcb, SizH, SizW);
      DB_EXTABLE_SAVE(dbcb, -1);
      if (copy_in(dxf, wdxf) != 0) {
        r = ERROR_SRC_WORKFILE_COPY_DENIED;
      } else {
        const DriverRun run{.file = wdxf.s,
                           .dwg = DwgFlag,
                           .coord_mode = Kei,
                           .auto_size = AutoSize,
                           .auto_scale = AutoScale,
                           .scale = Scale,
                           .pen_names = pdmflg};
        run_driver(Format::dxf, Direction::in, dbcb, run, &r);
        DB_EXTABLE_SAVE(dbcb, -1);
      }
      close_run_drawing(dbcb, r);
      if (r == RTN_OK) r = copy_result_file(wdrf.s, drf.s);
    }
    FILEDEL(wdrf.s);
    FILEDEL(wdxf.s);
    dxf_log_end(r);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}

CNVRTR_EXPORT void EXTDRAFT2DXFCONVERT(const uint8_t* DrfName, const uint8_t* DXFNAME, int32_t Kei, bool DwgFlag,
                                       bool PrcDisp, int32_t* rtn) {
  DRAFTCONVERTINIT();
  const Name drf(DrfName), dxf(DXFNAME);
  int32_t r = run_checks({drf.s, dxf.s}, dxf.s, drf.s);
  if (r == RTN_OK) {
    Name wdrf, wdxf;
    work_files(wdrf, wdxf);
    r = copy_in(drf, wdrf);
    if (r == RTN_OK) {
      uint8_t dbcb[kDbcalDbcbSize] = {};
      r = open_drawing(dbcb, wdrf);
      if (r == RTN_OK) {
        set_run_flags(PrcDisp, false);
        run_driver(Format::dxf, Direction::out, dbcb, {.file = wdxf.s, .dwg = DwgFlag, .coord_mode = Kei}, &r);
        close_run_drawing(dbcb, r);
      }
    }
    if (r == RTN_OK && copy_in(wdxf, dxf) != 0) r = ERROR_DST_WORKFILE_COPY_DENIED;
    FILEDEL(wdrf.s);
    FILEDEL(wdxf.s);
    dxf_log_end(r);
  }
  *rtn = r;
  DRAFTCONVERTFINISH();
}
