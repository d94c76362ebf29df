// The texts of the SXF import's failure codes, as its log and message box
// show them.

#include <sxfimprt/run.h>
#include <sxfimprt/sxf_library.h>

#include <string>

namespace sxfimprt {

// Codes without a case, such as 17 or 40, return null, and failure_message relies on that to move
// on to its own wording. The results are string literals, so nobody frees them.
const char* failure_text(int code) {
  switch (code) {
    case 2: return "変換元ファイルが見つかりません。";
    case 3: return "変換先ディレクトリが見つかりません。";
    case 4: return "変換先ファイルに読み取り専用属性がついています。";
    case 5: return "変換先ファイル種別(sfc/p21)が不正です。";
    case 6: return "変換設定情報の読み込みに失敗しました。";
    case 7: return "SXFファイルのオープン処理に失敗しました。";
    case 8: return "変換先ファイルまたはログファイルが変換元ファイルと同じです。";
    case 9: return "ログファイルに別の種類のファイルが指定されています。";
    case 10: return "層定義テーブルの読み込みに失敗しました。";
    case 11: return "色定義テーブル(既定義)の読み込みに失敗しました。";
    case 12: return "色定義テーブル(ユーザー定義)の読み込みに失敗しました。";
    case 13: return "線種定義テーブル(既定義)の読み込みに失敗しました。";
    case 14: return "線種定義テーブル(ユーザー定義)の読み込みに失敗しました。";
    case 15: return "線幅定義テーブルの読み込みに失敗しました。";
    case 16: return "フォントテーブルの読み込みに失敗しました。";
    case 30: return "複合曲線データの読み込みに失敗しました。";
    case 31: return "複合曲線データの破棄に失敗しました。";
    case 32: return "複合曲線データの実体作成に失敗しました。";
    case 33: return "複合図形データの読み込みに失敗しました。";
    case 34: return "複合図形データの破棄に失敗しました。";
    case 35: return "複合図形データの実体作成に失敗しました。";
    case 36: return "用紙データの読み込みに失敗しました。";
    case 37: return "用紙データの破棄に失敗しました。";
    case 38: return "用紙データの実体作成に失敗しました。";
    case 50: return "ドラフトファイルのオープンに失敗しました。";
    case 51: return "ドラフトファイルのモード設定に失敗しました。";
    case 52: return "シンボル定義ファイルのオープンに失敗しました。";
    case 60: return "層情報の登録に失敗しました。";
    case 61: return "ペン情報の登録に失敗しました。";
    case 62: return "線種情報の登録に失敗しました。";
    case 63: return "線幅情報の登録に失敗しました。";
    case 64: return "フォント情報の登録に失敗しました。";
    case 65: return "ペイント色情報の登録に失敗しました。";
    case 70: return "図形要素の変換に失敗しました。";
    default: return nullptr;
  }
}

// Adds the number in brackets only where one text serves several codes: a code of -3 that matches
// neither the table nor kExitCommandLine ends in "(-3)". A code from the table is shown without
// its number.
std::string failure_message(int code) {
  // The table is asked first, so a constant given a value that has a case above would never reach
  // the tests below.
  if (const char* text = failure_text(code)) return text;
  if (code == kExitCommandLine) return "コマンドラインが不正です。";
  const std::string number = "(" + std::to_string(code) + ")";
  if (code < 0) return "SXFファイルの読み込みでSXFライブラリがエラーを返しました。" + number;
  // Both ends count, so the codes from kAlreadyLoaded to kNotLoaded have to stay one unbroken
  // range, with no unrelated code between them.
  if (code >= kAlreadyLoaded && code <= kNotLoaded) return "SXFライブラリを使用できません。" + number;
  return "変換に失敗しました。" + number;
}

}  // namespace sxfimprt
