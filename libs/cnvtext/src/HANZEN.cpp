// Half-width to full-width conversion through the table of full-width forms
// of every single byte.
#include <array>
#include <cstring>
#include <string>

#include "cnvtext/cnvtext.h"
#include "text_internal.h"

namespace {

using Table = std::array<char[2], 256>;

// Eight rows of 32 full-width characters (code page 932 literals).
const char* const kRows[8] = {
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　",
    "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？",
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿",
    "‘ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～　",
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　",
    "　。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ",
    "タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜",
    "　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　ヰヱ",
};

const Table& table() {
  static const Table t = [] {
    Table r{};
    for (int row = 0; row < 8; ++row)
      for (int k = 0; k < 32; ++k) std::memcpy(r[row * 32 + k], kRows[row] + 2 * k, 2);
    return r;
  }();
  return t;
}

}  // namespace

extern "C" {

void HANZEN() { (void)table(); }

void HANZEN_CHANGE(const uint8_t* src, uint8_t* dst) {
  if (!dst) return;
  const std::string s = src ? cnvtext::arg(src, 255) : std::string();
  const Table& t = table();
  std::string out;
  if (s.size() == 1) {
    out.append(t[static_cast<uint8_t>(s[0])], 2);
  } else {
    for (size_t i = 0; i < s.size(); ++i) {
      const auto b = static_cast<uint8_t>(s[i]);
      if (qor::is_lead(b, cnvtext::kSetA) && i + 1 < s.size()) {
        out.append(s, i, 2);
        ++i;
      } else if (qor::is_lead(b, cnvtext::kSetA)) {
        out.push_back(s[i]);  // a lone lead byte at the end stays as it is
      } else {
        out.append(t[b], 2);
      }
    }
  }
  cnvtext::put(dst, out, 255);
}

}  // extern "C"
