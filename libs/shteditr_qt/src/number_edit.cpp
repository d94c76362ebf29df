// The number field over the numeric edit model.
#include "shteditr_qt/number_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolButton>

#include "shteditr_qt/dialogs.h"

namespace shtedqt {

namespace {

// Runs a right-aligned numeric line edit on top of a model that holds the text, the selection and
// the limits. The handlers copy the widget into the model with pull(), let the model decide, and
// show the outcome with push(). Printable keys are put to the model before they are inserted.
// Losing the focus leads to commit(), which either emits left() or records a refusal that brings
// the focus back. busy_ is set while the model may have a message box open, so focus events caused
// by the box do not start a second commit.
constexpr int kButtonWidth = 16;

// The field's reactions: the beep and the range message, captioned
// "入力エラー".
class FieldUi : public shted::UiPort {
 public:
  explicit FieldUi(QWidget* owner) : owner_(owner) {}
  void beep() override { QApplication::beep(); }
  // The kind and the button set are not used. The box offers OK alone and blocks until it is
  // closed, so kOk is the one possible answer.
  shted::Answer message_box(const std::string& text, shted::BoxKind, shted::Buttons) override {
    QMessageBox::critical(owner_, QStringLiteral("入力エラー"), to_qt(text));
    return shted::Answer::kOk;
  }

 private:
  QWidget* owner_;
};

QToolButton* spin_button(QWidget* parent, Qt::ArrowType arrow) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  // Without focus on the button, a click on it leaves the focus in the field and does not trigger
  // a commit.
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRepeat(true);
  b->setAutoRepeatDelay(shted::SpinRepeat::kFirstMs);
  b->setAutoRepeatInterval(shted::SpinRepeat::kNextMs);
  return b;
}

}  // namespace

NumberEdit::NumberEdit(std::unique_ptr<shted::NumericEdit> model, bool spin)
    : model_(std::move(model)), ui_(std::make_unique<FieldUi>(this)) {
  setAlignment(Qt::AlignRight);
  setAcceptDrops(false);
  setMaxLength(255);
  if (spin) {
    up_ = spin_button(this, Qt::UpArrow);
    down_ = spin_button(this, Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { this->spin(true); });
    connect(down_, &QToolButton::clicked, this, [this] { this->spin(false); });
    setTextMargins(0, 0, kButtonWidth + 2, 0);
  }
  // textEdited is not emitted by setText(), so push() does not loop back into changed().
  connect(this, &QLineEdit::textEdited, this, &NumberEdit::changed);
  push();
}

NumberEdit::~NumberEdit() = default;

