// Japanese texts for Qt's standard dialog buttons.
#pragma once

class QCoreApplication;

namespace jabuttons {

// Installs, once per application, a translator that gives the standard
// buttons of message boxes and button boxes their Japanese texts ("はい(&Y)",
// "いいえ(&N)", "キャンセル", ...). Texts a program sets itself stay.
void install(QCoreApplication& app);

}  // namespace jabuttons
