// Texts at the widget edge: the installer's code page 932 and Qt's strings.
#pragma once

#include <QString>
#include <string>

#include "qcore/text.h"

namespace verqt {

inline QString u(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }
inline std::string c(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }
// A message text whose lines are separated by "\r".
inline QString box_text(const std::string& cp932) {
  QString text = u(cp932);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  return text;
}

}  // namespace verqt
