/*
 * Shows the user's form templates as a checkable list and runs the actions on them: save to a
 * medium, read from one, delete, rename and open in the editor. Reading, deleting and renaming
 * share one sequence: a SharedSession is opened, the operation runs only if Pull succeeds, and
 * Refresh and Reload follow in either case. Delete and save work on the checked rows, rename on
 * the selected row, and open on the double-clicked row. The three sub-dialogs are built once and
 * loaded afresh before each use.
 */
#include "main_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "formutil_core/media.h"
#include "formutil_core/operations.h"
#include "formutil_core/shared_mirror.h"
#include "qt_text.h"

namespace formqt {

namespace {

// The order must match the five header labels and the texts given to each item in Reload. kHidden
// is column 4 and holds the file name that the operations use.
enum Column { kName, kPaper, kFile, kDate, kHidden };

// Dialogs open 27 pixels below the button that opened them.
void place_below(QWidget* dialog, const QWidget* button) {
  // A dialog is a window of its own, so the point is converted to screen coordinates. For a button
  // 30 pixels high the dialog goes 57 pixels below the button's top edge.
  dialog->move(button->mapToGlobal(QPoint(0, button->height() + 27)));
}

// The names are appended directly, so the folder must end with its separator. An empty file list
// gives false, which makes the callers stop without a message.
bool any_exists(const std::string& folder, const std::vector<std::string>& files) {
  for (const auto& n : files)
    if (formu::FileExists(folder + n)) return true;
  return false;
}

}  // namespace

UsfmUtilDlg::UsfmUtilDlg(const formu::Folders& folders, Starter start, QWidget* parent)
    : QDialog(parent), f_(folders), start_(std::move(start)), ui_(this, [this](const std::string& name) {
        // Asks for another file name when a template clashes, with the form name locked.
        // Cancelling gives an empty string. rename_ is not yet set when this callback is stored,
        // so nothing may call it before the constructor body has created the dialog.
        rename_->Load({}, name, true);
        return rename_->exec() == QDialog::Accepted ? rename_->new_file() : std::string();
      }) {
  setObjectName("TUsfmUtilDlg");
  setWindowTitle(QStringLiteral("帳票フォームユーティリティ"));
  list_ = new QTreeWidget(this);
  list_->setObjectName("FormList");
  list_->setColumnCount(5);
  list_->setHeaderLabels({QStringLiteral("ﾌｫｰﾑ名称"), QStringLiteral("用紙ｻｲｽﾞ"), QStringLiteral("ﾌｧｲﾙ名"),
                          QStringLiteral("日付"), QString()});
  list_->setColumnHidden(kHidden, true);
  list_->setRootIsDecorated(false);
  // Listed in the list file's key order; a header click sorts by its column.
  list_->header()->setSectionsClickable(true);
  // Sorts once, ascending, by the text of the clicked column. Automatic sorting stays off, so a
  // Reload brings back the order of the list file.
  connect(list_->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { list_->sortItems(column, Qt::AscendingOrder); });
  list_->setColumnWidth(kName, 260);
  list_->setMinimumWidth(560);
  count_ = new QLabel(this);
  count_->setObjectName("CountText");
  count_->setAlignment(Qt::AlignRight);
  empty_ = new QLabel(this);
  empty_->setObjectName("EmptyHint");
  empty_->setWordWrap(true);
  empty_->setText(QStringLiteral("ユーザーフォームがありません。フォーム（.CFD）を ") + u(f_.user) +
                  QStringLiteral(" に置くか、「読み込み」でメディアから取り込んでください。"));
  empty_->hide();
  auto button = [this](const char* utf8, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(utf8), this);
    b->setObjectName(name);
    // Without this, Enter in a dialog could press one of the buttons, including the one that
    // deletes.
    b->setAutoDefault(false);
    return b;
  };
  save_ = button("保存", "SaveButton");
  read_ = button("読み込み", "ReadButton");
  delete_ = button("削除", "DeleteButton");
  rename_button_ = button("名称変更", "RenameButton");
  old_ = button("旧ﾃﾞｰﾀ", "OldDataButton");
  all_ = button("すべて選択", "AllButton");
  clear_ = button("クリア", "ClearButton");
  quit_ = button("終了", "QuitButton");
  auto* buttons = new QVBoxLayout;
  for (auto* b : {save_, read_, delete_, rename_button_, old_, all_, clear_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(quit_);
  auto* left = new QVBoxLayout;
  left->addWidget(list_);
  left->addWidget(empty_);
  left->addWidget(count_);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(buttons);
  // The sub-dialogs receive f_, the dialog's own copy of the folders. The save and read dialogs
  // keep a reference to it, so it has to live as long as they are in use.
  rename_ = new RenameDlg(f_, this);

  connect(delete_, &QPushButton::clicked, this, &UsfmUtilDlg::OnDelete);
  connect(rename_button_, &QPushButton::clicked, this, &UsfmUtilDlg::OnRename);
  connect(quit_, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QTreeWidget::itemDoubleClicked, this, &UsfmUtilDlg::OnOpen);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, &UsfmUtilDlg::UpdateButtons);
  // A changed check mark arrives as itemChanged, so the buttons also follow the select-all and
  // clear buttons, which set the marks row by row.
  connect(list_, &QTreeWidget::itemChanged, this, &UsfmUtilDlg::UpdateButtons);
  auto check_all = [this](Qt::CheckState s) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) list_->topLevelItem(i)->setCheckState(kName, s);
  };
  connect(all_, &QPushButton::clicked, this, [check_all] { check_all(Qt::Checked); });
  connect(clear_, &QPushButton::clicked, this, [check_all] { check_all(Qt::Unchecked); });
  send_ = new FilesendDlg(f_, this);
  receive_ = new RecvfileDlg(f_, this);
  connect(save_, &QPushButton::clicked, this, &UsfmUtilDlg::OnSave);
  connect(read_, &QPushButton::clicked, this, [this] { OnRead(false); });
  connect(old_, &QPushButton::clicked, this, [this] { OnRead(true); });
}

void UsfmUtilDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The event can come again, for instance after the window was minimized, but the first fill must
  // run only once. The flag is set before Pull because a message box opened on the way runs its
  // own event loop.
  if (shown_) return;
  shown_ = true;
  formu::SharedSession s(f_, ui_);
  s.Pull();
  s.Refresh();
  Reload();
  quit_->setFocus();
}

// Rebuilds the rows from the list file, which drops all check marks and the selection. The three
// buttons that depend on them are therefore disabled here, also when the file yields no entries
// and no item signal is sent.
void UsfmUtilDlg::Reload() {
  list_->clear();
  const auto entries = formu::ReadFormList(f_.user + "USERFORM.ini");
  for (const auto& e : entries) {
    auto* item = new QTreeWidgetItem(list_, {u(e.name), u(e.paper), u(e.file), u(e.date), u(e.file)});
    item->setCheckState(kName, Qt::Unchecked);
  }
  count_->setText(u(formu::CountText(entries.size())));
  empty_->setVisible(entries.empty());
  save_->setEnabled(false);
  delete_->setEnabled(false);
  rename_button_->setEnabled(false);
}

// Returns the names in the order shown, converted back to code page 932 for the core.
std::vector<std::string> UsfmUtilDlg::CheckedFiles() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    const auto* item = list_->topLevelItem(i);
    if (item->checkState(kName) == Qt::Checked) out.push_back(c(item->text(kHidden)));
  }
  return out;
}

void UsfmUtilDlg::UpdateButtons() {
  // Renaming needs a selected row, while deleting and saving need a check mark; a row can have one
  // without the other.
  rename_button_->setEnabled(!list_->selectedItems().isEmpty());
  const bool checked = !CheckedFiles().empty();
  delete_->setEnabled(checked);
  save_->setEnabled(checked);
}


void UsfmUtilDlg::OnSave() {
  const auto files = CheckedFiles();
  // Ends silently when none of the checked files is in the user folder any more; one that exists
  // is enough to go on.
  if (!any_exists(f_.user, files)) return;
  send_->Load(files);
  place_below(send_, save_);
  if (send_->exec() != QDialog::Accepted) return;
  // Saving opens no shared session and does not reload the list, so the check marks stay as they
  // were.
  formu::SaveToMedium(f_, send_->drive(), files, ui_);
}

void UsfmUtilDlg::OnRead(bool old_data) {
  receive_->Load(old_data);
  place_below(receive_, old_data ? old_ : read_);
  if (receive_->exec() != QDialog::Accepted) return;
  // The dialog object outlives exec, so its drive and check marks can still be read after it has
  // closed.
  const char drive = receive_->drive();
  const auto files = receive_->CheckedFiles();
  const std::string medium = old_data ? formu::MediumOldFolder(drive) : formu::MediumFormFolder(drive);
  if (!any_exists(medium, files)) return;
  // The session stays in scope until the list has been reloaded. The selected mode decides between
  // converting old forms and copying templates, just as it chose the medium folder above.
  formu::SharedSession s(f_, ui_);
  if (s.Pull()) {
    if (old_data)
      formu::ConvertOldForms(f_, drive, files, ui_);
    else
      formu::ReadTemplates(f_, drive, files, ui_);
  }
  s.Refresh();
  Reload();
}

void UsfmUtilDlg::OnDelete() {
  if (!Confirm(this, 2)) return;
  // The names are collected before Reload, which deletes the rows they come from.
  const auto files = CheckedFiles();
  formu::SharedSession s(f_, ui_);
  if (s.Pull()) formu::DeleteForms(f_, files, ui_);
  s.Refresh();
  Reload();
}

void UsfmUtilDlg::OnRename() {
  const auto items = list_->selectedItems();
  if (items.isEmpty()) return;
  // Copied as a string because Reload destroys the item. The hidden column identifies the template
  // to rename.
  const std::string file = c(items[0]->text(kHidden));
  rename_->Load(c(items[0]->text(kName)), file);
  place_below(rename_, rename_button_);
  if (rename_->exec() != QDialog::Accepted) return;
  formu::SharedSession s(f_, ui_);
  if (s.Pull()) formu::RenameForm(f_, file, rename_->new_form_name(), rename_->new_file(), ui_);
  s.Refresh();
  Reload();
}

void UsfmUtilDlg::OnOpen(QTreeWidgetItem* item) {
  if (!item) return;
  const auto argv = formu::EditorCommand(f_, c(item->text(kHidden)));
  // An empty program path is treated like a failed start. In both cases the message names the
  // editor and the utility stays open; only a successful start closes it.
  if (argv[0].empty() || !start_(argv)) {
    ShowMessage(this, 4, "SHTEDITR.EXE");
    return;
  }
  accept();
}

}  // namespace formqt
