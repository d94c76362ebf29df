// The installer's window and worker on the offscreen platform: the line
// gate and the message boxes of a worker against a fake run; the window
// over a media in a temporary workspace (listing, installing, Stop then
// Cancel going on to the end, a media without scripts, refused start-ups).
// Pictures in build/test-output/verupdtr_window_test.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <stdexcept>

#include "command_line.h"
#include "dir_dialogs.h"
#include "main_window.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"
#include "qortest_qt/modal.h"
#include "qt_text.h"
#include "ver_thread.h"

namespace {

using qor::reg::Hive;

using qortest::on_modal;

// The same for the next modal widget of the kind T.
template <class T>
void on_modal_of(std::function<void(T*)> act) {
  QTimer::singleShot(0, [act] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      act(w);
      return;
    }
    on_modal_of<T>(act);
  });
}

std::string sj(const char* utf8) { return qor::utf8_to_cp932(utf8); }

std::string host_text(const char* suite) { return qortest::read_file(qor::host_path(suite).path); }

// A suite installed under A:\VELMAR (version 1.10) and a media for 1.20
// in "D:\MY MEDIA".
struct Suite {
  qortest::TempWorkspace ws;
  Suite() {
    const std::string qsys = std::string(qor::reg::kQorKey) + "\\QorSYS";
    qor::reg::set_string(Hive::CurrentUser, std::string(qor::reg::kQorKey) + "\\INSTALL_DRIVE", "INSTALL_AP_PATH",
                         "A:\\VELMAR\\");
    qor::reg::set_string(Hive::CurrentUser, qsys, "QorTEMP", "C:\\WORK");
    qor::reg::set_string(Hive::CurrentUser, qsys, "Qor_WORK", "C:\\WORK");
    qor::reg::set_string(Hive::CurrentUser, qsys, "INSTALL", "A:\\VELMAR\\INSTALL");
    qor::reg::set_string(Hive::CurrentUser, qsys, "KZT_DAT", "A:\\VELMAR\\KZT\\");
    qor::reg::set_string(Hive::CurrentUser, qsys, "TOOLS", "A:\\TOOLS");
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION", "1.10");
    std::filesystem::create_directories(qor::host_path("C:\\WORK\\").path);
    std::filesystem::create_directories(qor::host_path("A:\\TOOLS\\").path);
    media("VelmarUP.INF", "Velmar update\r\n1.20/VU000123\r\n1.10/\r\n1/1\r\n");
  }
  static void media(const std::string& name, const std::string& text) {
    qortest::write_suite_file(("D:\\MY MEDIA\\" + name).c_str(), text);
  }
  // A program for "X" lines that takes a while.
  static void slow_program() {
    const auto p = qor::host_path("A:\\SLOW").path;
    qortest::write_file(p, "#!/bin/sh\nsleep 0.25\n");
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
  }
};

verup::CommandLine media_line() { return verup::ReadCommandLine({"/DD:\\MY", "MEDIA"}, ""); }

