// VERUPDTR [/D<media folder>] [/I] [/U]
// The version-up installer: lists what the media installs and installs it
// item by item in a worker thread. A media folder with blanks may be given
// unquoted. Without /D the program's own folder is the media when it holds
// the control file "VelmarUP.INF". /U (uninstall) is refused: the window
// closes at once and the program ends with 1, as when registry values of
// the suite are missing.
#include <QApplication>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "jabuttons/jabuttons.h"
#include "main_window.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "qcore/window_runtime.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: VERUPDTR [/D<media folder>] [/I] [/U]\n"
      "VERUPDTR: the version-up installer (a window): lists what the media installs\n"
      "and installs it.\n"
      "Reads: the media folder (without /D the program's own folder). Writes: the\n"
      "suite's folders.\n"
      "Needs a display.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(qor::utf8_to_cp932(argv[i]));
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const verup::CommandLine line = verup::ReadCommandLine(args, ec ? std::string() : verup::SuiteFolderOf(exe.parent_path()));
  qor::use_window_runtime_dir();  // before the toolkit starts
  QApplication app(argc, argv);
  jabuttons::install(app);
  app.setApplicationName(QStringLiteral("Velmar Update"));
  verqt::TVermainDlg window(line);
  QObject::connect(&window, &QDialog::finished, &app, &QApplication::quit);
  window.show();
  app.exec();
  return window.close_at_show() ? 1 : 0;
}
