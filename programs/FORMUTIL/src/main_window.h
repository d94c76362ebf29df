// TUsfmUtilDlg: the list of user form templates and the buttons that
// change it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "formutil_core/formutil.h"
#include "media_dialogs.h"
#include "message_boxes.h"
#include "rename_dialog.h"

namespace formqt {

class UsfmUtilDlg : public QDialog {
  Q_OBJECT
 public:
  // `start` starts a program from its argument vector without waiting
  // (argv[0] the host path): false when it could not be started.
  using Starter = std::function<bool(const std::vector<std::string>&)>;
  UsfmUtilDlg(const formu::Folders& folders, Starter start, QWidget* parent = nullptr);

  // The list filled again from "USERFORM.ini" (after the shared pull).
  void Reload();
  QTreeWidget* list() const { return list_; }
  RenameDlg* rename_dialog() const { return rename_; }
  FilesendDlg* send_dialog() const { return send_; }
  RecvfileDlg* receive_dialog() const { return receive_; }
  // The check boxes' file names.
  std::vector<std::string> CheckedFiles() const;

 public slots:
  void OnDelete();
  void OnRename();
  void OnOpen(QTreeWidgetItem* item);
  void OnSave();
  void OnRead(bool old_data);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void UpdateButtons();
  formu::Folders f_;
  Starter start_;
  BoxUi ui_;
  QTreeWidget* list_;
  QLabel* count_;
  QLabel* empty_;  // what to add, shown while the list is empty
  QPushButton *save_, *read_, *delete_, *rename_button_, *old_, *all_, *clear_, *quit_;
  RenameDlg* rename_;
  FilesendDlg* send_;
  RecvfileDlg* receive_;
  bool shown_ = false;
};

}  // namespace formqt
