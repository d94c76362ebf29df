// A dialog's number field: a right-aligned line edit, with a pair of
// repeating spin buttons, over the core's numeric edit model
// (shteditr_core/numedit.h). The model filters each typed character,
// corrects the text after a change, checks the range when the focus
// leaves (refusing it: beep and "入力範囲(...)外です", the entry value
// back, the focus kept) and steps the value; the widget only carries the
// text and selection both ways.
#pragma once

#include <QLineEdit>
#include <memory>

#include "shteditr_core/numedit.h"

class QToolButton;

namespace shtedqt {

class NumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  // An integer field.
  static NumberEdit* integer(const char* name, int32_t min, int32_t max, shted::TRangeCheckMode mode,
                             bool spin = true);
  // A real field with `decimals` places, stepping by `step`.
  static NumberEdit* real(const char* name, double min, double max, int32_t decimals, double step,
                          shted::TRangeCheckMode mode, bool spin = true);
  ~NumberEdit() override;

  double value() const;  // the number of the text shown
  void setValue(double v);
  void setRange(double min, double max);
  shted::NumericEdit& model() { return *model_; }

  // Enter moves the focus to `next` (none: Enter does nothing).
  void setEnterNext(QWidget* next) { next_ = next; }
  // Leaves the field as a focus change would: false when the value was
  // refused (the entry value is back).
  bool commit();
  // True once after a refused exit whose focus change was taken back.
  bool takeRefusal();

 signals:
  void stepped(bool up);  // after a spin step
  void left();            // after an accepted exit

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  NumberEdit(std::unique_ptr<shted::NumericEdit> model, bool spin);
  void pull();
  void push();
  void changed();
  void spin(bool up);

  std::unique_ptr<shted::NumericEdit> model_;
  std::unique_ptr<shted::UiPort> ui_;
  QToolButton *up_ = nullptr, *down_ = nullptr;
  QWidget* next_ = nullptr;
  bool busy_ = false, refused_ = false;
};

}  // namespace shtedqt
