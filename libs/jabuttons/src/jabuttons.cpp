// The translator of the standard buttons. Qt asks for a standard button's
// text in the context "QPlatformTheme" with its English text, with or
// without a mnemonic ("&Yes"); the lookup ignores the "&".
#include "jabuttons/jabuttons.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace jabuttons {

namespace {

struct Text {
  const char* english;  // without "&"
  const char* japanese;
};

constexpr Text kTexts[] = {
    {"OK", "OK"},
    {"Save", "保存(&S)"},
    {"Save All", "すべて保存(&A)"},
    {"Open", "開く(&O)"},
    {"Yes", "はい(&Y)"},
    {"Yes to All", "すべてはい(&A)"},
    {"No", "いいえ(&N)"},
    {"No to All", "すべていいえ(&O)"},
    {"Abort", "中止(&A)"},
    {"Retry", "再試行(&R)"},
    {"Ignore", "無視(&I)"},
    {"Close", "閉じる"},
    {"Cancel", "キャンセル"},
    {"Discard", "破棄"},
    {"Help", "ヘルプ"},
    {"Apply", "適用(&A)"},
    {"Reset", "リセット"},
    {"Restore Defaults", "既定値に戻す"},
};

class ButtonTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source || qstrcmp(context, "QPlatformTheme") != 0) return {};
    const QString plain = QString::fromUtf8(source).remove(QLatin1Char('&'));
    for (const Text& t : kTexts)
      if (plain == QLatin1String(t.english)) return QString::fromUtf8(t.japanese);
    return {};
  }
};

}  // namespace

void install(QCoreApplication& app) {
  if (app.findChild<ButtonTranslator*>(QString(), Qt::FindDirectChildrenOnly)) return;
  QCoreApplication::installTranslator(new ButtonTranslator(&app));
}

}  // namespace jabuttons
