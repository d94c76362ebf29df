/*
 * Lets the user choose a drive and, for reading, the files on it, for the main dialog to copy
 * afterwards. Load must run before each exec, since it fills the drive box and the figures or file
 * list that depend on it. A change of drive refreshes those through the combo box signal. The
 * accept overrides ask for confirmation and then test the drive, closing the dialog only when both
 * allow it; the main dialog then reads the drive and the check marks.
 */
#include "media_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "formutil_core/media.h"
#include "message_boxes.h"
#include "qt_text.h"

namespace formqt {

namespace {

void fill_drives(QComboBox* box) {
  // Filling the box changes its current index, which would otherwise start a free-space query or a
  // medium listing before the right drive is selected. With signals blocked, the callers refresh
  // their own display afterwards.
  box->blockSignals(true);
  box->clear();
  const auto drives = formu::MediaDrives();
  for (const auto& d : drives) box->addItem(u(d.text), QChar(d.letter));
  const int at = box->findData(QChar(formu::FirstUsableDrive(drives)));
  // findData gives -1 when the proposed letter is not in the box; the first entry is taken then.
  box->setCurrentIndex(at < 0 ? 0 : at);
  box->blockSignals(false);
}

char drive_of(const QComboBox* box) {
  const QVariant v = box->currentData();
  // An empty box has no current data, so 'A' is returned as the fallback letter.
  return v.isValid() ? static_cast<char>(v.toChar().toLatin1()) : 'A';
}

QPushButton* plain_button(const QString& text, QWidget* parent, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// The folders are kept by reference, so the caller's object must outlive the dialog.
FilesendDlg::FilesendDlg(const formu::Folders& folders, QWidget* parent) : QDialog(parent), f_(folders) {
  setObjectName("TFilesendDlg");
  setWindowTitle(QStringLiteral("保存"));
  drives_ = new QComboBox(this);
  drives_->setObjectName("DriveBox");
  needed_ = new QLabel(this);
  needed_->setObjectName("NeededSpace");
  free_ = new QLabel(this);
  free_->setObjectName("FreeSpace");
  auto* ok = plain_button(QStringLiteral("OK"), this, "OkButton");
  auto* cancel = plain_button(QStringLiteral("ｷｬﾝｾﾙ"), this, "CancelButton");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("必要な容量"), this), 0, 0);
  grid->addWidget(needed_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("空き容量"), this), 1, 0);
  grid->addWidget(free_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("登録先のドライブ"), this), 2, 0);
  grid->addWidget(drives_, 2, 1);
  grid->addWidget(ok, 3, 0);
  grid->addWidget(cancel, 3, 1);
  connect(ok, &QPushButton::clicked, this, &FilesendDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &FilesendDlg::reject);
  // Keeps the free-space figure in step with the chosen drive. fill_drives blocks this signal,
  // which is why Load calls ShowFree itself.
  connect(drives_, &QComboBox::currentIndexChanged, this, [this] { ShowFree(); });
}

char FilesendDlg::drive() const { return drive_of(drives_); }

void FilesendDlg::Load(const std::vector<std::string>& files) {
  // The needed space depends on the files alone, so it is worked out once per Load and not again
  // when the drive changes.
  needed_->setText(QString::number(formu::NeededSpaceKB(f_.user, files)) + QStringLiteral(" UNIT"));
  fill_drives(drives_);
  ShowFree();
}

void FilesendDlg::ShowFree() {
  const char d = drive();
  // Ten units are held back from the reported space, and a negative result is shown as 0: 1440
  // becomes 1430, while 6 gives -4 and is shown as 0. An unusable drive also shows 0 and its space
  // is not queried.
  const int free_kb = formu::TestDrive(d).usable ? formu::FreeSpaceKB(d) - 10 : 0;
  free_->setText(QString::number(free_kb < 0 ? 0 : free_kb) + QStringLiteral(" UNIT"));
}

void FilesendDlg::accept() {
  // Updates the figure first, so that the user confirms with the current free space in view behind
  // the question.
  ShowFree();
  if (!Confirm(this, 1)) return;
  // The drive is tested after the confirmation because the medium may be changed while the
  // question is open. Returning without the base class accept leaves the dialog open for another
  // drive.
  const formu::DriveState st = formu::TestDrive(drive());
  if (!st.usable) return ShowMessage(this, 1);
  if (st.protect) return ShowMessage(this, 2);
  QDialog::accept();
}

