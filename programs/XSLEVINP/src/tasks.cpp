// The child tasks of the field-book input: the converter (XSLEVCNV), the
// recomputation question (XSCALC01), the section list (XSDRAW01) and the
// symbol pick (SYMBPICK). Each exchange opens the child by name, sends the
// 8-blank tag, a 0 byte and its fields one message each, receives the
// answer fields one message each and closes the channel. Every call is
// checked: a child that cannot be started, or a channel that breaks before
// the last answer, leaves the caller's values as they were and answers
// false.
#include <cstdint>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "roadcmn/context.h"
#include "xslevinp.h"
#include "y4nubexd/y4nubexd.h"

namespace xslevinp {

namespace {

const char kTag[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// An open child channel, closed with the object.
class Child {
 public:
  explicit Child(const char* name15) { open_ = TSKOPEN(&tcb_, name15, " ") == 0; }
  ~Child() {
    if (open_) TSKCLS(&tcb_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool ok() const { return open_ && ok_; }
  Child& send(const void* data, int32_t n) {
    if (ok()) ok_ = P_SEND(&tcb_, data, n) == 0;
    return *this;
  }
  Child& recv(void* data, int32_t n) {
    if (ok()) ok_ = P_RECV(&tcb_, data, n) == 0;
    return *this;
  }
  Child& head() {
    const uint8_t zero = 0;
    return send(kTag, 8).send(&zero, 1);
  }

 private:
  TCB tcb_{};
  bool open_ = false;
  bool ok_ = true;
};

void not_started(const char* program) {
  road::ERRDISP(qor::PStr(std::string(program) + "が起動できません。").raw());
}

}  // namespace

bool CONVERT_MAIN(uint8_t all_sections, double from, double to, int32_t& result) {
  Child c("A:XSLEVCNV.EXE ");
  const int32_t mode = 0;
  uint8_t answer = 0;
  c.head().send(&all_sections, 1).send(&from, 8).send(&to, 8).send(&mode, 4).recv(&answer, 1);
  if (!c.ok()) {
    not_started("XSLEVCNV");
    return false;
  }
  result = answer;
  return true;
}

bool SAIKEISAN_DISP(bool& flag) {
  Child c("A:XSCALC01.EXE ");
  const uint8_t sent = flag ? 1 : 0;
  uint8_t answer = 0;
  c.head().send(&sent, 1).recv(&answer, 1);
  if (!c.ok()) {
    not_started("XSCALC01");
    return false;
  }
  flag = (answer & 1) != 0;
  return true;
}

bool ODNDAT_LIST_HYOJI(double& added, int32_t& station, double& plus, int32_t& code) {
  Child c("A:XSDRAW01.EXE ");
  const uint8_t kind = 2;
  const float plus4 = static_cast<float>(plus);
  uint8_t icons[81];
  std::memset(icons, ' ', sizeof icons);
  qor::pstr_set(icons, list_icons(), 80);
  double a = 0;
  int32_t s = 0;
  float p = 0;
  int16_t k = 0;
  c.head().send(&kind, 1).send(&added, 8).send(&station, 4).send(&plus4, 4).send(icons, 81);
  c.recv(&a, 8).recv(&s, 4).recv(&p, 4).recv(&k, 2);
  if (!c.ok()) {
    not_started("XSDRAW01");
    return false;
  }
  added = a;
  station = s;
  plus = p;
  code = k;
  return true;
}

bool OUDAN_KIGOU_SELECT(uint8_t mode, const std::string& icons, int32_t& second, int32_t& symbol,
                        int32_t& result) {
  Child c("A:SYMBPICK.EXE ");
  uint8_t text[17];
  std::memset(text, ' ', sizeof text);
  qor::pstr_set(text, icons.substr(0, qor::safe_cut(icons, 16)), 16);
  const int16_t second16 = static_cast<int16_t>(second), symbol16 = static_cast<int16_t>(symbol);
  int16_t s2 = 0, n = 0;
  int8_t r = 0;
  c.head().send(&mode, 1).send(text, 17).send(&second16, 2).send(&symbol16, 2);
  c.recv(&s2, 2).recv(&n, 2).recv(&r, 1);
  if (!c.ok()) {
    not_started("SYMBPICK");
    return false;
  }
  second = s2;
  symbol = n;
  result = r;
  return true;
}

}  // namespace xslevinp
