// The date and entity-name inputs.
#include <algorithm>
#include <cstdio>
#include <string>

#include "internal.h"
#include "qcore/text.h"
#include "y4zvqsub/y4zvqsub.h"

// Two input fields read from the console, take the ending key from CON_RTN and change the caller's
// value only when the entry is accepted. The date field repeats until a calendar date or another
// ending key arrives, while the name field reads once and brings the text into the fixed name
// layout.
extern "C" void INPUT_DAY_SP(CCB* ccb, int32_t line, int32_t column, int32_t* date,
                             int32_t* key) {
  for (;;) {
    // A stored value that is no date is offered as 0, and a refused entry is dropped in the next
    // round.
    int32_t typed = y4zvqsub::date_valid(*date) ? *date : 0;
    CON_LOCATE(ccb, line, column);
    GET_INT(ccb, &typed, 8);
    *key = CON_RTN(ccb);
    // Key 18 has its entry checked just as key 0 does, and the caller still sees 18 in *key.
    if (*key != 0 && *key != 18) return;
    if (y4zvqsub::date_valid(typed)) {
      *date = typed;
      uint8_t text[81];
      DATE_MAKE(typed, text);
      CON_LOCATE(ccb, line, column);
      DSP_STRING(ccb, text[0], text + 1);
      return;
    }
    BUZZER(ccb);
  }
}

extern "C" void CS_I_ENM(uint8_t* /*edb*/, CCB* ccb, int32_t line, int32_t column,
                         int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, uint8_t* name80,
                         int32_t* key) {
  // One byte more than the field's 16 characters, zeroed beforehand.
  char typed[17] = {};
  int32_t length = 16;
  CON_LOCATE(ccb, line, column);
  GET_STRING(ccb, &length, typed);
  *key = CON_RTN(ccb);
  if (*key != 0) return;
  std::string text(typed, size_t(std::clamp(length, 0, 16)));
  text = std::string(qor::trim_right(text));
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  std::string name;
  if (!text.empty()) {
    // Without a "#" the whole text is the number part, so "7" becomes " 00007#".
    const size_t hash = text.find('#');
    const std::string number_part = text.substr(0, hash);
    int64_t number = 0;
    // Characters other than digits are skipped, and the limit stops the number at eight digits.
    // The remainder below then keeps the last five: "123456" gives 23456.
    for (char ch : number_part)
      if (ch >= '0' && ch <= '9' && number < 10000000) number = number * 10 + (ch - '0');
    char digits[32];
    std::snprintf(digits, sizeof digits, " %05lld#", static_cast<long long>(number % 100000));
    name = digits;
    if (hash != std::string::npos) name += text.substr(hash + 1);
  }
  // An empty entry ended with key 0 stores 40 blanks, not an empty text.
  qor::pstr_set(name80, y4zvqsub::fitted(name, 40), 80);
}
