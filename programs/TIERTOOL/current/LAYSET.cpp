// Register and call of the current build: the layer-set file is chosen in
// the file dialogs. Register writes a work file first and copies it onto
// the chosen file; call lists the file's layers in the layer table and
// copies the marked ones into the open drawing.
#include <cstring>
#include <string>

#include "current/layset_file.h"
#include "db_ctl.h"
#include "file_srv.h"
#include "frameinp.h"
#include "gx_net.h"
#include "laydbcpy.h"
#include "laydb.h"
#include "laydlg.h"
#include "laysel.h"
#include "layset.h"
#include "qcore/text.h"
#include "tiertool.h"
#include "warning.h"
#include "y4appkit/runtime.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

using namespace tiertool;

namespace {

// The path slot that keeps the folder of the last layer-set file.
constexpr int32_t kPathSlot = 150;
constexpr int32_t kFrameKind = 3;

void set_text(char* out, std::string_view s) {
  size_t n = qor::safe_cut(s, 80);
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

// The dialog's start: the remembered folder when it still exists, else
// the default binder folder on the drive of folder 11 (of folder 2 when
// that drive is not ready); the choice starts there without a file name.
void dialog_start(cnv_rec* rec) {
  uint8_t slot[256] = {};
  GETPATHNAME(kPathSlot, slot);
  char PATH[81] = {};
  set_text(PATH, qor::pstr_view(slot));
  DELSMALLYU(PATH);
  if (PATH[0] != 0 && !DIRSTAT(PATH)) PATH[0] = 0;
  if (PATH[0] == 0) {
    char drive = ' ';
    DRIVETESTDRIVE(11, &drive);
    if (!DEVREADY(drive)) DRIVETESTDRIVE(2, &drive);
    uint8_t name[81] = {};
    GETFRAMEDEFAULTNAME(kFrameKind, drive, name);
    char folder[81] = {};
    set_text(folder, qor::pstr_view(name));
    DELSMALLYU(folder);
    set_text(PATH, std::string(1, drive) + ":\\" + folder);
    SETPATHNAME(kPathSlot, qor::PStr(std::string_view(PATH)).raw());
  }
  std::string_view path(PATH);
  rec->drv = path.empty() ? uint8_t(' ') : uint8_t(path[0]);
  qor::pstr_set(rec->binnam, path.size() > 3 ? path.substr(3) : std::string_view(), 80);
  qor::pstr_set(rec->fnam, "", 80);
}

// Remembers the chosen folder and marks it as the current binder; answers
// the chosen file's full name.
void take_choice(const cnv_rec& rec, char* full) {
  std::string bin(qor::pstr_view(rec.binnam));
  std::string folder = std::string(1, char(rec.drv)) + ":\\" + bin;
  SETPATHNAME(kPathSlot, qor::PStr(folder).raw());
  CURRENTBINDERINIT(folder.c_str());
  set_text(full, qor::pstr_view(rec.fnam));
  MAKE_FULLPATH_FNAME(char(rec.drv), bin.c_str(), full);
}

// The drive and space check with its messages; true when the file may be
// written.
bool device_ready(char drive, const char* name) {
  int32_t rtn = 0;
  DRAFT_DEVICE_CHECK(drive, name, &rtn);
  if (rtn == UNBUSY_DRIVE_ERR) {
    DISP_ERROR("ドライブの準備ができていません");
    return false;
  }
  if (rtn == DRIVE_SIZE_ERR) {
    DISP_ERROR("ディスクの残容量不足です");
    return false;
  }
  return true;
}

bool file_exists(const char* name) { return L_FSTAT(qor::PStr(std::string_view(name)).raw()); }

}  // namespace

extern "C" {

void DELSMALLYU(char* PATH) {
  qor::PStr word("ｺﾐｭﾆｹｰｼｮﾝ");
  qor::PStr text{std::string_view(PATH)};
  int32_t at = G_POS(word.raw(), text.raw());
  if (at == 0) return;
  std::string s(PATH);
  s.erase(size_t(at - 1) + 2, 1);  // the small "ｭ", one byte
  std::memcpy(PATH, s.c_str(), s.size() + 1);
}

}  // extern "C"

namespace tiertool::current {

void FILE_PROC(void) {
  GXNET_LOCK_INIT();
  cnv_rec rec{};
  dialog_start(&rec);
  if (!INPUTDLGSELECTSAVE(&rec)) return;
  char full[81] = {};
  take_choice(rec, full);
  if (!device_ready(char(rec.drv), full)) return;
  if (!GXNET_LOCK_CHECK(full)) return;
  bool flg = false;
  GXNET_LOCK_ON(full, &flg);
  if (!flg) return;
  std::string work = std::string(1, char(GET_CUR_DRIVE())) + ":TIERTOOL.WF1";
  qor::PStr work_p(work), full_p{std::string_view(full)};
  // A work file left by a register whose copy failed is not written into.
  if (L_FSTAT(work_p.raw())) FILEDEL(work_p.raw());
  LAY_DB_COPY(kCopyRegister, "************", work.c_str());
  int32_t result = -1;
  FILECOPY(work_p.raw(), full_p.raw(), &result);
  GXNET_LOCK_OFF(full, &flg);
  if (result != 0) {
    // The layer-set stays in the work file; nothing claims it was saved.
    DISP_ERROR("ファイルの複写に失敗しました");
    return;
  }
  FILEDEL(work_p.raw());
}

}  // namespace tiertool::current

extern "C" {

bool FILE_SEL_PROC(cnv_rec* rec, char* fname) {
  dialog_start(rec);
  if (!INPUTDLGSELECTLOAD(rec)) return false;
  take_choice(*rec, fname);
  if (!device_ready(char(rec->drv), fname)) return false;
  bool flg = false;
  GXNET_LOCK_ON(fname, &flg);
  return flg;
}

}  // extern "C"

namespace tiertool::current {

void LOAD_PROC(const cnv_rec*, const char* fname) { LAY_DB_COPY(kCopyCall, fname, "********"); }

}  // namespace tiertool::current

extern "C" {

void LAY_SAVE_MAIN(void) {
  LAYSELDLGINIT("");
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    UNDO_BLOCK_START(&cmcb);
    tiertool::current::FILE_PROC();
    UNDO_BLOCK_END(&cmcb);
  }
  LAYSELDLGFINI();
}

void LAY_LOAD_MAIN(void) {
  tiertool::INIT();
  GXNET_LOCK_INIT();
  cnv_rec rec{};
  char name[81] = {};
  // The layer table lists the file's layers only when the file is there:
  // listing a missing file would make an empty one.
  if (!FILE_SEL_PROC(&rec, name) || !file_exists(name)) {
    // The selection was never opened: end what INIT started.
    tiertool::FINISH(-1, true);
    return;
  }
  LAYSELDLGINIT2(name);
  int32_t layno = -1;
  if (LAYSELDLGWAKE() && LAYSELDLGREPSEL(&layno)) {
    UNDO_BLOCK_START(&cmcb);
    tiertool::current::LOAD_PROC(&rec, name);
    UNDO_BLOCK_END(&cmcb);
  }
  LAYSELDLGFINI();
}

}  // extern "C"
