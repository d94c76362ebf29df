// TRenameDlg: a template's form name and file name changed.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <string>

#include "formutil_core/formutil.h"

namespace formqt {

class RenameDlg : public QDialog {
  Q_OBJECT
 public:
  RenameDlg(const formu::Folders& folders, QWidget* parent = nullptr);
  // Shows the item's form name and file name (code page 932), both boxes
  // unchecked; with `file_only` the form name cannot be changed.
  void Load(const std::string& form_name, const std::string& file, bool file_only = false);
  // After OK: the new form name (empty when unchanged) and the new file
  // name with ".CFD" (empty when unchanged).
  std::string new_form_name() const { return new_form_; }
  std::string new_file() const { return new_file_; }

 protected:
  void accept() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  const formu::Folders& f_;
  QCheckBox* form_box_;
  QCheckBox* file_box_;
  QLineEdit* form_edit_;
  QLineEdit* file_edit_;
  std::string new_form_, new_file_;
};

}  // namespace formqt
