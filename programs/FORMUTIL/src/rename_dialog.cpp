/*
 * Asks for a new form name, a new file name or both, each switched on by its own check box. Load
 * prepares the dialog and must precede each exec, since one object serves many renames. The accept
 * override checks the input and stores the results; a part that was not checked is left as an
 * empty string.
 */
#include "rename_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "formutil_core/operations.h"
#include "message_boxes.h"
#include "qt_text.h"

namespace formqt {

RenameDlg::RenameDlg(const formu::Folders& folders, QWidget* parent) : QDialog(parent), f_(folders) {
  setObjectName("TRenameDlg");
  setWindowTitle(QStringLiteral("名称変更"));
  form_box_ = new QCheckBox(QStringLiteral("ﾌｫｰﾑ名称変更"), this);
  form_box_->setObjectName("FormNameBox");
  file_box_ = new QCheckBox(QStringLiteral("ﾌｧｲﾙ名変更"), this);
  file_box_->setObjectName("FileNameBox");
  form_edit_ = new QLineEdit(this);
  form_edit_->setObjectName("FormNameEdit");
  form_edit_->setMaxLength(40);
  file_edit_ = new QLineEdit(this);
  file_edit_->setObjectName("FileNameEdit");
  // Only the base name is typed, at most eight characters; the fixed label beside the field shows
  // the extension.
  file_edit_->setMaxLength(8);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("OkButton");
  ok->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel->setAutoDefault(false);
  auto* grid = new QGridLayout(this);
  grid->addWidget(form_box_, 0, 0);
  grid->addWidget(form_edit_, 0, 1, 1, 2);
  grid->addWidget(file_box_, 1, 0);
  grid->addWidget(file_edit_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral(".CFD"), this), 1, 2);
  grid->addWidget(ok, 2, 1);
  grid->addWidget(cancel, 2, 2);
  // Each box is followed by its edit.
  setTabOrder(form_box_, form_edit_);
  setTabOrder(form_edit_, file_box_);
  setTabOrder(file_box_, file_edit_);
  setTabOrder(file_edit_, ok);
  setTabOrder(ok, cancel);
  connect(ok, &QPushButton::clicked, this, &RenameDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &RenameDlg::reject);
  auto wire = [this](QCheckBox* box, QLineEdit* edit) {
    connect(box, &QCheckBox::toggled, this, [edit](bool on) {
      edit->setEnabled(on);
      // The focus moves only to an empty field, so ticking a box whose name is already filled in
      // leaves the focus where it is.
      if (on && edit->text().isEmpty()) edit->setFocus();
    });
  };
  wire(form_box_, form_edit_);
  wire(file_box_, file_edit_);
}

void RenameDlg::Load(const std::string& form_name, const std::string& file, bool file_only) {
  form_edit_->setText(u(form_name));
  // Cuts at the last dot, so SAMPLE.CFD is shown as SAMPLE and A.B.CFD as A.B. A name without a
  // dot is shown whole.
  const size_t dot = file.rfind('.');
  file_edit_->setText(u(dot == std::string::npos ? file : file.substr(0, dot)));
  form_box_->setChecked(false);
  file_box_->setChecked(false);
  // Unchecking a box that is already unchecked sends no signal, so the edits are disabled
  // explicitly. Without this they would be open for typing on the first use.
  form_edit_->setEnabled(false);
  file_edit_->setEnabled(false);
  form_box_->setEnabled(!file_only);
  // Removes the results of an earlier use, so a cancelled dialog does not hand them out again.
  new_form_.clear();
  new_file_.clear();
}

void RenameDlg::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter moves on: form name, file name (when checked), OK.
    if (form_edit_->hasFocus() && file_box_->isChecked())
      file_edit_->setFocus();
    else
      accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void RenameDlg::accept() {
  // With neither box checked there is nothing to rename, and the dialog stays open without a
  // message.
  if (!form_box_->isChecked() && !file_box_->isChecked()) return;
  // The form name is tested first, and the first checked field that is blank gets the focus.
  // Trimming serves only this test; the text is passed on as typed.
  for (auto [box, edit] : {std::pair{form_box_, form_edit_}, std::pair{file_box_, file_edit_}}) {
    if (box->isChecked() && edit->text().trimmed().isEmpty()) {
      ShowMessage(this, 14);
      edit->setFocus();
      return;
    }
  }
  new_form_ = form_box_->isChecked() ? c(form_edit_->text()) : std::string();
  new_file_.clear();
  if (file_box_->isChecked()) {
    std::string file;
    const int r = formu::CheckNewFileName(f_, c(file_edit_->text()), file);
    // These three results refuse the name and select it for retyping. Result 5 leaves the decision
    // to the user, and any other result lets the name pass.
    if (r == 9 || r == 18 || r == 11) {
      ShowMessage(this, r);
      file_edit_->setFocus();
      file_edit_->selectAll();
      return;
    }
    if (r == 5 && !Confirm(this, 5)) return;
    // Set only after every test has passed, with the name that CheckNewFileName wrote into file,
    // not the raw text of the field.
    new_file_ = file;
  }
  QDialog::accept();
}

}  // namespace formqt
