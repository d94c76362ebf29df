// Texts at the widget edge: the core's code page 932 and Qt's strings.
#pragma once

#include <QString>
#include <string>

#include "qcore/text.h"

namespace formqt {

inline QString u(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }
inline std::string c(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

}  // namespace formqt
