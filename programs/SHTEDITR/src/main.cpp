// SHTEDITR: the form editor. A start finds the user's running editor and
// hands its document over, or becomes the editor: the main window, the
// document of the command line, the binder of /B, and the hand-over
// socket watched by the event loop.
#include <QApplication>
#include <QSocketNotifier>
#include <string>
#include <vector>

#include "jabuttons/jabuttons.h"
#include "main_window.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "qcore/window_runtime.h"
#include "shteditr_core/handover.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SHTEDITR [FILE] [/B BINDER] [OPTION]...\n"
      "SHTEDITR: the form (sheet-document) editor (a window). A second start hands\n"
      "its file to the\n"
      "running editor.\n"
      "Reads and writes: sheet documents and form templates (suite paths of the\n"
      "workspace, QOR_WORKSPACE).\n"
      "Needs a display.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  qor::use_window_runtime_dir();  // before the toolkit starts
  QApplication app(argc, argv);
  jabuttons::install(app);
  // The command line arrives as UTF-8; the suite's texts are code page 932.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string cp;
    args.push_back(qor::utf8_to_cp932(argv[i], cp) ? cp : std::string(argv[i]));
  }
  const shted::StartParams params = shted::ParseCommandLine(args);
  shted::HandOverServer server;
  if (shted::StartOrHandOver(params, server) != shted::HandOverResult::kNoEditor) return 0;

  shteditr::MainWindow main;
  main.show();
  if (server.fd() >= 0) {
    auto* notifier = new QSocketNotifier(server.fd(), QSocketNotifier::Read, &main);
    QObject::connect(notifier, &QSocketNotifier::activated, &main, [&server, &main, notifier] {
      notifier->setEnabled(false);
      server.ServePending(main);
      notifier->setEnabled(true);
    });
  }
  if (!params.FileName.empty()) main.OpenDocument(params.FileName, params.Caption);
  if (!params.BinderPath.empty()) main.UseBinder(params.BinderPath);
  return app.exec();
}
