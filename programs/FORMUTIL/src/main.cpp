// FORMUTIL: the form-template utility. No command line.
#include <QApplication>

#include "formutil_core/formutil.h"
#include "jabuttons/jabuttons.h"
#include "main_window.h"
#include "qcore/process.h"
#include "qcore/usage.h"
#include "qcore/window_runtime.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: FORMUTIL\n"
      "FORMUTIL: the user form-template utility (a window): copies, renames and\n"
      "removes the user's\n"
      "form templates and starts the form editor SHTEDITR on one.\n"
      "Reads and writes: the form-template folders of the workspace (QOR_WORKSPACE).\n"
      "Needs a display.\n";
  // Answering the help request before QApplication exists lets the usage text appear without a
  // display.
  if (qor::help_asked(argc, argv, usage)) return 0;
  qor::use_window_runtime_dir();  // before the toolkit starts
  QApplication app(argc, argv);
  jabuttons::install(app);
  app.setApplicationDisplayName(QStringLiteral("帳票ﾕｰﾃｨﾘﾃｨ"));
  const formu::Folders folders = formu::ReadFolders();
  // The dialog copies the folders but leaves starting programs to this callback. Its parameter
  // hides main's own argv. A result of zero or less from spawn counts as a failed start, which
  // keeps the dialog open.
  formqt::UsfmUtilDlg dlg(folders, [](const std::vector<std::string>& argv) {
    // The editor goes on after the utility has ended.
    return qor::proc::spawn(argv) > 0;
  });
  dlg.show();
  // The event loop ends once the dialog, the last window, is closed.
  return app.exec();
}
