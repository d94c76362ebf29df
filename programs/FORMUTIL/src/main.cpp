// FORMUTIL: the form-template utility. No command line.
#include <QApplication>

#include "formutil_core/formutil.h"
#include "main_window.h"
#include "qcore/process.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationDisplayName(QStringLiteral("帳票ﾕｰﾃｨﾘﾃｨ"));
  const formu::Folders folders = formu::ReadFolders();
  formqt::UsfmUtilDlg dlg(folders, [](const std::vector<std::string>& argv) {
    // The editor goes on after the utility has ended.
    return qor::proc::spawn(argv) > 0;
  });
  dlg.show();
  return app.exec();
}
