// TFilesendDlg (saving to a medium) and TRecvfileDlg (reading templates or
// old forms from a medium).
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "formutil_core/formutil.h"

namespace formqt {

class FilesendDlg : public QDialog {
  Q_OBJECT
 public:
  FilesendDlg(const formu::Folders& folders, QWidget* parent = nullptr);
  // Fills the drive box and shows the space the files need.
  void Load(const std::vector<std::string>& files);
  char drive() const;

 protected:
  void accept() override;

 private:
  void ShowFree();
  const formu::Folders& f_;
  QComboBox* drives_;
  QLabel* needed_;
  QLabel* free_;
};

class RecvfileDlg : public QDialog {
  Q_OBJECT
 public:
  RecvfileDlg(const formu::Folders& folders, QWidget* parent = nullptr);
  // Template mode ("読み込み") or old-data mode ("旧データ読み込み").
  void Load(bool old_data);
  char drive() const;
  std::vector<std::string> CheckedFiles() const;
  QTreeWidget* list() const { return list_; }

 protected:
  void accept() override;

 private:
  void List();
  void OnDelete();
  const formu::Folders& f_;
  bool old_ = false;
  QComboBox* drives_;
  QTreeWidget* list_;
  QLabel* count_;
  QLabel* hint_;
  QPushButton* delete_;
};

}  // namespace formqt
