// The condition programs' exchange with the converter that starts them.
#include "dxfcnd/dxfcnd_task.h"

#include <string>

#include "framework/outside.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace dxfcnd {

namespace {

// Carries both directions of the exchange with the starter: the control block and then the name
// come in, the block and an optional flag go back. Both functions use this one channel, so an
// answer needs a take that succeeded before it. A message is logged only after its transfer
// worked, and the first failure ends the sequence.
TCB g_channel{};

void log_bytes(const char* program, const char* what, int32_t bytes, const std::string& more = {}) {
  std::string detail = std::string(what) + ' ' + std::to_string(bytes);
  if (!more.empty()) detail += ' ' + more;
  fw::call_log(program, detail.c_str());
}

}  // namespace

bool take_exchange(const char* program, Exchange& x) {
  if (CTSKOPN(&g_channel) != 0) return false;
  if (C_RECV(&g_channel, x.dbcb, kDbcbSize) != 0) return false;
  log_bytes(program, "recv", kDbcbSize);
  if (C_RECV(&g_channel, x.name, kNameSize) != 0) return false;
  // A length byte above 80 is held to 80, so 200 still reads only the bytes inside the name array.
  const size_t len = x.name[0] <= kNameSize - 1 ? x.name[0] : kNameSize - 1;
  int32_t padding = 0;
  // For a name of 5 characters this looks at bytes 6 to 80.
  for (size_t i = 1 + len; i < size_t(kNameSize); ++i) padding += x.name[i] != 0;
  const std::string name(reinterpret_cast<const char*>(x.name + 1), len);
  log_bytes(program, "recv", kNameSize,
            "\"" + qor::cp932_to_utf8(name) + "\" padding " + std::to_string(padding));
  return true;
}

void answer_exchange(const char* program, const Exchange& x, const uint8_t* valid) {
  if (C_SEND(&g_channel, x.dbcb, kDbcbSize) != 0) return;
  log_bytes(program, "send", kDbcbSize);
  if (!valid) return;
  if (C_SEND(&g_channel, valid, 1) != 0) return;
  log_bytes(program, "send", 1, std::to_string(int(*valid)));
}

}  // namespace dxfcnd
