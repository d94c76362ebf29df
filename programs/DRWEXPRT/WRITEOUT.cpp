// Writing the marked drawings: compaction of each through the DBSQUEEZ
// task, its remarks and rasters, the write to the destination and the steps
// after it.
#include <set>

#include "qcore/paths.h"
#include "consub.h"
#include "drwexprt.h"
#include "memo.h"
#include "names.h"
#include "raster.h"
#include "y4squeez/compact_req.h"
#include "write.h"
#include "y4ccfmsr/y4ccfmsr.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4dbcal/files.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt {
namespace {

// Drawings of this size class are what the 8M conversion makes.
constexpr int16_t kConvertedCapacity = 4000;
constexpr uint8_t kModeKeep = 0;
constexpr uint8_t kModeConvert = 3;

int32_t size_kb(const std::string& path) {
  return (FILESIZE(qor::PStr(path).raw()) - 1) / 1024 + 1;
}

}  // namespace

void GET_CUR_FRAME(std::string* path) {
  char drive = 'A';
  qor::PStr folder;
  CFRM_CUR_GET2(204, 100, &drive, folder.raw());
  destination().drive = drive;
  destination().folder = folder.str();
  *path = std::string(1, drive) + ":\\";
  if (!DRIVE_FD(drive) && folder.len != 0) *path += folder.str() + "\\";
}

void CVT_MAIN(bool cvt_8m, const std::string& source, const std::string& work, int32_t* result) {
  COMPACT_REQ req{};
  qor::pstr_set(req.source, source, 80);
  qor::pstr_set(req.target, work, 80);
  req.mode = kModeKeep;
  // A drawing that already has the converted capacity is compacted as it
  // is: asking the task to convert it would be refused and end the run.
  if (cvt_8m && (FILESIZE(qor::PStr(source).raw()) + 1023) / 1024 < 8000 &&
      GET_DB_SIZE_FNM(source.c_str()) != kConvertedCapacity) {
    req.mode = kModeConvert;
  }
  // A task that never answers leaves this in place: the drawing failed.
  req.result = 1;
  TCB tcb{};
  TSKOPN(&tcb, "MY0TID  ", "DBSQUEEZ", qor::Name15::program("DBSQUEEZ.EXE").c);
  P_SEND(&tcb, &req, int32_t(sizeof req));
  P_RECV(&tcb, &req, int32_t(sizeof req));
  TSKCLS(&tcb);
  *result = req.result;
}

void DB_GOMI_CHECK(const std::string& destination_path) {
  // The ".0" of the file name: one in a folder name never leads to a file
  // of another folder.
  size_t name = qor::name_start(destination_path);
  size_t dot = destination_path.find(".0", name);
  if (dot == std::string::npos || dot + 4 > destination_path.size()) return;
  std::string other = destination_path;
  for (size_t i = dot + 2; i < dot + 4; ++i) {
    if (other[i] >= '0' && other[i] <= '9') other[i] = char('A' + (other[i] - '0'));
  }
  if (other != destination_path) FILEDEL(qor::PStr(other).raw());
}

void SET_CABINET_INF(const std::string& destination_path) {
  if (destination_path.empty()) return;
  int32_t handle = 0;
  if (CCAB_CONNECT2(destination_path[0], &handle) != 0) return;
  const size_t cut = qor::name_start(destination_path);
  std::string folder = destination_path.substr(0, cut);
  std::string name = destination_path.substr(cut);
  CCAB_FO_CHECKOUT(handle, qor::PStr(folder).raw(), qor::PStr(name).raw());
  CCAB_DISCONNECT(handle);
}

void Vok_TO_CAD_CONVERT(bool raster_copy, bool cvt_8m, int32_t* result) {
  AUTO_MAKE_FNAME();
  std::set<int32_t> written;
  if (!UWAGAKI_OK()) {
    *result = 1;
  } else {
    TMP_WND_OPN(10, 20);
    CHKMEM_READ_START();
    bool going = true;
    while (going) {
      int32_t index = 0;
      if (!CHKMEM_READING(&index)) {
        *result = 0;
        break;
      }
      TEISI_INIT();
      std::string source, name, sheet;
      int32_t rno = 0;
      REP_SRC_FNAME(index, &source);
      REP_DST_FNAME(index, &name);
      REP_DST_RNO(index, &rno);
      if (rno < 1 || rno > 99) continue;
      REP_SRC_UNAME(index, &sheet);
      TMP_WND_MSG_INS(qor::PStr("(" + fitted(sheet, 20) + ")を書き出し中です").raw());
      std::string frame;
      GET_CUR_FRAME(&frame);
      const std::string target = frame + destination_file(name, rno);
      qor::PStr work;
      GET_WFNM(work.raw());
      CVT_MAIN(cvt_8m, source, work.str(), result);
      if (*result == 0) {
        int32_t kb = size_kb(work.str());
        uint8_t dbcb[kDbcalDbcbSize] = {};
        DB_OPEN(dbcb, work.str().c_str());
        std::string remarks;
        REP_BKO(index, &remarks);
        SET_PMSG(dbcb, qor::PStr(fitted(remarks, 60)).raw());
        if (raster_copy) LNK_IMAGE_COPY(dbcb, kb, qor::PStr(frame).raw(), result);
        DB_CLOSE(dbcb);
      }
      if (*result == 0) ZUMEN_SAVE_LONG2(work.raw(), qor::PStr(target).raw(), result);
      if (*result == 0) {
        DB_GOMI_CHECK(target);
        SET_CABINET_INF(target);
      }
      if (*result != 0) {
        going = false;
        *result = -1;
      } else {
        written.insert(index);
        if (TEISI_CHK()) {
          going = false;
          *result = 1;
        }
      }
      FILEDEL(work.raw());
    }
    TMP_WND_CLS();
  }
  if (*result != 0) {
    for (int32_t index : written) CHECK_OFF(index);
    MEM_TBL_SORT();
  }
}

}  // namespace drwexprt
