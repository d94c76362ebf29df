/*
 * Lets the user name the install media by typing a folder or by browsing the workspace's drives.
 * The first dialog hands its text to the installer and closes only when the media opens; its
 * browse button runs the second dialog and merely copies the chosen folder into the edit. The
 * second dialog keeps its position as a drive letter plus a path that is empty at the root and
 * otherwise starts with "\" without ending in one. Its handlers change that pair and then call
 * Fill, which rebuilds the label and the list from it.
 */
#include "dir_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qt_text.h"

namespace verqt {

namespace {

// The error code overload makes an unreadable root count as an absent drive instead of throwing.
bool drive_present(char letter) {
  std::error_code ec;
  const auto root = qor::Workspace::drive_root(letter);
  return !root.empty() && std::filesystem::is_directory(root, ec);
}

}  // namespace

TDirSelectDlg::TDirSelectDlg(inst::Installer& installer, QWidget* parent) : QDialog(parent), installer_(installer) {
  setObjectName("DirSelectDlg");
  setWindowTitle(QStringLiteral("VelmarUP(インストールディスク選択)"));
  auto* v = new QVBoxLayout(this);
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* p = new QVBoxLayout(panel);
  p->addWidget(new QLabel(QStringLiteral("インストールディスクの場所を選択してください。"), panel));
  auto* row = new QHBoxLayout();
  dir_path_edit_ = new QLineEdit(panel);
  dir_path_edit_->setObjectName("DirPathEdit");
  dir_path_edit_->installEventFilter(this);
  auto* browse = new QPushButton(QStringLiteral("参照"), panel);
  browse->setObjectName("DreViewBtn");
  // An auto-default button takes over Return while it has the focus; with this off, Return still
  // goes to OK.
  browse->setAutoDefault(false);
  row->addWidget(dir_path_edit_, 1);
  row->addWidget(browse);
  p->addLayout(row);
  v->addWidget(panel);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OkButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setObjectName("CancelButton");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  v->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &TDirSelectDlg::OkButtonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, &TDirSelectDlg::DreViewBtnClick);
  resize(420, sizeHint().height());
}

bool TDirSelectDlg::eventFilter(QObject* watched, QEvent* event) {
  // The folder's edit: Return is OK.
  if (watched == dir_path_edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OkButtonClick();
      // The key is consumed here. Passed on, it would reach the dialog, which presses its default
      // button, and OkButtonClick would run a second time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDirSelectDlg::OkButtonClick() {
  std::string folder = c(dir_path_edit_->text().trimmed());
  if (folder.size() > 1) folder = prun::WithoutSeparator(folder);  // a lone "\" stays
  if (folder.empty()) {
    QApplication::beep();
    dir_path_edit_->setFocus();
    return;
  }
  // The folder is stored before the open and stays stored when that fails; the dialog then remains
  // up for another try.
  installer_.media_folder = folder;
  if (installer_.OpenInstallMedia() == 0) accept();
}

void TDirSelectDlg::DreViewBtnClick() {
  TDirViewDlg view(c(dir_path_edit_->text()), this);
  if (view.exec() == QDialog::Accepted) dir_path_edit_->setText(u(view.folder()));
}

TDirViewDlg::TDirViewDlg(const std::string& start, QWidget* parent) : QDialog(parent) {
  setObjectName("DirViewDlg");
  setWindowTitle(QStringLiteral("ディレクトリー参照"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("ドライブ"), this));
  drive_combo_ = new QComboBox(this);
  drive_combo_->setObjectName("DriveCombo");
  // The letter goes along as item data, and the drive is read back from there, not from the label.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (drive_present(letter)) drive_combo_->addItem(QString(QChar(letter)) + ":", QChar(letter));
  v->addWidget(drive_combo_);
  v->addWidget(new QLabel(QStringLiteral("ディレクトリ"), this));
  current_ = new QLabel(this);
  current_->setObjectName("CurrentFolder");
  v->addWidget(current_);
  directory_list_ = new QListWidget(this);
  directory_list_->setObjectName("DirectoryList");
  v->addWidget(directory_list_, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  v->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(directory_list_, &QListWidget::itemDoubleClicked, this, &TDirViewDlg::DirectoryListOpen);

  // The start folder when it is there, else the first drive.
  const std::string upper = qor::upper_sjis(start);
  if (upper.size() >= 2 && upper[1] == ':' && drive_present(upper[0])) {
    // Trailing separators are dropped one by one, but only where the last byte is a real "\": in
    // code page 932 the second byte of a double-byte character can have the same value. "D:\SUB\"
    // leaves "\SUB", "D:\" leaves nothing.
    std::string rest = upper.substr(2);
    while (!rest.empty() && rest.back() == '\\' && qor::rfind_single(rest, '\\') == rest.size() - 1) rest.pop_back();
    // "D:SUB" is taken from the root as "\SUB", which keeps the leading separator the other
    // methods count on.
    if (!rest.empty() && rest[0] != '\\') rest = "\\" + rest;
    std::error_code ec;
    const auto host = qor::host_path(std::string(1, upper[0]) + ":" + rest + "\\");
    drive_ = upper[0];
    // When the folder does not exist the drive is kept and browsing starts at its root.
    path_ = host.ok() && std::filesystem::is_directory(host.path, ec) ? rest : "";
  } else if (drive_combo_->count() > 0) {
    drive_ = static_cast<char>(drive_combo_->itemData(0).toChar().toLatin1());
  }
  const int index = drive_combo_->findData(QChar(drive_));
  if (index >= 0) drive_combo_->setCurrentIndex(index);
  // Connected only after the start drive is selected; earlier, setCurrentIndex could call
  // DriveComboChange, which clears the start path.
  connect(drive_combo_, &QComboBox::currentIndexChanged, this, &TDirViewDlg::DriveComboChange);
  Fill();
  resize(300, 360);
}

std::string TDirViewDlg::folder() const { return drive_ ? std::string(1, drive_) + ":" + path_ : std::string(); }

void TDirViewDlg::DriveComboChange(int index) {
  if (index < 0) return;
  drive_ = static_cast<char>(drive_combo_->itemData(index).toChar().toLatin1());
  path_.clear();
  Fill();
}

void TDirViewDlg::DirectoryListOpen(QListWidgetItem* item) {
  const std::string name = c(item->text());
  if (name == "..") {
    // Going up cuts at the last real separator: "\A\B" becomes "\A", and "\A" becomes empty, the
    // root.
    const size_t cut = qor::rfind_single(path_, '\\');
    path_ = cut == std::string::npos ? std::string() : path_.substr(0, cut);
  } else {
    path_ += "\\" + name;
  }
  Fill();
}

void TDirViewDlg::Fill() {
  directory_list_->clear();
  current_->setText(u(folder() + (path_.empty() ? "\\" : "")));
  if (!drive_) return;
  if (!path_.empty()) directory_list_->addItem(QStringLiteral(".."));
  const auto host = qor::host_path(folder() + "\\");
  if (!host.ok()) return;
  std::error_code ec;
  QStringList names;
  // A read error ends the loop without throwing and the names found so far are still listed.
  // Symbolic links are left out even when they lead to a folder.
  for (std::filesystem::directory_iterator it(host.path, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) names << u(qor::suite_name(it->path().filename()));
  // Only the folder names are sorted; ".." is already in the list and so stays on top.
  names.sort(Qt::CaseInsensitive);
  directory_list_->addItems(names);
}

}  // namespace verqt
