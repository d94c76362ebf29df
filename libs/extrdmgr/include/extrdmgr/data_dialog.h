// The migration data dialog ("Varnok移行データ選択"): a thin Qt layer over
// DataListModel, and the library's folder browser. Texts cross as code page
// 932 and are converted here.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <cstdint>
#include <string>

#include "extrdmgr/data_list.h"

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace extrdmgr {

QString ToQt(const std::string& cp932);
std::string FromQt(const QString& text);

// The folder browser of WqmGetFolderDlg owned by `owner`: `path` (260
// bytes) is the start folder, the data root when empty; 1 and the chosen
// folder in `path`, else 0.
int32_t FolderDialog(QWidget* owner, char* path);

class DataDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DataDialog(DataListModel& model, QWidget* parent = nullptr);

  // Sets the current folder and fills the list from it.
  void SetFolder(const std::string& folder);
  QTreeWidget* list() const { return list_; }
  QLineEdit* folder_edit() const { return edit_; }

  // The handlers (public for tests).
  void OkClick();
  void DeleteClick();
  void BrowseClick();
  void ColumnClick(int column);
  void SelectAllClick();
  void InvertClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void TakeSelection();
  void ShowBox(QMessageBox::Icon icon, const std::string& text);
  template <class F>
  void Guarded(F f);

  DataListModel& model_;
  QLineEdit* edit_;
  QTreeWidget* list_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* browse_;
  QToolButton* delete_;
  QMenu* menu_;
};

}  // namespace extrdmgr
