// The disk-selection dialog asked when the installer starts without a
// media, and its folder browser over the workspace's drives.
#pragma once

#include <QDialog>
#include <string>

#include "installer_core/installer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace verqt {

// TDirSelectDlg: OK takes the folder as the media when it opens as one
// (its messages shown otherwise, the dialog stays); the installer's media
// folder is then set and its control file read.
class TDirSelectDlg : public QDialog {
  Q_OBJECT
 public:
  TDirSelectDlg(inst::Installer& installer, QWidget* parent = nullptr);
  QLineEdit* path_edit() const { return dir_path_edit_; }

 public slots:
  void OkButtonClick();
  void DreViewBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  inst::Installer& installer_;
  QLineEdit* dir_path_edit_;
};

// TDirViewDlg: a drive list above the folders of the current folder; a
// double click opens a folder, ".." goes up.
class TDirViewDlg : public QDialog {
  Q_OBJECT
 public:
  // `start`: a suite folder ("D:\SUB"); an unusable one starts at the
  // first drive.
  TDirViewDlg(const std::string& start, QWidget* parent = nullptr);
  // The chosen folder as a suite path ("D:\SUB", "D:" for a root).
  std::string folder() const;

 private slots:
  void DriveComboChange(int index);
  void DirectoryListOpen(QListWidgetItem* item);

 private:
  void Fill();
  char drive_ = 0;
  std::string path_;  // below the drive: "" or "\SUB\SUB2"
  QComboBox* drive_combo_;
  QLabel* current_;
  QListWidget* directory_list_;
};

}  // namespace verqt
