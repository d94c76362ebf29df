// The form editor's dialogs as thin Qt widgets over their models
// (shteditr_core/format_dialogs.h, page_dialogs.h, header_footer_model.h).
// Controls carry the original forms' names as object names, so that tests
// find them; texts cross as code page 932 at this edge. A refused OK
// beeps, shows the reason in an error box, focuses the field and keeps
// the dialog open.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "shteditr_core/format_dialogs.h"
#include "shteditr_core/header_footer_model.h"
#include "shteditr_core/page_dialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace shtedqt {

class NumberEdit;

QString to_qt(const std::string& cp932);
std::string from_qt(const QString& text);

// The common frame: the dialog font, OK "Ok" and Cancel "ｷｬﾝｾﾙ", and the
// refusal of OK.
class ModalDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ModalDialog(QWidget* parent);

 protected:
  // Takes the controls into the model and checks them; false refuses.
  virtual bool take(std::vector<shted::Refusal>& refusals) = 0;
  void accept() override;
  // Enter in `from` moves the focus to `to`.
  void enterMoves(QWidget* from, QWidget* to);
  bool eventFilter(QObject* o, QEvent* e) override;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* buttons();

 private:
  std::vector<std::pair<QObject*, QWidget*>> enter_;
};

// "文字書式".
class TextFormatDialog : public ModalDialog {
  Q_OBJECT
 public:
  TextFormatDialog(shted::TextFormatModel& m, CdaDoc* doc, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  void pick_colour();
  shted::TextFormatModel& m_;
  CdaDoc* doc_;
  QTabWidget* tabs_;
  QComboBox *face_, *size_, *way_, *space_;
  QCheckBox *bold_, *italic_, *underline_, *wrap_;
  QPushButton* colour_;
  QListWidget *ylist_, *talist_;
  NumberEdit *left_, *right_, *top_, *bottom_;
  uint32_t colour_value_ = 0;
};

// "カラー設定": 4 x 4 colour squares.
class ColourPickDialog : public QDialog {
  Q_OBJECT
 public:
  ColourPickDialog(shted::ColourPickModel& m, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  int square_at(QPoint p) const;
  shted::ColourPickModel& m_;
};

// "テキスト入力".
class TextInputDialog : public ModalDialog {
  Q_OBJECT
 public:
  TextInputDialog(shted::TextInputModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  void kind_changed();
  shted::TextInputModel& m_;
  QRadioButton *title_, *other_;
  QLineEdit* edit_;
};

// "表設定".
class ChartMakeDialog : public ModalDialog {
  Q_OBJECT
 public:
  ChartMakeDialog(shted::ChartMakeModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  shted::ChartMakeModel& m_;
  NumberEdit *rows_, *cols_;
};

// "行の高さ設定", "列の幅設定", "グリッド設定".
class LengthDialog : public ModalDialog {
  Q_OBJECT
 public:
  LengthDialog(shted::LengthModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  void unit_clicked(int unit);
  void show_model();
  shted::LengthModel& m_;
  NumberEdit* edit_;
  QLabel* unit_;
  QRadioButton* units_[3];
};

// "用紙設定".
class PaperDialog : public ModalDialog {
  Q_OBJECT
 public:
  PaperDialog(shted::PaperModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  shted::PaperModel& m_;
  QLineEdit *title_, *docname_;
  QComboBox* kind_;
  QRadioButton *portrait_, *landscape_;
  QRadioButton* direction_[4];
  QCheckBox* booklet_;
  NumberEdit* margins_[4];
};

// "図のサイズ設定".
class SizeDialog : public ModalDialog {
  Q_OBJECT
 public:
  SizeDialog(shted::SizeModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  void leave(int field);
  void show_model();
  shted::SizeModel& m_;
  NumberEdit* edits_[4];
  QCheckBox* fixed_;
  QLabel* base_;
  bool filling_ = false;
};

// "ページ編集": the page list; pages move and go at once.
class PageEditDialog : public QDialog {
  Q_OBJECT
 public:
  PageEditDialog(shted::PageEditModel& m, QWidget* parent = nullptr);
  // A drop of item `source` on item `target` (the list's drag and drop).
  void drop(int source, int target);

 private:
  void refill();
  shted::PageEditModel& m_;
  QListWidget* list_;
  QPushButton* delete_;
};

// "ページ指定".
class PageSetDialog : public ModalDialog {
  Q_OBJECT
 public:
  PageSetDialog(shted::PageSetModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  shted::PageSetModel& m_;
  NumberEdit* page_;
};

// "ﾍｯﾀﾞｰ・ﾌｯﾀｰ設定".
class HeaderFooterDialog : public ModalDialog {
  Q_OBJECT
 public:
  HeaderFooterDialog(shted::HeaderFooterModel& m, QWidget* parent = nullptr);

 protected:
  bool take(std::vector<shted::Refusal>& r) override;

 private:
  void enable();
  void drop_down(int item);
  shted::HeaderFooterModel& m_;
  NumberEdit *ue_, *sita_;
  struct Row {
    QCheckBox* on;
    QComboBox* text;
    QComboBox* v;
    QComboBox* h;
    QPushButton* font;
  } rows_[4];
  QComboBox* format_;
  NumberEdit *first_, *count_;
  QCheckBox* count_on_;
};

}  // namespace shtedqt
