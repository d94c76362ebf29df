// What the standard build's exports share (the conversions in
// core/exports_std.cpp, the condition exports in dxf/cond_exports_std.cpp):
// the export's copies of its names, the check that they fit and the run on
// a copy of a drawing file in a work file of the base system.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/checks.h"
#include "core/result_codes.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

// The longest file name an export takes.
inline constexpr size_t kExportNameMax = 80;

// The export's own copy of a caller's length-prefixed name. A name longer
// than the export takes is not cut (that would name another file): it is
// left empty and `fits` is false.
struct ExportName {
  uint8_t s[256] = {};
  bool fits = true;
  explicit ExportName(const uint8_t* from) {
    const std::string_view v = qor::pstr_view(from);
    fits = v.size() <= kExportNameMax;
    if (fits) qor::pstr_set(s, v);
  }
  ExportName() = default;
  std::string str() const { return qor::to_cstr(s); }
};

// Step 1 of a run: every name fits, else 1103 and one block in the log.
int32_t names_fit(std::initializer_list<const ExportName*> names);

// A copy of the drawing file `source` in a temporary drawing, handed to
// `driver` (dbcb, rtn) once it opened; the copy is deleted at the end. A
// leftover file of the work file's name goes first.
template <class Driver>
int32_t on_drawing_copy(const ExportName& source, Driver driver) {
  ExportName tmp;
  GET_WFNM(tmp.s);
  if (L_FSTAT(tmp.s)) delete_work_file(tmp.s);
  int32_t r = RTN_OK;
  FILECOPY(source.s, tmp.s, &r);
  if (r == RTN_OK) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    r = DB_OPEN_LONG(dbcb, tmp.str().c_str());
    if (r == RTN_OK) {
      driver(dbcb, r);
      close_run_drawing(dbcb, r);
    }
  }
  delete_work_file(tmp.s);
  return r;
}

}  // namespace cnvrtr
