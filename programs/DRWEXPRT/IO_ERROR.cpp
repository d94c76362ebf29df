// The first I/O error of a run of record-file calls, and its message.
#include <cstdio>

#include "consub.h"
#include "qcore/text.h"
#include "write.h"

namespace {

int32_t g_error = 0;

}  // namespace

extern "C" {

void IO_ERR_RESET(void) { g_error = 0; }

void IO_ERR_SET(int32_t status) {
  if (status != 0 && status != 65535 && g_error == 0) g_error = status;
}

bool IO_ERR_GET_BLN(void) { return g_error == 0; }

int32_t IO_ERR_GET(void) { return g_error; }

void IO_ERROR_MSG(void) {
  if (g_error == 0) return;
  char text[80];
  std::snprintf(text, sizeof text, "ｴﾗｰ%-5d: メディアが壊れています", static_cast<int>(g_error));
  const qor::PStr message(text);
  drwexprt::DISP_ERROR(message.raw());
}

}  // extern "C"
