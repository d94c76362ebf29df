// Pictures of widgets for looking at: QWidget::grab() saved as a PNG file
// in the test's output folder (QOR_TEST_OUTPUT, set by qor_qt_test:
// build/test-output/<test>/<name>.png).
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace qortest {

// The path written, or an empty text when the picture could not be saved.
inline QString save_grab(QWidget* widget, const QString& name) {
  const char* out = std::getenv("QOR_TEST_OUTPUT");
  const QString dir = out && *out ? QString::fromLocal8Bit(out) : QDir::tempPath() + "/qor-test-output";
  if (!QDir().mkpath(dir)) return {};
  const QString file = dir + "/" + name + ".png";
  return widget->grab().save(file, "PNG") ? file : QString();
}

}  // namespace qortest
