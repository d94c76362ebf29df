// The editor's own dialogs as thin widgets over their models: the result
// binder ("成果バインダ") and the print dialog ("印刷"). Controls carry the
// original names as object names.
#pragma once

#include <QDialog>

#include "shteditr_core/binder.h"
#include "shteditr_core/print.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace shteditr {

class BinderDialog : public QDialog {
  Q_OBJECT
 public:
  // Shows the model (FormShow is called here); on OK the model's
  // `Selected` row is the choice.
  BinderDialog(shted::TOpenBinderDlg& m, shted::UiPort& ui, QWidget* parent = nullptr);
  void accept() override;

 private:
  shted::TOpenBinderDlg& m_;
  shted::UiPort& ui_;
  QTreeWidget* list_;
};

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // The model prepared by the caller (page count, current page, range);
  // the printer list is filled here (FormShow).
  PrintDialog(shted::TTqdPrintDlg& m, QWidget* parent = nullptr);
  void accept() override;

 private:
  void show_state();
  shted::TTqdPrintDlg& m_;
  QComboBox* printers_;
  QPushButton* property_;
  QRadioButton* range_[3];
  QSpinBox *start_, *end_;
  bool syncing_ = false;
};

}  // namespace shteditr