QString text_of(QWidget* w, const char* name) {
  if (auto* l = w->findChild<QLabel*>(name)) return l->text();
  if (auto* e = w->findChild<QPlainTextEdit*>(name)) return e->toPlainText();
  return {};
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The gate holds a worker before its next line and lets it go on; the
  // stop flag read after the gate ends it; a box the worker asks for is
  // shown by the window's thread and its answer reaches the worker.
  void gateHoldsWorkerAndBoxesShowInWindowThread() {
    QWidget owner;
    verqt::LineGate gate;
    verqt::WorkerBridge bridge(&owner);
    std::atomic<int> lines{0};
    std::atomic<bool> stop{false};
    bool answer = true;
    QThread* box_thread = nullptr;
    verqt::TVerThread worker([&] {
      inst::WorkerResult r;
      inst::MessageBoxRequest box;
      box.code = -13;
      box.caption = sj("エラー");
      box.text = sj("一行目\r二行目");
      box.ok_cancel = true;
      answer = bridge.Ask(box);
      for (int i = 0; i < 400; ++i) {
        gate.Pass();
        if (stop) {
          r.stopped = true;
          return r;
        }
        ++lines;
        bridge.PostProgress(1, lines);
        QThread::msleep(2);
      }
      r.completed = true;
      return r;
    });
    int progress_seen = 0;
    QObject::connect(&bridge, &verqt::WorkerBridge::Progress, &owner, [&](int, int done) { progress_seen = done; });
    bool ended = false;
    QObject::connect(&worker, &verqt::TVerThread::RunEnded, &owner, [&] { ended = true; });
    on_modal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      box_thread = QThread::currentThread();
      QCOMPARE(box->text(), QStringLiteral("一行目\n二行目"));
      box->button(QMessageBox::Cancel)->click();
    });
    worker.start();
    QTRY_VERIFY(lines > 5);
    QVERIFY(!answer);
    QCOMPARE(box_thread, QApplication::instance()->thread());
    gate.Pause();
    QTest::qWait(50);
    const int held = lines;
    QTest::qWait(150);
    QCOMPARE(int(lines), held);  // no line passed the closed gate
    QVERIFY(worker.isRunning());
    gate.Resume();
    QTRY_VERIFY(lines > held + 5);
    stop = true;
    QTRY_VERIFY(ended);
    QVERIFY(worker.result().stopped);
    QVERIFY(lines < 400);
    QTRY_COMPARE(progress_seen, int(lines));
  }

  // A run that throws still posts its end, with the error.
  void workerEndsAfterAnException() {
    QObject owner;
    verqt::TVerThread worker([]() -> inst::WorkerResult { throw std::runtime_error("disk full"); });
    bool ended = false;
    QObject::connect(&worker, &verqt::TVerThread::RunEnded, &owner, [&] { ended = true; });
    worker.start();
    QTRY_VERIFY(ended);
    QCOMPARE(worker.result().error, std::string("disk full"));
    QVERIFY(!worker.result().completed);
    QVERIFY(!worker.result().stopped);
  }

  // "/D" with the folder split at its blank: the items listed, Start
  // installs them and the window shows the end text.
  void listsAndInstalls() {
    Suite s;
    Suite::media("INST00.DAT", sj("1.20/VU000123\r\nREADME\r\n帳票の印刷を速くしました。\r\nREADMEEND\r\n"
                                  "INST,帳票の更新\r\nC README.TXT B:\\DEST\\\r\nINSTEND\r\n"));
    Suite::media("INST01.DAT", "1.20/VU000123\r\nINST,Tools\r\nC TOOL.TXT B:\\DEST\\NEW.TXT\r\nINSTEND\r\n");
    Suite::media("README.TXT", "read me\r\n");
    Suite::media("TOOL.TXT", "tool\r\n");
    Suite::media("VERUP.TXT", "");
    verqt::TVermainDlg dlg(media_line());
    QVERIFY(!dlg.close_at_show());
    QCOMPARE(dlg.installer().media_folder, std::string("D:\\MY MEDIA"));
    dlg.show();
    QTRY_VERIFY(!text_of(&dlg, "MsgList").isEmpty());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Velmar Ver.1.20 インストール"));
    QCOMPARE(text_of(&dlg, "HeadText"), QStringLiteral("Velmar Ver.1.20をインストールします．"));
    QCOMPARE(dlg.findChild<QGroupBox*>("GroupBox")->title(), QStringLiteral("インストール内容"));
    const QString list = text_of(&dlg, "MsgList");
    QVERIFY2(list.startsWith(QStringLiteral("●管理情報\n・Velmar Ver.1.20 バージョンアップ\n・管理番号：VU000123\n"
                                            "・適用環境：Velmar Ver.1.10\n\n●主な内容\n帳票の印刷を速くしました。")),
             qPrintable(list));
    QCOMPARE(dlg.installer().ItemCount(), 2);
    QVERIFY(dlg.findChild<QPushButton*>("StopButton")->isHidden());
    qortest::save_grab(&dlg, "listed");

    dlg.findChild<QPushButton*>("StartButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(text_of(&dlg, "PrgMsg"), QStringLiteral("インストール正常に完了しました．"), 10000);
    QVERIFY(dlg.findChild<QWidget*>("SecondPanel")->isVisible());
    QVERIFY(dlg.findChild<QWidget*>("FirstPanel")->isHidden());
    QVERIFY(dlg.findChild<QPushButton*>("StopButton")->isHidden());
    QVERIFY(dlg.findChild<QPushButton*>("CloseButton")->isEnabled());
    QVERIFY(!dlg.findChild<QPushButton*>("StartButton")->isEnabled());
    QCOMPARE(dlg.findChild<QProgressBar*>("PrgBar")->value(), 0);
    QCOMPARE(host_text("B:\\DEST\\README.TXT"), std::string("read me\r\n"));
    QCOMPARE(host_text("B:\\DEST\\NEW.TXT"), std::string("tool\r\n"));
    QCOMPARE(*qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION"), std::string("1.20"));
    qortest::save_grab(&dlg, "finished");
    dlg.findChild<QPushButton*>("CloseButton")->click();
    QVERIFY(!dlg.isVisible());
  }

  // Stop holds the worker before its next line while it asks; Cancel lets
  // the installation go on to its end.
  void stopThenCancelGoesOn() {
    Suite s;
    Suite::slow_program();
    std::string script = "1.20/VU000123\r\nINST,Slow\r\n";
    for (const char* name : {"ONE", "TWO", "THREE", "FOUR"}) {
      Suite::media(std::string(name) + ".TXT", name);
      script += std::string("C ") + name + ".TXT B:\\DEST\\\r\nX A:\\SLOW\r\n";
    }
    Suite::media("INST00.DAT", script + "INSTEND\r\n");
    verqt::TVermainDlg dlg(media_line());
    dlg.show();
    QTRY_COMPARE(dlg.installer().ItemCount(), 1);
    dlg.findChild<QPushButton*>("StartButton")->click();
    QTRY_VERIFY(dlg.installer().commands_done >= 1);
    bool asked = false;
    on_modal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      QVERIFY(box);
      asked = true;
      QCOMPARE(box->windowTitle(), QStringLiteral("中止"));
      QCOMPARE(box->text(), QStringLiteral("中止します。"));
      qortest::save_grab(box, "stop_question");
      qortest::save_grab(&dlg, "installing");
      QTest::qWait(700);  // the line under way ends
      const int held = dlg.installer().commands_done;
      QTest::qWait(300);
      QCOMPARE(int(dlg.installer().commands_done), held);
      QVERIFY(held < 8);
      QVERIFY(dlg.worker_running());
      box->button(QMessageBox::Cancel)->click();
    });
    dlg.findChild<QPushButton*>("StopButton")->click();
    QVERIFY(asked);
    QVERIFY(!dlg.gate().paused());
    QTRY_COMPARE_WITH_TIMEOUT(text_of(&dlg, "PrgMsg"), QStringLiteral("インストール正常に完了しました．"), 10000);
    QCOMPARE(int(dlg.installer().commands_done), 8);
    for (const char* name : {"ONE", "TWO", "THREE", "FOUR"})
      QCOMPARE(host_text((std::string("B:\\DEST\\") + name + ".TXT").c_str()), std::string(name));
  }

  // Stop and OK: the worker ends after its line and the window closes.
  void stopThenOkCloses() {
    Suite s;
    Suite::slow_program();
    std::string script = "1.20/VU000123\r\nINST,Slow\r\n";
    for (int i = 0; i < 6; ++i) script += "X A:\\SLOW\r\n";
    Suite::media("INST00.DAT", script + "INSTEND\r\n");
    verqt::TVermainDlg dlg(media_line());
    dlg.show();
    QTRY_COMPARE(dlg.installer().ItemCount(), 1);
    dlg.findChild<QPushButton*>("StartButton")->click();
    QTRY_VERIFY(dlg.installer().commands_done >= 1);
    on_modal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    dlg.findChild<QPushButton*>("StopButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 5000);
    QVERIFY(!dlg.worker_running());
    QVERIFY(dlg.installer().commands_done < 6);
    // No revision recorded after a stop.
    QCOMPARE(*qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION"), std::string("1.10"));
  }

  // "@ENDAPPS" asks from the worker (a box of the window's thread) and
  // starts the stopper; a failed command is reported and counted, so the
  // end text tells of failures; closing the window starts the restarter.
  void endAppsFailuresAndRestarter() {
    Suite s;
    const std::filesystem::path bin = qgetenv("QOR_BIN").toStdString();
    std::filesystem::create_directories(qor::host_path("A:\\VELMAR\\NUDGER\\").path);
    std::filesystem::create_symlink(bin / "ENDAPPS", qor::host_path("A:\\TOOLS\\ENDAPPS").path);
    std::filesystem::create_symlink(bin / "NUDGER", qor::host_path("A:\\VELMAR\\NUDGER\\NUDGER").path);
    Suite::media("README.TXT", "read me\r\n");
    Suite::media("INST00.DAT", "1.20/VU000123\r\nINST,Apps\r\n@ENDAPPS\r\nQ UNKNOWN\r\n@ENDAPPS\r\n"
                               "C README.TXT B:\\DEST\\\r\nINSTEND\r\n");
    const auto nudger_log = qor::Workspace::run_dir() / "nudger.log";
    QStringList seen;
    {
      verqt::TVermainDlg dlg(media_line());
      dlg.show();
      QTRY_COMPARE(dlg.installer().ItemCount(), 1);
      std::function<void(QWidget*)> answer = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(QThread::currentThread(), QApplication::instance()->thread());
        seen << box->windowTitle() + ":" + box->text();
        box->button(QMessageBox::Ok)->click();
        if (seen.size() < 2) on_modal(answer);
      };
      on_modal(answer);
      dlg.findChild<QPushButton*>("StartButton")->click();
      QTRY_COMPARE_WITH_TIMEOUT(text_of(&dlg, "PrgMsg"), verqt::u(inst::FinishedWithFailuresText()), 10000);
      QCOMPARE(seen.size(), 2);  // the second "@ENDAPPS" does nothing
      QVERIFY2(seen[0].startsWith(QStringLiteral("強制終了:アプリケーションの強制終了を行います。")), qPrintable(seen[0]));
      QVERIFY2(seen[1].contains(QStringLiteral("error in \"Q UNKNOWN\"")), qPrintable(seen[1]));
      QCOMPARE(dlg.installer().failures.load(), 1);
      QCOMPARE(host_text("B:\\DEST\\README.TXT"), std::string("read me\r\n"));
      QVERIFY(qortest::file_once_holding(qor::Workspace::run_dir() / "endapps.log", "/NONUI").find("/NONUI") !=
              std::string::npos);
      QVERIFY(!std::filesystem::exists(nudger_log));
      qortest::save_grab(&dlg, "finished_with_failures");
      dlg.findChild<QPushButton*>("CloseButton")->click();
    }
    // The window is gone: the restarter has run and was waited for.
    QVERIFY(std::filesystem::exists(nudger_log));
  }

  // An error that ends the worker (the media's record folder cannot be
  // made) is reported, the window ends with the failure text and no
  // revision is recorded.
  void errorEndsTheRunVisibly() {
    Suite s;
    Suite::media("VelmarUP.INF", "Velmar fix\r\n1.2X/VU000124\r\n0.00/\r\n1/1\r\n");  // a revision media
    Suite::media("README.TXT", "read me\r\n");
    Suite::media("INST00.DAT", "1.2X/VU000124\r\nINST,Fix\r\nC README.TXT B:\\DEST\\\r\nINSTEND\r\n");
    qortest::write_suite_file("A:\\VELMAR\\VelmarDN\\VU000124", "a file where the records' folder goes");
    verqt::TVermainDlg dlg(media_line());
    dlg.show();
    QTRY_COMPARE(dlg.installer().ItemCount(), 1);
    QString error;
    on_modal([&](QWidget* w) {
      error = qobject_cast<QMessageBox*>(w)->text();
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    dlg.findChild<QPushButton*>("StartButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(text_of(&dlg, "PrgMsg"), verqt::u(inst::FinishedWithFailuresText()), 10000);
    QVERIFY2(error.contains(QStringLiteral("error in")), qPrintable(error));
    QVERIFY(dlg.findChild<QPushButton*>("CloseButton")->isEnabled());
    QVERIFY(!std::filesystem::exists(qor::host_path("A:\\VELMAR\\Readme.ver").path));
  }

  // Without a media the disk selection asks: a folder that is no media
  // is reported and the dialog stays; one chosen in the folder browser
  // opens and its contents are listed.
  void asksForMediaWhenNoneGiven() {
    Suite s;
    std::filesystem::create_directories(qor::host_path("D:\\EMPTY\\").path);
    verqt::TVermainDlg dlg(verup::ReadCommandLine({}, ""));
    QStringList seen;
    bool browsed = false;
    on_modal_of<verqt::TDirSelectDlg>([&](verqt::TDirSelectDlg* select) {
      QCOMPARE(select->windowTitle(), QStringLiteral("VelmarUP(インストールディスク選択)"));
      QCOMPARE(dlg.windowTitle(), QStringLiteral("Velmar（インストール）"));
      select->path_edit()->setText(QStringLiteral("D:\\EMPTY"));
      on_modal_of<QMessageBox>([&, select](QMessageBox* box) {
        seen << box->text();
        box->button(QMessageBox::Ok)->click();
        // The browser: the media's folder by double clicks.
        on_modal_of<verqt::TDirViewDlg>([&, select](verqt::TDirViewDlg* view) {
          // It starts in the folder typed (D:\EMPTY); ".." goes up.
          auto* drives = view->findChild<QComboBox*>("DriveCombo");
          QCOMPARE(drives->currentText(), QStringLiteral("D:"));
          auto* list = view->findChild<QListWidget*>("DirectoryList");
          QCOMPARE(list->count(), 1);
          emit list->itemDoubleClicked(list->item(0));
          const auto found = list->findItems(QStringLiteral("MY MEDIA"), Qt::MatchExactly);
          QCOMPARE(found.size(), 1);
          emit list->itemDoubleClicked(found[0]);
          QCOMPARE(list->item(0)->text(), QStringLiteral(".."));
          QCOMPARE(view->findChild<QLabel*>("CurrentFolder")->text(), QStringLiteral("D:\\MY MEDIA"));
          qortest::save_grab(view, "folder_browser");
          browsed = true;
          view->accept();
          QTimer::singleShot(0, select, [select] { select->findChild<QPushButton*>("OkButton")->click(); });
        });
        QTimer::singleShot(0, select, [select] { select->findChild<QPushButton*>("DreViewBtn")->click(); });
      });
      select->findChild<QPushButton*>("OkButton")->click();
    });
    dlg.show();
    QTRY_VERIFY(!text_of(&dlg, "MsgList").isEmpty());
    QVERIFY(browsed);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].contains(QStringLiteral("にインストールディスクがありません。")), qPrintable(seen[0]));
    QCOMPARE(dlg.installer().media_folder, std::string("D:\\MY MEDIA"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Velmar Ver.1.20 インストール"));
  }

  // A media without scripts lists only the control information; Start
  // does nothing.
  void mediaWithoutScripts() {
    Suite s;
    verqt::TVermainDlg dlg(media_line());
    dlg.show();
    QTRY_VERIFY(!text_of(&dlg, "MsgList").isEmpty());
    QCOMPARE(text_of(&dlg, "MsgList").count(QChar('\n')), 3);
    dlg.findChild<QPushButton*>("StartButton")->click();
    QVERIFY(!dlg.worker_running());
    QVERIFY(dlg.findChild<QWidget*>("FirstPanel")->isVisible());
  }

  // Scripts that match but count no command: the installation still ends
  // with the success text and records the version and control number.
  void scriptsWithoutCommands() {
    Suite s;
    Suite::media("INST00.DAT", "1.20/VU000123\r\nINST,Notes only\r\nINSTEND\r\n");
    verqt::TVermainDlg dlg(media_line());
    dlg.show();
    QTRY_COMPARE(dlg.installer().ItemCount(), 1);
    QCOMPARE(dlg.installer().CommandTotal(), 0);
    dlg.findChild<QPushButton*>("StartButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(text_of(&dlg, "PrgMsg"), QStringLiteral("インストール正常に完了しました．"), 10000);
    QCOMPARE(*qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION"), std::string("1.20"));
    QVERIFY(host_text("A:\\VELMAR\\Readme.ver").starts_with("VU000123"));
  }

  // "/U" and missing registry values end the window as it shows; each
  // missing value was reported.
  void refusedStartUps() {
    {
      Suite s;
      verqt::TVermainDlg dlg(verup::ReadCommandLine({"/U", "/DD:\\MY", "MEDIA"}, ""));
      QVERIFY(dlg.close_at_show());
      dlg.show();
      QTRY_VERIFY(!dlg.isVisible());
    }
    qortest::TempWorkspace ws;
    QStringList seen;
    std::function<void(QWidget*)> answer = [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      seen << box->text();
      box->button(QMessageBox::Ok)->click();
      if (seen.size() < 4) on_modal(answer);
    };
    qor::reg::set_string(Hive::CurrentUser, std::string(qor::reg::kQorKey) + "\\QorSYS", "TOOLS", "A:\\TOOLS");
    on_modal(answer);
    verqt::TVermainDlg dlg(media_line());
    QVERIFY(dlg.close_at_show());
    QCOMPARE(seen.size(), 4);  // QorTEMP, Qor_WORK, INSTALL, KZT_DAT
    QVERIFY2(seen[0].contains(QStringLiteral("%QorSYS\\QorTEMP%")), qPrintable(seen.join("|")));
    dlg.show();
    QTRY_VERIFY(!dlg.isVisible());
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
