// The run: checks, the temporary copy and its checker, the pass, the join
// and the time report.
#include "run.h"

#include <cstring>
#include <ctime>
#include <system_error>

#include "passes.h"
#include "prntools/programs.h"
#include "prntools/prntools.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/usage.h"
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

// The drawing-file checker on the copy, waited for; its result is not used.
void run_checker(const std::string& copy) {
  char dir[260] = {};
  if (TqdIni_GetQorprogsDir(dir, sizeof dir) == 0) dir[0] = '\0';
  std::string exe = prntools::program_path(dir, "DFCHECKR.EXE");
  if (!exe.empty()) qor::proc::run({exe, copy});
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
  if (!TqdDos_FileExists(a.drawing.c_str())) return kNoDrawing;
  TqdTrace("PRNDBMAK.EXE パラメータ draft[%s] newpdb[%s] 元データ種別[%d] 条件ファイル[%s]", a.drawing.c_str(),
           a.database.c_str(), a.source_kind, a.conditions.c_str());
  std::string ext_file = extension_file_name(a.database);
  if (ext_file.empty()) return kNoExtensionName;
  if (TqdDos_FileKind(a.drawing.c_str()) != 1) return kNotDrawing;
  if (PDB_Query_TqdDataBase(a.drawing.c_str()) != 0)
    return copy_over(a.drawing, a.database) ? kDone : kNoDrawing;

  Extension ext(ext_file);
  PDB_Put_HeadInfo(ext_file.c_str(), a.source_kind);
  std::string copy;
  for (int attempt = 0; attempt < 10 && copy.empty(); ++attempt) {
    char name[260] = {};
    TqdDos_TempFileName(name, ".099");
    if (copy_over(a.drawing, name)) copy = name;
    else if (attempt < 9) qor::sleep_ms(3000);
  }
  if (copy.empty()) {
    remove_file(ext_file);
    return kNoDrawing;
  }
  run_checker(copy);
  int32_t level = a.conditions.empty() ? 0 : condition_value(a.conditions, "DownLevel", 0);
  PassFiles f{copy, a.database, a.source_kind, a.dashes};
  int32_t rc = level == 1 ? copy_expand_pass(f, ext) : full_pass(f, ext);
  remove_file(copy);
  TqdTrace("    Make_PDB_Draft() rtn[%d] level[%d]", rc, level);
  if (rc != 0) {
    // A failed pass leaves no extension file behind.
    remove_file(ext_file);
    return rc;
  }
  TqdTrace("PRNDBMAK.EXE データの合成");
  ext.write_tables();
  PDB_TqdExData_resize(ext_file.c_str());
  int32_t joined = PDB_Union_DraftNTqdDataBase(a.database.c_str(), ext_file.c_str());
  int code = kDone;
  if (joined != 0) {
    TqdTrace(" PDBファイルと「Tqd専用拡張情報」ファイルの合成に失敗 r[%d] [%s]+[%s]", joined, a.database.c_str(),
             ext_file.c_str());
    code = kJoinFailed;
  }
  remove_file(ext_file);
  TqdTrace("PRNDBMAK.EXE 処理タイム表示");
  TqdTrace("%s", time_report(static_cast<int64_t>(std::time(nullptr) - start)).c_str());
  return code;
}

}  // namespace prndb
