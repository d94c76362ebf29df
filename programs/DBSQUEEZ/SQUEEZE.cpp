// The compaction of one drawing file: the capacity by mode, the header,
// tables and layers, then the elements through the copy engine.
#include <cstdio>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/same_file.h"
#include "qcore/text.h"
#include "squeeze.h"
#include "y4dbcal/files.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/a_main.h"
#include "y4squeez/new_drawing.h"
#include "y4squeez/prm_cpy.h"

namespace {

// A path of the request: its length byte held to 80.
std::string path_of(const uint8_t* p81) {
  size_t n = p81[0] > 80 ? 80 : p81[0];
  return std::string(reinterpret_cast<const char*>(p81 + 1), n);
}

void open_window(const char* caption) {
  qor::PStr t(caption);
  MESSAGE_OPEN(t.raw());
}

void progress(int32_t percent) { MESSAGE(percent, percent); }

// A request refused before anything is made: one line naming the files on
// standard error (the parent hears result 1).
void refuse(const std::string& text) {
  std::fputs(qor::cp932_to_utf8("DBSQUEEZ: " + text + "\n").c_str(), stderr);
}

// From now on nothing of the drawing `dbcb` designates is written back, at
// its close or at any save: the source is only read.
void read_only(uint8_t* dbcb) {
  uint8_t block[y4dbcal::kCommandBlockBytes] = {};
  qor::st_i16(block, y4dbcal::kNoWriteBack);
  y4dbcal::control(dbcb, block);
}

}  // namespace

extern "C" {

void SQUEEZE_DRAWING(uint8_t* s, uint8_t* t, uint8_t mode, int32_t* result) {
  TEISHI();
  *result = 0;
  open_window("図面情報検査中");
  squeez::A_MAIN(s, t);  // COPY_DRAWING_INFO
  progress(20);
  squeez::MODE_INF_COPY(s, t);  // COPY_MODE_INFO
  progress(40);
  if (mode == 0)
    squeez::VFIELD_DEFAULT(s, t);  // DEFINE_PAPER_VIEWFIELD
  else
    squeez::VFIELD_COPY(s, t);  // COPY_VIEWFIELDS
  progress(60);
  uint8_t present[125], zero[125];
  squeez::LAYER_INF_COPY(s, t, present, zero);  // COPY_LAYERS
  if (mode == 0) {
    uint8_t none[2] = {0, 0};
    PUT_MODE_INF(t, 514, none, 2);
  }
  progress(80);
  squeez::PRTJKN_COPY(s, t);  // COPY_PRINT_CONDITIONS
  progress(100);
  if (TEISHI_ASK()) {
    *result = 1;
  } else {
    open_window("図形情報検査中");
    PRM_CPY_MAIN(s, t, present, zero, mode != 0 ? 1 : 0, result);
    progress(100);
    DB_EXTABLE_SAVE(t, -1);
  }
  MESSAGE_CLOSE();
}

void SQUEEZE_FILE(const uint8_t* source81, const uint8_t* target81, uint8_t mode, int32_t* result) {
  const std::string source = path_of(source81), target_path = path_of(target81);
  open_window("コンバート中");
  *result = 1;
  // The target is made new: it is never the source under any name (the
  // same name, another case, a link), which mode 0 renumbers.
  if (qor::same_file(source, target_path)) {
    refuse("圧縮先 " + target_path + " は元の図面 " + source + " と同じファイルです。");
    MESSAGE_CLOSE();
    return;
  }
  const int16_t own = GET_DB_SIZE_FNM(source.c_str());
  if (own <= 0) {
    const qor::HostPath hp = qor::host_path(source);
    std::error_code ec;
    const bool there = hp.ok() && std::filesystem::exists(hp.path, ec);
    refuse("図面 " + source + (there ? " は図面ファイルではありません。" : " がありません。"));
    MESSAGE_CLOSE();
    return;
  }
  int16_t capacity = 0;
  switch (mode) {
    case 0: case 2: capacity = own; break;
    case 1: capacity = 8000; break;
    case 3: capacity = 4000; break;
    case 4: capacity = 32000; break;
    default: break;  // no capacity for an unknown mode
  }
  // An unknown mode, or nothing to do.
  if (capacity <= 0 || ((mode == 1 || mode == 3 || mode == 4) && own == capacity)) {
    MESSAGE_CLOSE();
    return;
  }
  // The target is made under a temporary name and put in place when the
  // run is over: a run that is killed leaves no target. A source that
  // another process holds open for writing is not compacted.
  uint8_t s[kDbcalDbcbSize] = {};
  squeez::NewDrawing target;
  if (DB_OPEN_LONG(s, source.c_str()) != 0) {
    MESSAGE_CLOSE();
    return;
  }
  read_only(s);
  if (!target.open(target_path, capacity)) {
    DB_CLOSE(s);
    MESSAGE_CLOSE();
    return;
  }
  uint8_t* t = target.cb();
  if (own > capacity &&
      GET_DB_PAGE_COUNT(s, 1) - GET_DB_PAGE_COUNT(t, 1) > GET_DB_PAGE_COUNT(t, 0)) {
    target.commit();  // the empty target
    DB_CLOSE(s);
    MESSAGE_CLOSE();
    return;
  }
  SQUEEZE_DRAWING(s, t, mode, result);
  if (!target.commit()) *result = 1;
  DB_CLOSE(s);
  MESSAGE_CLOSE();
}

}  // extern "C"
