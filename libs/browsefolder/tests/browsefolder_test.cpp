// The folder browser on the offscreen platform.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <filesystem>

#include "browsefolder/browsefolder.h"
#include "browsefolder/folder_browser.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "qortest_qt/grab.h"

namespace fs = std::filesystem;

// suite_path_of is tested directly, BrowseForFolder as a whole, both on temporary workspaces.
// BrowseForFolder blocks in the dialog's event loop, so each dialog case first queues a zero-delay
// timer; its lambda runs inside that loop, finds the modal dialog, inspects or drives it and
// closes it. What the first lambda gathers is compared after the call has returned.
class BrowseFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void suitePathsOfHostFolders() {
    qortest::TempWorkspace ws;
    fs::create_directories(ws.drive('C') / "RASTER" / "新");
    // The folder name comes back as its two code page 932 bytes, not as the UTF-8 of the host
    // path.
    QCOMPARE(browsefolder::suite_path_of(ws.drive('C') / "RASTER" / "新"), std::string("C:\\RASTER\\\x90\x56"));
    QCOMPARE(browsefolder::suite_path_of(ws.drive('C')), std::string("C:\\"));
    // The workspace root lies above the drives, so it belongs to none of them.
    QCOMPARE(browsefolder::suite_path_of(ws.root()), std::string());
    QCOMPARE(browsefolder::suite_path_of("/"), std::string());
  }

  void startFolderSelectedAndChosen() {
    qortest::TempWorkspace ws;
    fs::create_directories(ws.drive('C') / "RASTER" / "A");
    // The result buffer is the start folder's own.
    char buffer[260] = "C:\\RASTER";
    QString status, title, prompt;
    bool ok_enabled = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<browsefolder::FolderBrowser*>(QApplication::activeModalWidget());
      QVERIFY(d);
      title = d->windowTitle();
      prompt = d->findChild<QLabel*>("prompt")->text();
      status = d->findChild<QLabel*>("status")->text();
      ok_enabled = d->findChild<QPushButton*>("ok")->isEnabled();
      // Moves on from the start folder, so the result can be told apart from the text already in
      // the buffer.
      d->select(ws.drive('C') / "RASTER" / "A");
      QVERIFY(!qortest::save_grab(d, "folder_browser").isEmpty());
      // Ends the modal loop with Accepted, which lets the call below return 1.
      d->findChild<QPushButton*>("ok")->click();
    });
    // This source's literals are UTF-8; the browser takes code page 932.
    const std::string caption = qor::utf8_to_cp932("抽出フォルダ選択");
    const std::string text = qor::utf8_to_cp932("フォルダを選択してください...");
    QCOMPARE(BrowseForFolder(nullptr, buffer, buffer, caption.c_str(), "", text.c_str(),
                             kBifReturnOnlyFsDirs | kBifNewDialogStyle | kBifStatusText),
             1);
    QCOMPARE(title, QStringLiteral("抽出フォルダ選択"));
    QCOMPARE(prompt, QStringLiteral("フォルダを選択してください..."));
    QCOMPARE(status, QStringLiteral("C:\\RASTER"));
    QVERIFY(ok_enabled);
    QCOMPARE(std::string(buffer), std::string("C:\\RASTER\\A"));

    // Cancelled: 0, the buffer untouched; the root folder limits the tree.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<browsefolder::FolderBrowser*>(QApplication::activeModalWidget());
      QVERIFY(d);
      auto* tree = d->findChild<QTreeView*>("tree");
      QCOMPARE(tree->rootIndex().data().toString(), QStringLiteral("RASTER"));
      d->reject();
    });
    QCOMPARE(BrowseForFolder(nullptr, "", buffer, "", "C:\\RASTER", "", 0), 0);
    // The buffer still holds the first dialog's choice, which shows that cancelling wrote nothing.
    QCOMPARE(std::string(buffer), std::string("C:\\RASTER\\A"));
  }
};

QTEST_MAIN(BrowseFolderTest)
#include "browsefolder_test.moc"
