// Texts at the widget edge: the core's code page 932 bytes and Qt's texts.
#pragma once

#include <QString>
#include <string>

#include "qcore/text.h"

namespace sxfbatch {

inline QString to_qt(const std::string& cp932) { return QString::fromStdString(qor::cp932_to_utf8(cp932)); }
inline std::string from_qt(const QString& text) { return qor::utf8_to_cp932(text.toStdString()); }

}  // namespace sxfbatch
