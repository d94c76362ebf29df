// The console's numbered messages (ERROR_DISP): the numbers the command
// programs show, each with its text.
#include <string>

#include "y4conlib/console.h"

namespace qor::con {

std::string error_text(int number) {
  switch (number) {
    case 0: return {};
    case 100: return "図形が見つかりません";
    case 132: return "対象となる図形がありません";
    case 141: return "シンボル番号が登録されていません";
    case 142: return "特殊線番号が登録されていません";
    case 154: return "これ以上選択できません";
    case 202: return "この層は削除できません";
    case 231: return "層が定義されていません";
    case 301: return "間隔の定義された線ではありません";
    case 302: return "既に選択されています";
    default: return "入力エラー " + std::to_string(number);
  }
}

}  // namespace qor::con
