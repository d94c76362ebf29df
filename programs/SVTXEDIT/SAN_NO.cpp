// Triangle labels: a number in decimal, or a letter of an alphabet with a
// prime or double prime for the second and third round of the alphabet.
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"

namespace {

// Style 3: the iroha order in half-width katakana; 0xFE and 0xFF stand for
// the two letters without a half-width form.
const std::string kKana = "ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑｳ\xFE" "ﾉｵｸﾔﾏｹﾌｺｴﾃｱｻｷﾕﾒﾐｼ\xFF" "ﾋﾓｾｽﾝ";
// Style 4: the iroha order in hiragana, two bytes a letter.
const std::string kHira = "いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせすん";
const std::string kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

static_assert(sizeof("ｲ") == 2, "sources are compiled to code page 932");

// The alphabets are constants of the module: nothing to prepare.
extern "C" void STT_SANNO_PUT() {}

extern "C" void SET_SAN_NO(int32_t number, int32_t style, uint8_t* label80) {
  std::string out;
  if (style == 1) {
    out = std::to_string(number);
  } else if ((style == 2 || style == 3 || style == 4) && number >= 1) {
    const int32_t len = style == 2 ? 26 : 48;
    const int32_t rest = number % len;
    const int32_t p = rest == 0 ? len : rest;
    const int32_t q = (rest == 0 ? number / len - 1 : number / len) % 3;
    if (style == 4) {
      out = kHira.substr(static_cast<size_t>(p - 1) * 2, 2);
      if (q == 1) out += "′";
      if (q == 2) out += "″";
    } else {
      out = (style == 2 ? kLatin : kKana).substr(static_cast<size_t>(p - 1), 1);
      if (q == 1) out += '\'';
      if (q == 2) out += '"';
    }
  }
  qor::pstr_set(label80, out, 80);
}
