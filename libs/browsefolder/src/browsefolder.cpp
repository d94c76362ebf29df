// BrowseForFolder and its dialog.
#include "browsefolder/browsefolder.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>
#include <system_error>

#include "browsefolder/folder_browser.h"
#include "qcore/char_find.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace browsefolder {

namespace fs = std::filesystem;

namespace {

// browse_for_folder turns the code page 932 texts into Qt texts and the suite paths into host
// folders, runs a FolderBrowser modally and copies its choice back; BrowseForFolder is the same
// call without a callback. Inside the dialog the tree works on host paths, and selection_changed
// is where the current folder becomes a suite path again, through suite_path_of. Both the tree's
// signal and select lead there, which keeps chosen_, the status line and the OK button in step.
QString qt_text(const char* cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932 ? cp932 : "")); }

QString qt_path(const fs::path& p) { return QString::fromStdString(p.string()); }

// The host folder of a suite path, empty when it names none.
fs::path host_folder(const char* suite) {
  if (!suite || !*suite) return {};
  const qor::HostPath h = qor::host_path(suite);
  std::error_code ec;
  // A path that is no existing directory counts as none: the root then falls back to all drives,
  // and the start folder selects nothing.
  return h.ok() && fs::is_directory(h.path, ec) ? h.path : fs::path();
}

}  // namespace

// Tries the drives from A to Z and takes the first that contains the folder. Both sides are made
// canonical first, so links and ".." parts do not spoil the comparison; the folder itself need not
// exist.
std::string suite_path_of(const fs::path& host) {
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(host, ec);
  if (ec || folder.empty()) return {};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const fs::path root = qor::Workspace::drive_root(letter);
    if (root.empty()) continue;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) continue;
    const fs::path rel = folder.lexically_relative(base);
    // A relative path that begins with ".." leads out of this drive, so the next letter is tried.
    if (rel.empty() || *rel.begin() == "..") continue;
    std::string out = std::string(1, letter) + ":\\";
    bool first = true;
    for (const fs::path& part : rel) {
      // The drive's own root compares as ".", which is skipped so that "C:\" remains.
      if (part == ".") continue;
      // The prefix already ends in a backslash, so a separator goes only between parts.
      if (!first) out += '\\';
      out += qor::suite_name(part);
      first = false;
    }
    return out;
  }
  return {};
}

FolderBrowser::FolderBrowser(QWidget* owner, const QString& caption, const QString& prompt,
                             const fs::path& root, const fs::path& start, bool status)
    : QDialog(owner) {
  setObjectName(QStringLiteral("FolderBrowser"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("フォルダの参照") : caption);
  auto* layout = new QVBoxLayout(this);
  auto* prompt_label = new QLabel(prompt);
  prompt_label->setObjectName(QStringLiteral("prompt"));
  prompt_label->setWordWrap(true);
  layout->addWidget(prompt_label);

  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setReadOnly(true);
  // Without a root the tree starts at the workspace's "drives" folder, whose subfolders are then
  // the top level.
  const fs::path top = root.empty() ? qor::Workspace::root() / "drives" : root;
  tree_ = new QTreeView;
  tree_->setObjectName(QStringLiteral("tree"));
  tree_->setModel(model_);
  tree_->setRootIndex(model_->setRootPath(qt_path(top)));
  // Only the name column stays; the model's other columns are file details.
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  layout->addWidget(tree_);

  status_ = new QLabel;
  status_->setObjectName(QStringLiteral("status"));
  status_->setVisible(status);
  layout->addWidget(status_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setObjectName(QStringLiteral("ok"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Must follow setModel, which creates the selection model connected here.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { selection_changed(); });
  resize(360, 400);
  if (!start.empty()) select(start);
  // Runs even when nothing was selected, so that the OK button and the status line match chosen_
  // from the beginning.
  selection_changed();
  tree_->setFocus();
}

// A folder the model cannot find leaves the current selection as it is.
void FolderBrowser::select(const fs::path& host) {
  const QModelIndex index = model_->index(qt_path(host));
  if (!index.isValid()) return;
  tree_->setCurrentIndex(index);
  tree_->scrollTo(index);
  // currentChanged is not emitted when the index was current already, so the state is refreshed
  // directly.
  selection_changed();
}

// A folder outside every drive has no suite path, so it empties chosen_ and disables OK just as no
// selection does.
void FolderBrowser::selection_changed() {
  const QModelIndex index = tree_->currentIndex();
  chosen_ = index.isValid() ? suite_path_of(model_->filePath(index).toStdString()) : std::string();
  status_->setText(QString::fromStdString(qor::cp932_to_utf8(chosen_)));
  ok_->setEnabled(!chosen_.empty());
}

// Of the flags only kBifStatusText has an effect. `on_open` may be empty.
int32_t browse_for_folder(QWidget* owner, const char* start, char* result, const char* caption, const char* root,
                          const char* prompt, uint32_t flags, const std::function<void(QDialog&)>& on_open) {
  if (!result) return 0;
  // `start` is read in full here, before `result` is written, which is why both may be the same
  // buffer.
  FolderBrowser dialog(owner, qt_text(caption), qt_text(prompt), host_folder(root), host_folder(start),
                       (flags & kBifStatusText) != 0);
  if (on_open) on_open(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().empty()) return 0;
  // At most 259 bytes, so that the terminating zero copied below still fits the caller's 260.
  const std::string path = qor::copy_chars(dialog.chosen(), 259, 1);
  std::memcpy(result, path.c_str(), path.size() + 1);
  return 1;
}

}  // namespace browsefolder

int32_t BrowseForFolder(QWidget* owner, const char* start, char* result, const char* caption,
                        const char* root, const char* prompt, uint32_t flags) {
  return browsefolder::browse_for_folder(owner, start, result, caption, root, prompt, flags, {});
}
