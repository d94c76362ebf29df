// Main module of the drawing-open command: the routes (list file, new
// drawing, file selection), the common open sequence of one path and the
// open of a work file in a new drawing window of the host.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "drwload/cvimglnk.h"
#include "drwload/db_vcvt.h"
#include "drwopenr.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "routes.h"
#include "y4dbcal/files.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4windca/y4windca.h"
#include "drwload/zmn_load.h"

namespace {

constexpr size_t kMaxLine = 255;
constexpr int16_t kModeLayer = 512;

qor::PStr pstr(const std::string& s) { return qor::PStr(s); }

// The drawing of the window the host took last, opened on `dbcb` (the
// drawing now current of this process). False when there is none.
bool link_current(uint8_t* dbcb) {
  const std::string path = y4windca::current_window_drawing();
  return !path.empty() && DB_OPEN_LONG(dbcb, path.c_str()) == 0;
}
void unlink_current(uint8_t* dbcb) { DB_CLOSE(dbcb); }

int16_t mode16(uint8_t* dbcb, int16_t at) {
  uint8_t b[2] = {};
  GET_MODE_INF(dbcb, at, b, 2);
  return qor::ld_i16(b);
}
void set_mode16(uint8_t* dbcb, int16_t at, int16_t value) {
  uint8_t b[2];
  qor::st_i16(b, value);
  PUT_MODE_INF(dbcb, at, b, 2);
}

// The common open sequence of one path. `table` tells whether the
// raster-link table is to be made for the repair and freed after it (the
// selection route); the list route holds it for the whole list.
void open_path(std::string path, bool sxf, bool ask, bool table, int32_t* result) {
  char buffer[256] = {};
  if (sxf) {
    *result = SXF_IMPORT(path.c_str(), buffer);
    path = buffer;
  }
  bool opened = false;
  if (*result == 0 && CHECK_OPENABLE(path.c_str(), ask)) {
    LOCK_DRAWING(path.c_str(), result);
    OPEN_DRAWING(path.c_str(), 0, 0, false, sxf, result);
    opened = *result == 0;
    if (!opened) UNLOCK_DRAWING(path.c_str(), result);
  }
  // Only a drawing that was opened is linked and has its rasters repaired.
  if (opened) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (link_current(dbcb)) {
      uint8_t folder[256] = {};
      G_GET_PATHNAME(pstr(path).raw(), folder);
      const std::string f(qor::pstr_view(folder));
      if (table) RASTER_TABLE_ALLOC();
      int32_t repaired = 9;
      REPAIR_RASTER_LINKS(dbcb, f.c_str(), &repaired);
      if (table) RASTER_TABLE_FREE();
      if (repaired == 0) WND_REFRESH(nullptr);
      unlink_current(dbcb);
    }
  }
  if (sxf && !path.empty()) FILEDEL(pstr(path).raw());
}

// The list route: every path of the list file, one a line.
void open_list(const std::string& list) {
  std::string work = "DLOPNAME.WRK";
  char name[256] = {};
  std::memcpy(name, work.c_str(), work.size() + 1);
  IN_SYSTEM_FOLDER(name);
  work = name;
  if (drwopenr::file_exists(work)) FILEDEL(pstr(work).raw());
  int32_t copied = 0;
  FILECOPY(pstr(list).raw(), pstr(work).raw(), &copied);
  FILEDEL(pstr(list).raw());
  RASTER_TABLE_ALLOC();
  int32_t result = 0;
  {
    std::ifstream in(qor::host_path(work).path, std::ios::binary);
    std::string line;
    while (result == 0 && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line.resize(qor::safe_cut(line, kMaxLine));
      qor::PStr t(line);
      G_STRIML(t.raw());
      G_STRIMR(t.raw());
      const std::string p = t.str();
      open_path(p, IS_SXF_FILE(p.c_str()), true, false, &result);
    }
  }
  FILEDEL(pstr(work).raw());
  RASTER_TABLE_FREE();
}

}  // namespace

extern "C" {

void SET_SOURCE_NAME(uint8_t* dbcb, const char* name) { DB_ORGFNM_DEF(dbcb, pstr(name).raw()); }

void SET_OPEN_MODE_INF(uint8_t* dbcb) {
  const int16_t layer = mode16(dbcb, kModeLayer);
  set_mode16(dbcb, 514, layer);
  DB_ZUBAN_SET(dbcb, layer);
  if (mode16(dbcb, 1040) == 0) set_mode16(dbcb, 1040, -1);
  if (mode16(dbcb, 1104) == 0) set_mode16(dbcb, 1104, -1);
}

void OPEN_DRAWING(const char* path, double height, double width, bool is_new, bool sxf,
                  int32_t* result) {
  *result = 0;
  const std::string work = drwopenr::make_work_name(path);
  if (work.empty()) {
    // Every work name of this drawing is taken on the work drive.
    CONFIRM_BOX("指定されたファイルは開けません。", 0);
    *result = 1;
    return;
  }
  if (is_new) {
    CREATE_NEW_DRAWING(work.c_str(), height, width);
  } else {
    LOAD_DRAWING_FILE(path, work.c_str(), result);
    if (*result == 0) {
      if (sxf) drwopenr::convert_imported(work.c_str(), result);
      else CONVERT_OLD_VERSION(work.c_str(), result);
    }
  }
  if (*result != 0) return;
  uint8_t window[40] = {};
  if (!PIC_WINDOW_OPEN(window, pstr(work).raw())) {
    *result = 1;
    return;
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (link_current(dbcb)) {
    SET_OPEN_MODE_INF(dbcb);
    if (sxf) {
      SET_SOURCE_NAME(dbcb, drwopenr::file_name_of(path).c_str());
    } else {
      SET_SOURCE_NAME(dbcb, path);
    }
    unlink_current(dbcb);
  }
}

void COMMAND(void) {
  int32_t part = 0;
  uint8_t info[120] = {};
  REP_CMD_PARTNO(&part);
  GET_WINDOW_INFO(info);
  CANCEL_FORBIT();
  char list[256] = "DLOPNAME.DRF";
  IN_SYSTEM_FOLDER(list);
  if (REP_WND_OPEN_STATUS() == 1) {
    CONFIRM_BOX("これ以上の図面は開けません", 0);
  } else if (drwopenr::file_exists(list)) {
    open_list(list);
  } else if (part == kPartNewDrawing) {
    char name[17] = "DRAFT.001";
    int32_t paper = 0, orientation = 0, result = 0;
    double height = 0, width = 0;
    READ_NEW_DEFAULTS(&paper, &orientation, &height, &width);
    NEW_DRAWING_INPUT(name, &paper, &orientation, &height, &width, &result);
    if (result == 0) {
      SAVE_NEW_DEFAULTS(paper, orientation, height, width);
      OPEN_DRAWING(name, height, width, true, false, &result);
    }
  } else {
    char path[256] = {};
    bool sxf = false;
    int32_t result = 0;
    SELECT_DRAWING_FILE(path, &sxf, part == kPartSxfImport, &result);
    if (result == 0) open_path(path, sxf, false, true, &result);
  }
  CANCEL_ALLOW();
}

}  // extern "C"
