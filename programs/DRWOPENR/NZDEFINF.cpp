// The new drawing's defaults kept in "COMMON.FIL" of folder 30: paper
// size, orientation and the free paper size. A missing file gives the
// defaults and is never made.
#include <cstring>
#include <string>

#include "drwopenr.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "routes.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The record of the defaults (record 1 of the file).
struct QOR_PACKED NewDefaults {
  int16_t paper;
  int16_t orientation;
  double height;  // free size, meaningful with paper 0
  double width;
  uint8_t rest[1004];
};
QOR_RECORD(NewDefaults, 1024);
QOR_OFFSET(NewDefaults, height, 4);
QOR_OFFSET(NewDefaults, width, 12);

constexpr int32_t kRecordNo = 1;

std::string common_file() {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(30, folder);
  return std::string(qor::pstr_view(folder)) + "COMMON.FIL";
}

// Reads the record; false when the file is missing or short.
bool read_record(const std::string& file, NewDefaults& rec) {
  if (!drwopenr::file_exists(file)) return false;
  RECFILE f{};
  FDHOLD();
  bool ok = RECF_RESET(&f, qor::PStr(file).raw(), sizeof rec) == 0;
  if (ok) {
    ok = RECF_SEEK(&f, kRecordNo) == 0 && RECF_READ(&f, &rec) == 0;
    RECF_CLOSE(&f);
  }
  FDFREE();
  return ok;
}

}  // namespace

extern "C" {

void READ_NEW_DEFAULTS(int32_t* paper, int32_t* orientation, double* height, double* width) {
  NewDefaults rec{};
  if (!read_record(common_file(), rec)) {
    *paper = 2;
    *orientation = 2;
    *height = *width = 100.0;
    return;
  }
  *paper = rec.paper;
  *orientation = rec.orientation;
  if (rec.paper == 0) {
    *height = rec.height;
    *width = rec.width;
  } else {
    *height = *width = 100.0;
  }
}

void SAVE_NEW_DEFAULTS(int32_t paper, int32_t orientation, double height, double width) {
  const std::string file = common_file();
  NewDefaults rec{};
  if (!read_record(file, rec)) return;
  rec.paper = int16_t(paper);
  rec.orientation = int16_t(orientation);
  if (paper == 0) {
    rec.height = height;
    rec.width = width;
  }
  RECFILE f{};
  FDHOLD();
  if (RECF_UPDATE(&f, qor::PStr(file).raw(), sizeof rec) == 0) {
    if (RECF_SEEK(&f, kRecordNo) == 0) RECF_WRITE(&f, &rec);
    RECF_CLOSE(&f);
  }
  FDFREE();
}

}  // extern "C"