NumberEdit* NumberEdit::integer(const char* name, int32_t min, int32_t max, shted::TRangeCheckMode mode,
                                bool spin) {
  auto m = std::make_unique<shted::TIntegerEdit>();
  m->MinNumber = min;
  m->MaxNumber = max;
  m->RangeCheckMode = mode;
  auto* e = new NumberEdit(std::move(m), spin);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

NumberEdit* NumberEdit::real(const char* name, double min, double max, int32_t decimals, double step,
                             shted::TRangeCheckMode mode, bool spin) {
  auto m = std::make_unique<shted::TRealEdit>();
  m->MinNumber = min;
  m->MaxNumber = max;
  m->RealPart = decimals;
  m->Increment = step;
  m->RangeCheckMode = mode;
  m->SetNumber(0);
  auto* e = new NumberEdit(std::move(m), spin);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

// Reads the model and not the widget, so typed text counts once pull() has run. A model that is
// not a real one is taken to be an integer one.
double NumberEdit::value() const {
  if (auto* r = dynamic_cast<const shted::TRealEdit*>(model_.get())) return r->Number();
  return static_cast<const shted::TIntegerEdit&>(*model_).Number();
}

// An integer model gets the value cut toward zero, so 3.9 becomes 3. With the focus in the field
// the whole text is selected, and the next typed digit replaces it.
void NumberEdit::setValue(double v) {
  if (auto* r = dynamic_cast<shted::TRealEdit*>(model_.get())) r->SetNumber(v);
  else static_cast<shted::TIntegerEdit&>(*model_).SetNumber(static_cast<int32_t>(v));
  model_->edit.sel_start = 0;
  model_->edit.sel_length = hasFocus() ? int32_t(model_->edit.text.size()) : 0;
  push();
}

// Changes the limits alone. The number already shown is not checked against them here.
void NumberEdit::setRange(double min, double max) {
  if (auto* r = dynamic_cast<shted::TRealEdit*>(model_.get())) {
    r->MinNumber = min;
    r->MaxNumber = max;
  } else {
    auto& i = static_cast<shted::TIntegerEdit&>(*model_);
    i.MinNumber = static_cast<int32_t>(min);
    i.MaxNumber = static_cast<int32_t>(max);
  }
}

// Latin-1 gives one byte per character, so the widget's positions can be used as offsets into the
// model's text.
void NumberEdit::pull() {
  model_->edit.text = text().toLatin1().toStdString();
  if (hasSelectedText()) {
    model_->edit.sel_start = selectionStart();
    model_->edit.sel_length = int32_t(selectedText().size());
  } else {
    model_->edit.sel_start = cursorPosition();
    model_->edit.sel_length = 0;
  }
}

void NumberEdit::push() {
  const shted::EditText& t = model_->edit;
  QString s = QString::fromLatin1(t.text.data(), qsizetype(t.text.size()));
  // An equal text is not set again, because setText() clears the undo history and moves the
  // cursor.
  if (s != text()) setText(s);
  if (t.sel_length > 0) setSelection(t.sel_start, t.sel_length);
  else setCursorPosition(t.sel_start);
}

void NumberEdit::changed() {
  if (busy_) return;
  pull();
  if (model_->Change()) push();
}

void NumberEdit::spin(bool up) {
  pull();
  if (!model_->Spin(*ui_, up)) return;
  push();
  emit stepped(up);
}

// push() follows both outcomes, since a refusing model may have put another text back: 150 in a
// field limited to 0 to 100 returns to the value held on entry.
bool NumberEdit::commit() {
  pull();
  busy_ = true;
  bool ok = model_->Exit(*ui_);
  busy_ = false;
  push();
  refused_ = !ok;
  if (ok) emit left();
  return ok;
}

// Reading the refusal clears it, so one refusal is reported once.
bool NumberEdit::takeRefusal() {
  bool r = refused_;
  refused_ = false;
  return r;
}

void NumberEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (busy_) return;
  pull();
  model_->Enter();
  push();
}

void NumberEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // The window losing the activation (a message box, the dialog closing)
  // is no leaving of the field.
  if (busy_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  // busy_ is already false here, so the regained focus runs focusInEvent() in full and the model's
  // Enter() is called again.
  if (!commit()) setFocus(Qt::OtherFocusReason);
}

void NumberEdit::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && up_) {
    spin(key == Qt::Key_Up);
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Moving the focus is what commits the field, through focusOutEvent(). The key ends here even
    // without a next_, so it does not reach the dialog's default button.
    if (next_) next_->setFocus(Qt::TabFocusReason);
    return;
  }
  if (e->modifiers() & Qt::ControlModifier) {
    if (key == Qt::Key_X || key == Qt::Key_C || key == Qt::Key_V) {
      model_->KeyDown(static_cast<uint16_t>('A' + (key - Qt::Key_A)), 4);
      QLineEdit::keyPressEvent(e);
      // The control character that follows the clipboard key is dropped
      // silently.
      pull();
      // The control code is the letter's place in the alphabet: C gives 3, V gives 22 and X gives
      // 24.
      uint8_t ch = static_cast<uint8_t>(1 + (key - Qt::Key_A));
      model_->KeyPress(*ui_, ch);
      return;
    }
    QLineEdit::keyPressEvent(e);
    return;
  }
  const QString t = e->text();
  if (t.size() != 1 || (t[0].unicode() < 0x20 && t[0].unicode() != 0x08) || t[0].unicode() == 0x7F) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The model takes single bytes, so a character from 0x7F up, such as a full-width digit, is put
  // to it as '?'.
  uint8_t ch = t[0].unicode() < 0x7F ? static_cast<uint8_t>(t[0].unicode()) : uint8_t('?');
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  pull();
  if (!model_->KeyPress(*ui_, ch)) {
    push();
    return;
  }
  // The model may have changed the text or the selection while judging the key, so the widget is
  // brought level before the character goes in.
  push();
  if (ch == 0x08) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  insert(QString(QChar(ch)));
  changed();
}

void NumberEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  if (!up_) return;
  // The down button takes the odd pixel: a height of 25 leaves 23, split into 11 above and 12
  // below.
  const int h = height() - 2;
  up_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, h / 2);
  down_->setGeometry(width() - kButtonWidth - 1, 1 + h / 2, kButtonWidth, h - h / 2);
}

}  // namespace shtedqt
