// The run: checks, the temporary copy and its checker, the pass, the join
// and the time report.
//
// The new database is built under a work name beside the target and put
// at the target's name only when it is whole (joined with its extension
// data), so the old database stays until then and a killed run leaves it
// as it was. The work name, the extension file and the drawing's copy are
// noted as this process's own before they are made (qcore/owner.h): what a
// killed run left goes with the next run or the next host start.
#include "run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "work_database.h"
#include "passes.h"
#include "prntools/programs.h"
#include "prntools/prntools.h"
#include "qcore/clock.h"
#include "qcore/file_replace.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/same_file.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "qcore/writer_lock.h"
#include "run_args.h"
#include "y1cpdb/y1cpdb.h"
#include "y1iini/y1iini.h"

namespace prndb {

namespace {

bool copy_over(const std::string& from, const std::string& to) {
  auto f = qor::host_path(from), t = qor::host_path(to);
  std::error_code ec;
  return f.ok() && t.ok() && qor::fs::copy_file(f.path, t.path, qor::fs::copy_options::overwrite_existing, ec);
}

void remove_file(const std::string& suite) {
  auto h = qor::host_path(suite);
  std::error_code ec;
  if (h.ok()) qor::fs::remove(h.path, ec);
}

// A file about to be made, noted as this run's.
void own(const std::string& suite) {
  if (auto h = qor::host_path(suite); h.ok()) qor::own_path(h.path);
}

// The work name of the new database: beside it, one per process.
std::string work_database_name(const std::string& database) {
  const std::string full = qor::full_suite_path(database);
  return full.substr(0, qor::name_start(full)) + prndb::work_database_file(unsigned(::getpid()));
}

// Work databases of runs that no longer run, left in the target's folder:
// the ledger of owners removes them with the rest of a killed run's files,
// but the manager can still be closing one for a killed run when that
// happens and so make it again. The process id in the name tells its run.
void remove_dead_work_databases(const std::string& database) {
  const qor::HostPath folder = qor::host_path(work_database_name(database));
  if (!folder.ok()) return;
  std::error_code ec;
  for (const auto& e : qor::fs::directory_iterator(folder.path.parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    unsigned long pid = 0;
    if (!prndb::is_work_database(n, &pid) || pid == unsigned(::getpid())) continue;
    if (qor::running_owner(pid_t(pid)).start != 0) continue;  // that run (or another process) runs
    std::error_code rc;
    qor::fs::remove(e.path(), rc);
  }
}

bool put_in_place(const std::string& work, const std::string& database) {
  auto from = qor::host_path(work), to = qor::host_path(database);
  if (from.ok() && to.ok() && qor::put_in_place(from.path, to.path)) return true;
  remove_file(work);
  return false;
}

// A refusal or failure on the trace and on standard error.
int failed(int code, const std::string& text) {
  TqdTrace("PRNDBMAK.EXE %s", text.c_str());
  std::fputs(qor::cp932_to_utf8("PRNDBMAK: " + text + "\n").c_str(), stderr);
  return code;
}

// The drawing-file checker on the copy, waited for; its result is not used.
// The copy's name goes quoted, so that a folder with a blank stays one word.
void run_checker(const std::string& copy) {
  char dir[260] = {};
  if (TqdIni_GetQorprogsDir(dir, sizeof dir) == 0) dir[0] = '\0';
  if (dir[0]) TqdDos_AddBackslash(dir);
  const std::string line = std::string(dir) + "DFCHECKR.EXE \"" + copy + "\"";
  uint32_t code = 0;
  TqdDos_RunProgram(line.c_str(), true, &code);
}

}  // namespace

int run(const std::vector<std::string>& words) {
  TqdTrace("PRNDBMAK.EXE 実行!!! argc[%d]", static_cast<int>(words.size()) + 1);
  std::time_t start = std::time(nullptr);
  Args a;
  if (!parse_args(words, &a)) {
    qor::usage_error("PRNDBMAK", "a drawing, a new print database and a kind are wanted");
    return kFewArguments;
  }
  // A database that is the drawing or the condition file under another
  // name is refused before anything is written.
  for (const std::string* in : {&a.drawing, &a.conditions})
    if (!in->empty() && qor::same_file(a.database, *in))
      return failed(kDatabaseIsInput, "印刷データベース " + a.database + " は入力ファイル " + *in + " と同じファイルです。");
  // One run builds a database at a time: a run that finds another one
  // building it (under any of its names) leaves it to that one, before
  // anything is written. The claim goes with the process; it names the
  // file in capitals, so that two spellings of a database not made yet
  // claim one name.
  if (const qor::HostPath target = qor::host_path(a.database); target.ok()) {
    pid_t holder = 0;
    const qor::fs::path claim = target.path.parent_path() / qor::upper_sjis(target.path.filename().string());
    if (!qor::claim_for_writing(claim, &holder))
      return failed(kDatabaseBusy, "印刷データベース " + a.database + " は別の実行 (プロセス " +
                                       std::to_string(holder) + ") が作っています。");
  }
  // What killed runs left: work databases, extension files, copies.
  qor::remove_paths_of_dead_owners();
  remove_dead_work_databases(a.database);
  if (!TqdDos_FileExists(a.drawing.c_str())) return failed(kNoDrawing, "図面 " + a.drawing + " がありません。");
  TqdTrace("PRNDBMAK.EXE パラメータ draft[%s] newpdb[%s] 元データ種別[%d] 条件ファイル[%s]", a.drawing.c_str(),
           a.database.c_str(), a.source_kind, a.conditions.c_str());
  std::string ext_file = extension_file_name(a.database);
  if (ext_file.empty())
    return failed(kNoExtensionName, "拡張情報ファイルの名前 (" + a.database + " の .F01 から .F99) に空きがありません。");
  if (TqdDos_FileKind(a.drawing.c_str()) != 1) return failed(kNotDrawing, a.drawing + " は図面ファイルではありません。");
  const std::string work_db = work_database_name(a.database);
  remove_file(work_db);
  own(work_db);
  if (PDB_Query_TqdDataBase(a.drawing.c_str()) != 0) {
    if (!copy_over(a.drawing, work_db)) {
      remove_file(work_db);
      return kNoDrawing;
    }
    return put_in_place(work_db, a.database) ? kDone : failed(kNotPutInPlace, "印刷データベース " + a.database + " を置き換えられません。");
  }

  own(ext_file);
  Extension ext(ext_file);
  const auto not_written = [&] {
    remove_file(ext_file);
    remove_file(work_db);
    return failed(kExtensionNotWritten, "拡張情報ファイル " + ext_file + " に書き込めません。");
  };
  if (PDB_Put_HeadInfo(ext_file.c_str(), a.source_kind) != 0) return not_written();
  std::string copy;
  for (int attempt = 0; attempt < 10 && copy.empty(); ++attempt) {
    char name[260] = {};
    TqdDos_TempFileName(name, ".099");
    own(name);
    if (copy_over(a.drawing, name)) copy = name;
    else if (attempt < 9) qor::sleep_ms(3000);
  }
  if (copy.empty()) {
    remove_file(ext_file);
    return kNoDrawing;
  }
  // The checker ends before a pass opens the new database: a checker that
  // never ends holds this run alone, not the manager every other run of
  // the workspace waits for.
  run_checker(copy);
  int32_t level = a.conditions.empty() ? 0 : condition_value(a.conditions, "DownLevel", 0);
  PassFiles f{copy, work_db, a.source_kind, a.dashes};
  int32_t rc = level == 1 ? copy_expand_pass(f, ext) : full_pass(f, ext);
  remove_file(copy);
  TqdTrace("    Make_PDB_Draft() rtn[%d] level[%d]", rc, level);
  if (rc != 0) {
    // A failed pass leaves no extension file and no new database behind;
    // the old database stays.
    remove_file(ext_file);
    remove_file(work_db);
    return failed(rc, "図面 " + a.drawing + " から印刷データベースを作れません。 rtn[" + std::to_string(rc) + "]");
  }
  TqdTrace("PRNDBMAK.EXE データの合成");
  if (!ext.write_tables() || PDB_TqdExData_resize(ext_file.c_str()) != 0) return not_written();
  // The work database is joined where it lies: it is put in place whole
  // (synced, renamed) only after the join.
  int32_t joined = y1cpdb::join_work_file(work_db.c_str(), ext_file.c_str());
  int code = kDone;
  if (joined != 0) {
    TqdTrace(" PDBファイルと「Tqd専用拡張情報」ファイルの合成に失敗 r[%d] [%s]+[%s]", joined, a.database.c_str(),
             ext_file.c_str());
    code = kJoinFailed;
    remove_file(work_db);
  } else if (!put_in_place(work_db, a.database)) {
    code = failed(kNotPutInPlace, "印刷データベース " + a.database + " を置き換えられません。");
  }
  remove_file(ext_file);
  remove_dead_work_databases(a.database);
  TqdTrace("PRNDBMAK.EXE 処理タイム表示");
  TqdTrace("%s", time_report(static_cast<int64_t>(std::time(nullptr) - start)).c_str());
  return code;
}

}  // namespace prndb
