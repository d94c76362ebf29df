// The widgets of SXFOPTDL's dialogs over their models (read_model.h,
// write_model.h). Controls carry the names of the original forms as their
// object names (ADJUST_CB, SET_R_INF_BT, ...), so that tests find them.
// Texts cross to and from the models as code page 932 at this edge.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sxfoptdl/read_model.h"
#include "sxfoptdl/write_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace sxfoptdl {

// Code page 932 <-> Qt text.
QString to_qt(const std::string& cp932);
std::string from_qt(const QString& text);

// Common frame: fixed border with the system menu, always on top, the
// dialog font; -1 after "取り消し" or Escape, 0 otherwise (the close box
// too).
class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent);
  int answer() const { return answer_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void cancel();
  // Enter in `edit` does nothing (no default button).
  void swallow_enter(QWidget* edit);
  // Enter in a control of `tagged` (not a button) moves the focus to the
  // control of the next higher tag that can take it.
  void enter_moves_focus(std::vector<std::pair<QWidget*, int>> tagged);

 private:
  int answer_ = 0;
  std::vector<std::pair<QWidget*, int>> tagged_;
  std::vector<QWidget*> swallowed_;
};

// "SXF読み込み設定".
class ReadSettingsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  ReadSettingsDialog(ReadSettingsModel& model, QWidget* parent = nullptr);

 private:
  void update_enabled();
  void choose_folder();
  void confirm();
  void take_controls();

  ReadSettingsModel& m_;
  QCheckBox *adjust_, *add_, *raster_copy_, *disp_log_;
  QLabel* label1_;
  QComboBox* substitution_;
  QLineEdit* copy_dir_;
  QPushButton* select_folder_;
  QGroupBox* same_name_;
  QRadioButton *copy_always_, *copy_if_not_exist_, *copy_prompt_, *contours_, *bezier_;
  bool dir_edited_ = false;
};

// "SXF書き出し設定".
class WriteSettingsDialog : public SettingsDialog {
  Q_OBJECT
 public:
  WriteSettingsDialog(WriteSettingsModel& model, QWidget* parent = nullptr);

 private:
  void update_enabled();
  void confirm();

  WriteSettingsModel& m_;
  QLineEdit *author_, *organization_, *raster_layer_;
  QCheckBox *raster_copy_, *disp_log_, *force_system_, *group_zero_, *put_sets_, *errhojo_;
  QGroupBox* same_name_;
  QRadioButton *copy_always_, *copy_if_not_exist_, *copy_prompt_, *cad_lines_, *sxf_lines_, *bezier_,
      *polylines_;
  QPushButton *line_kinds_, *fonts_;
  QComboBox* system_;
};

// "線種変換条件": edits the record's line kinds on "設定".
class LineKindDialog : public SettingsDialog {
  Q_OBJECT
 public:
  LineKindDialog(sxfini::ExportSettings& record, QWidget* parent = nullptr);

 private:
  sxfini::ExportSettings& record_;
  LineKindModel model_;
  QComboBox* lists_[6];
};

// "フォント変換条件": edits the record's fonts on "設定"; the families are
// the installed ones with Japanese characters.
class FontDialog : public SettingsDialog {
  Q_OBJECT
 public:
  FontDialog(sxfini::ExportSettings& record, QWidget* parent = nullptr);

 private:
  sxfini::ExportSettings& record_;
  std::unique_ptr<FontModel> model_;
  QComboBox* lists_[sxfini::kFontCount];
};

}  // namespace sxfoptdl
