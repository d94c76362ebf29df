// The texts of the utility's messages, questions and confirmations.
#include "formutil_core/messages.h"

namespace formu {

// Codes 12 and 19 belong to the same numbering but are questions, so their texts are in
// QuestionText. A code without a text gives an empty string, and texts that need no file name
// ignore `name`.
std::string MessageText(int code, std::string_view name) {
  const std::string x(name);
  switch (code) {
    case 1: return "ドライブの準備ができていません。";
    case 2: return "メディアが書き込み禁止になっています。";
    case 3: return "十分な空き容量がありません。";
    case 4: return x + " が見つかりません。";
    case 5: return "選択されたいずれのファイルもみつかりません。";
    case 6: return x + " の登録に失敗しました。";
    case 7: return x + " の削除に失敗しました。";
    case 8: return "フォーム名称変更に失敗しました。";
    case 9: return "ファイル名が正しくありません。";
    case 10: return "ファイル名変更に失敗しました。";
    case 11: return "指定されたファイル名はすでに旧帳票フォーム形式で登録されています。";
    case 13: return x + " のデータ変換に失敗しました。";
    case 14: return "必ず何か入力して下さい";
    case 16:
      // With a name: who holds the shared folder's lock.
      if (x.empty()) return "共有システムキャビネットの参照に失敗しました。";
      return "共有システムキャビネットの参照に失敗しました。\n" + x + " が使用中です。";
    case 17: return "共有システムキャビネットの更新に失敗しました。";
    case 18: return "このファイル名はQor提供フォームとして登録されているので使用できません。";
    case 20: return x + " が書き込めません。";
    default: return {};
  }
}

// Takes the question numbers that ResolveClashes passes to AskOtherName: 12 for a clash with an
// old-format form, 19 for one with a provided form.
std::string QuestionText(int code, std::string_view name) {
  const std::string x(name);
  if (code == 12) return x + " はすでに旧帳票フォーム形式で登録されています。ファイル名を変更して登録しますか。";
  if (code == 19) return x + " はすでにQor提供フォームとして登録されています。ファイル名を変更して登録しますか。";
  return {};
}

// These codes are numbered apart from MessageText: 5 asks about overwriting here, while message 5
// says that none of the chosen files was found.
std::string ConfirmText(int code) {
  switch (code) {
    case 0: return "HDへ登録します";
    case 1: return "メディアへ登録します";
    case 2: return "指定されたデータを削除します。";
    case 3: return "名称を変更します。";
    case 4: return "新データに変換後、HDに登録します。";
    case 5: return "すでに同じファイル名のファイルが存在します。上書きしますか。";
    default: return {};
  }
}

std::string OverwriteText(std::string_view name) {
  return std::string(name) + " は登録先にすでにファイルが存在します。上書きしますか。";
}

}  // namespace formu
