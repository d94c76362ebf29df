// The installer's message texts.
#include "installer_core/messages.h"

namespace inst {

std::string InstallMessageText(int code, std::string_view detail, const MessageContext& ctx) {
  const std::string d(detail);
  switch (code) {
    case kDriveNotReady:
      return "ドライブの準備が出来ていません。";
    case kMediaMissing:
      return "選択された" + ctx.media + " は存在しません。";
    case kNoInstallDisk:
      return ctx.media + " にインストールディスクがありません。";
    case kBadControlFile:
      return "VelmarUP.CTLの内容に間違い有り。";
    case kWildcard:
      return "LZHかZIPのファイル名称にワイルドカードは使用できません。";
    case kBelowTarget:
      return "現在の環境 Ver " + ctx.installed + "です。\r『" + ctx.title + "』は、Ver " + ctx.target +
             "以上用のインストールディスクです。\rインストールすることは出来ません。";
    case kOlderVersion:
      return "現在の環境 Ver " + ctx.installed + "です。\rVer " + ctx.version + "は、インストールすることが出来ません。";
    case kDamaged:
      return "バージョンアップの内容が破損しています。\rerror in \"" + d + "\"";
    case kUnsupported:
      return "ZipファイルとEndapps命令には未対応です。";
    case kRegistry:
      return "レジストリが参照できません。\rerror in \"" + d + "\"";
    case kWrongEnvironment:
      return "指定されたインストールディスクは現在ご使用中の環境にはインストールできません";
    default:
      return {};
  }
}

std::string ErrorCaption() { return "エラー"; }

std::string FinishedText() { return "インストール正常に完了しました．"; }

std::string FinishedWithFailuresText() { return "インストールを終了しましたが、失敗した処理があります．"; }

std::string InstallingText(std::string_view item_name) {
  return "［" + std::string(item_name) + "］インストール中です...";
}

int ProgressPercent(int done, int total, int items) {
  if (total == 0 || items == 0) return 0;
  // Whole numbers throughout, so that a half is a half.
  const long long n = static_cast<long long>(done) * 100;
  long long q = n / total;
  const long long twice_rest = 2 * (n % total);
  if (twice_rest > total || (twice_rest == total && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

}  // namespace inst
