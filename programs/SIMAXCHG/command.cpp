// SIMAXCHG: the command (COMMAND), its start and end steps, and the flow of
// one load: the file and how to read it, the version check before any lock,
// the work copy, the load, the attribute data.
#include <string>

#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/session.h"
#include "qcore/text.h"
#include "sima/file_check.h"
#include "sima/handover.h"
#include "sima/load_mark.h"
#include "sima/messages.h"
#include "sima/renumber.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4appkit/blocks.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4nubexd/y4nubexd.h"

namespace simaxchg {

namespace {

struct Module {
  std::string handed_over;
  int32_t run_mode = 0;
  int32_t result = 0;  // the exit code
};
Module g;

void message(const char* text) { sima::show_message({text}); }
// A file refused: the message, and the command ends with 1.
void refuse(const std::string& text) {
  sima::show_message({text});
  g.result = 1;
}

bool exists(const std::string& name) {
  auto hp = qor::host_path(name);
  std::error_code ec;
  return !name.empty() && hp.ok() && qor::fs::is_regular_file(hp.path, ec);
}

}  // namespace

void COM_INIT() {
  Vok_START();
  CFRM_INIT();
  sima::SFT_MEM_INIT();
  int32_t part = 0;
  REP_CMD_PARTNO(&part);
  bool found = false;
  sima::GETM_STR(g.handed_over, found);
  if (!found) g.handed_over.clear();
  g.run_mode = part == 1 ? 2 : !g.handed_over.empty() ? 1 : 0;
}

void COM_MAIN() {
  // A load of these stores that never ended (its process was killed) is
  // told first; loading again goes over what it left.
  std::string cut;
  if (sima::cut_load(cut)) sima::show_message(sima::cut_load_message(cut));
  std::string file = g.handed_over;
  KindSet kinds = 0;
  int32_t version = 0, same = 1, combine = 1;
  if (!READ_FILE_SEL(g.run_mode, combine, same, version, kinds, file)) return;
  if (!exists(file)) return refuse("指定されたファイルが見つかりません");
  if (version > 3) return refuse("バージョンが違う為、読み込めません");
  if (!DEVREADY(file[0])) return refuse("ドライブの準備ができていません");
  D_FILE_LOCK_CHECK(file);
  D_FILE_LOCK(file);
  qor::PStr text{};
  qor::pstr_set(text.raw(), "読み込み中です");
  MSGWND(text.raw());
  EFADB_LNK(EDB);
  qor::PStr work{}, source{};
  GET_WFNM(work.raw());
  qor::pstr_set(source.raw(), file);
  int32_t copied = -1;
  FILECOPY(source.raw(), work.raw(), &copied);
  // What is loaded is checked whole first: a damaged or foreign file loads
  // nothing.
  const std::string work_name(qor::pstr_view(work.raw()));
  std::string open_section;  // the last section's start record, when it has no end record
  const sima::FileFault fault =
      copied == 0 ? sima::check_sima_file(work_name, &open_section) : sima::FileFault::kNone;
  int32_t result = 0;
  if (copied == 0 && fault == sima::FileFault::kNone) {
    CANCEL_FORBIT();
    // Marked while it runs; a load that ended (whole, or stopped by the
    // user) takes the mark away, also one a cut load left.
    sima::mark_load(file);
    SIMA_TEXT_LOAD(EDB, work_name, kinds, same, combine, result);
    sima::unmark_load();
    CANCEL_ALLOW();
    // Read as far as it goes (its points are in, its figure is not): the
    // host tells it when the load has ended.
    if (result == 0 && !open_section.empty())
      qor::append_session_log(sima::kOpenSectionNote, file + "\t" + open_section);
  }
  if (copied == 0) FILEDEL(work.raw());
  if (copied != 0) g.result = 1;
  EFADB_UNLNK(EDB);
  if (copied == 0 && fault == sima::FileFault::kNone && result == 0 && has_kind(kinds, kAttributes)) {
    int32_t r = 0;
    RDB_IN(file, same == 1 ? 1 : 0, r);
    if (r != 0) message("属性データの読み込みでエラーが発生しました");
  }
  MSGWND_CLOSE();
  D_FILE_LOCK_FREE(file);
  if (fault != sima::FileFault::kNone) refuse(sima::fault_message(fault));
}

int32_t command_result() { return g.result; }

void COM_FINI() {
  sima::SFT_MEM_FINI();
  CFRM_TERM();
  Vok_END();
}

}  // namespace simaxchg

extern "C" {

void COMMAND() {
  simaxchg::COM_INIT();
  simaxchg::COM_MAIN();
}

void CANCELAF() { simaxchg::COM_FINI(); }

}  // extern "C"