RecvfileDlg::RecvfileDlg(const formu::Folders& folders, QWidget* parent) : QDialog(parent), f_(folders) {
  setObjectName("TRecvfileDlg");
  drives_ = new QComboBox(this);
  drives_->setObjectName("DriveBox");
  list_ = new QTreeWidget(this);
  list_->setObjectName("MediumList");
  list_->setColumnCount(5);
  list_->setHeaderLabels({QStringLiteral("ﾌｫｰﾑ名称"), QStringLiteral("用紙ｻｲｽﾞ"), QStringLiteral("ﾌｧｲﾙ名"),
                          QStringLiteral("日付"), QString()});
  // Column 4 carries the file name that CheckedFiles returns; its index has to agree with the item
  // texts in List.
  list_->setColumnHidden(4, true);
  list_->setRootIsDecorated(false);
  list_->setColumnWidth(0, 220);
  list_->setMinimumWidth(520);
  count_ = new QLabel(this);
  count_->setObjectName("CountText");
  count_->setAlignment(Qt::AlignRight);
  hint_ = new QLabel(this);
  auto* refresh = plain_button(QStringLiteral("最新表示"), this, "RefreshButton");
  delete_ = plain_button(QStringLiteral("削除"), this, "DeleteButton");
  auto* all = plain_button(QStringLiteral("すべて選択"), this, "AllButton");
  auto* clear = plain_button(QStringLiteral("クリア"), this, "ClearButton");
  auto* ok = plain_button(QStringLiteral("OK"), this, "OkButton");
  auto* cancel = plain_button(QStringLiteral("ｷｬﾝｾﾙ"), this, "CancelButton");
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("ドライブ"), this));
  top->addWidget(drives_, 1);
  top->addWidget(refresh);
  top->addWidget(delete_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(all);
  bottom->addWidget(clear);
  bottom->addStretch();
  bottom->addWidget(count_);
  auto* end = new QHBoxLayout;
  end->addWidget(hint_, 1);
  end->addWidget(ok);
  end->addWidget(cancel);
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addWidget(list_);
  v->addLayout(bottom);
  v->addLayout(end);
  connect(ok, &QPushButton::clicked, this, &RecvfileDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &RecvfileDlg::reject);
  // The user asked for this refresh, so an unusable drive brings a message and the rows stay.
  // Changing the drive box instead empties the list without a message.
  connect(refresh, &QPushButton::clicked, this, [this] {
    if (formu::TestDrive(drive()).usable)
      List();
    else
      ShowMessage(this, 1);
  });
  connect(delete_, &QPushButton::clicked, this, &RecvfileDlg::OnDelete);
  connect(drives_, &QComboBox::currentIndexChanged, this, [this] {
    if (formu::TestDrive(drive()).usable) {
      List();
    } else {
      // Rows of the previous drive must not stay, because their names would be looked up on the
      // newly chosen one.
      list_->clear();
      count_->setText(u(formu::CountText(0)));
    }
  });
  // Runs for each changed check mark, including those set by the two buttons below.
  connect(list_, &QTreeWidget::itemChanged, this, [this] { delete_->setEnabled(!CheckedFiles().empty()); });
  auto check_all = [this](Qt::CheckState s) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) list_->topLevelItem(i)->setCheckState(0, s);
  };
  connect(all, &QPushButton::clicked, this, [check_all] { check_all(Qt::Checked); });
  connect(clear, &QPushButton::clicked, this, [check_all] { check_all(Qt::Unchecked); });
}

char RecvfileDlg::drive() const { return drive_of(drives_); }

void RecvfileDlg::Load(bool old_data) {
  // The mode is stored because List, OnDelete and accept depend on it later. It must be set before
  // List runs, or the wrong kind of file would be listed.
  old_ = old_data;
  setWindowTitle(old_ ? QStringLiteral("旧データ読み込み") : QStringLiteral("読み込み"));
  hint_->setText(old_ ? QStringLiteral("フォーム形式を変換後、HDに登録します。") : QStringLiteral("HDに登録します。"));
  fill_drives(drives_);
  list_->clear();
  // fill_drives sends no change signal, so the first listing is started here, and only for a
  // usable drive.
  if (formu::TestDrive(drive()).usable) List();
  delete_->setEnabled(false);
}

void RecvfileDlg::List() {
  list_->clear();
  // The empty callback means that a question for another name would be answered with an empty
  // string; this dialog has no rename dialog to offer.
  BoxUi ui(this, {});
  const auto entries = formu::ListMedium(f_, drive(), old_, ui);
  for (const auto& e : entries) {
    // The list file holds upper-cased names; the hidden column keeps the
    // medium's own name for the copy.
    auto* item = new QTreeWidgetItem(list_, {u(e.name), u(e.paper), u(e.file), u(e.date), u(e.file)});
    item->setCheckState(0, Qt::Unchecked);
  }
  count_->setText(u(formu::CountText(entries.size())));
  // Setting the marks above already updates the button through itemChanged, but a medium without
  // entries sends no such signal.
  delete_->setEnabled(false);
}

// Still valid after the dialog has been accepted, as the rows stay until the next Load.
std::vector<std::string> RecvfileDlg::CheckedFiles() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) out.push_back(c(list_->topLevelItem(i)->text(4)));
  return out;
}

void RecvfileDlg::OnDelete() {
  if (!Confirm(this, 2)) return;
  // Deleting writes to the medium, so write protection is tested as well as usability, and after
  // the confirmation for the same reason as when saving.
  const formu::DriveState st = formu::TestDrive(drive());
  if (!st.usable) return ShowMessage(this, 1);
  if (st.protect) return ShowMessage(this, 2);
  std::vector<std::string> files = CheckedFiles();
  const std::string folder = old_ ? formu::MediumOldFolder(drive()) : formu::MediumFormFolder(drive());
  BoxUi ui(this, {});
  if (old_) {
    std::vector<std::string> with_msg;
    for (const auto& n : files) {
      with_msg.push_back(n);
      // Each old form is deleted together with its message file. The last two characters of the
      // name are replaced, so ABC.XX adds ABC.MSG directly after itself.
      with_msg.push_back(n.substr(0, n.size() - 2) + "MSG");
    }
    files = with_msg;
  }
  formu::DeleteSet(folder, files, ui);
  // Reads the medium again, so the list shows what is really left, also when some files could not
  // be deleted.
  List();
}

void RecvfileDlg::accept() {
  // With nothing checked, OK does nothing and the dialog stays open.
  if (CheckedFiles().empty()) return;
  // Old data has its own confirmation text because it is converted, not just copied. Write
  // protection, which OnDelete tests, is not looked at here.
  if (!Confirm(this, old_ ? 4 : 0)) return;
  if (!formu::TestDrive(drive()).usable) return ShowMessage(this, 1);
  QDialog::accept();
}

}  // namespace formqt
