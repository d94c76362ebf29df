// The dialogs' texts at the widget edge, and their common frame.
#include <QKeyEvent>
#include <QPushButton>

#include "qcore/text.h"
#include "sxfoptdl/dialogs.h"

namespace sxfoptdl {

// The codec works between code page 932 and UTF-8, so both directions pass through UTF-8 on the
// way to and from QString.
QString to_qt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }

std::string from_qt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  // A size in pixels does not follow the screen's resolution as one in points would.
  f.setPixelSize(12);
  setFont(f);
}

void SettingsDialog::keyPressEvent(QKeyEvent* e) {
  // QDialog would answer Escape with reject() alone, leaving answer_ at 0 as for the close box.
  if (e->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Handles Enter for the controls registered below and passes on any other event. Returning true
// keeps the key from the control and from the dialog, whose default button would otherwise be
// pressed.
bool SettingsDialog::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, e);
  bool handled = false;
  for (const auto& [w, tag] : tagged_) {
    if (w != watched) continue;
    // The dialog's default button takes Enter itself.
    if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault()) return QDialog::eventFilter(watched, e);
    // The next tag whose control can take the focus (enabled, shown).
    QWidget* next = nullptr;
    // Holds the lowest suitable tag found so far and counts only once `next` is set; of equal tags
    // the first listed wins.
    int next_tag = 0;
    for (const auto& [other, other_tag] : tagged_)
      if (other_tag > tag && other->isEnabled() && other->isVisible() && other->focusPolicy() != Qt::NoFocus &&
          (!next || other_tag < next_tag))
        next = other, next_tag = other_tag;
    if (next) next->setFocus(Qt::TabFocusReason);
    // Enter is used up even when no control with a higher tag can take the focus.
    handled = true;
  }
  for (QWidget* w : swallowed_) handled = handled || w == watched;
  return handled || QDialog::eventFilter(watched, e);
}

void SettingsDialog::swallow_enter(QWidget* edit) {
  // A widget may also be in tagged_: installing the same filter again replaces the earlier one, so
  // the key is still handled once.
  swallowed_.push_back(edit);
  edit->installEventFilter(this);
}

void SettingsDialog::enter_moves_focus(std::vector<std::pair<QWidget*, int>> tagged) {
  // Replaces any earlier list, so a dialog passes all its controls in one call.
  tagged_ = std::move(tagged);
  for (const auto& [w, tag] : tagged_) w->installEventFilter(this);
}

void SettingsDialog::cancel() {
  // Set apart from the dialog's result, since reject() alone does not tell "取り消し" from the close
  // box.
  answer_ = -1;
  reject();
}

}  // namespace sxfoptdl
