// The dialog behind BrowseForFolder (browsefolder.h).
#pragma once

#include <QDialog>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace browsefolder {

// The suite path of a host folder inside one of the workspace's drives
// ("C:\A\B", "C:\" for a drive's root), or empty.
std::string suite_path_of(const std::filesystem::path& host);

// BrowseForFolder (browsefolder.h) with `on_open` run on the dialog as it
// opens, before it shows: where a caller places it on the screen.
int32_t browse_for_folder(QWidget* owner, const char* start, char* result, const char* caption, const char* root,
                          const char* prompt, uint32_t flags, const std::function<void(QDialog&)>& on_open);

class FolderBrowser : public QDialog {
  Q_OBJECT
 public:
  // Texts as Qt texts; root and start as host folders (empty: none).
  FolderBrowser(QWidget* owner, const QString& caption, const QString& prompt,
                const std::filesystem::path& root, const std::filesystem::path& start, bool status);
  // The selected folder's suite path (code page 932), empty when none.
  const std::string& chosen() const { return chosen_; }
  // Selects a host folder (tests; the start folder at opening).
  void select(const std::filesystem::path& host);

 private:
  void selection_changed();

  QFileSystemModel* model_;
  QTreeView* tree_;
  QLabel* status_;
  QPushButton* ok_;
  std::string chosen_;
};

}  // namespace browsefolder
