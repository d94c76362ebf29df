// The dialogs' texts at the widget edge, and their common frame.
#include <QKeyEvent>

#include "qcore/text.h"
#include "sxfoptdl/dialogs.h"

namespace sxfoptdl {

QString to_qt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }

std::string from_qt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
  f.setPixelSize(12);
  setFont(f);
}

void SettingsDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(watched, e);
}

void SettingsDialog::swallow_enter(QWidget* edit) { edit->installEventFilter(this); }

void SettingsDialog::cancel() {
  answer_ = -1;
  reject();
}

}  // namespace sxfoptdl
