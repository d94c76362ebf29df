// SXFBATCH [/pPARAMETERS]
// The SXF batch front end: a list of files converted one process each,
// SXF files into drawings by SXFIMPRT, drawings into SXF files by SXFEXPT.
// Without arguments the user builds the list; with /p (or -P) and a
// parameter file the calling program's list, settings and restrictions are
// taken and every file's result is written back into that file at the end
// (AUTOSTT=2 starts the run at once and ends after it, without asking).
// One front end runs per workspace: a second one ends at once with 1.
// Arguments that name no existing parameter file end the program with -4.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <string>
#include <vector>

#include "jabuttons/jabuttons.h"
#include "main_window.h"
#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/usage.h"
#include "qcore/window_runtime.h"
#include "sxfbatch/params.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SXFBATCH [/pPARAMETERS]\n"
      "SXFBATCH: the SXF batch converter (a window): SXF files into drawings by\n"
      "SXFIMPRT, drawings\n"
      "into SXF files by SXFEXPT. Without arguments the user builds the list; with\n"
      "/p the parameter\n"
      "file gives it.\n"
      "Reads and writes: the files of the list and the settings of the workspace\n"
      "(QOR_WORKSPACE).\n"
      "Needs a display.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  // The instance and the command line are settled before the window
  // system is asked for, so that neither answer needs a display.
  if (!qor::Workspace::is_open()) return sxfbatch::kAlreadyRunning;
  qor::FileLock instance(qor::Workspace::run_dir() / "sxfbatch.lock", qor::FileLock::TryOnly{});
  if (!instance.held()) return sxfbatch::kAlreadyRunning;
  std::vector<std::string> args(argv + 1, argv + argc);
  sxfbatch::ParamAnalyze params;
  if (const int code = params.analyse(args); code != 0) {
    qor::usage_error("SXFBATCH", "/p names no parameter file that is there");
    return code;
  }
  qor::use_window_runtime_dir();  // before the toolkit starts
  QApplication app(argc, argv);
  jabuttons::install(app);
  sxfbatch::MainWindow window(params);
  try {
    window.show();
    app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, window.windowTitle(), QString::fromLocal8Bit(e.what()));
    return 0;
  }
  window.write_back();
  return 0;
}
