/*
 * Goes through the names in order and stops at the first misfit, so several long names log one
 * block.
 */
#include "core/exports_std_frame.h"

#include "core/logfile.h"

namespace cnvrtr {

int32_t names_fit(std::initializer_list<const ExportName*> names) {
  for (const ExportName* n : names) {
    if (n->fits) continue;
    const qor::PStr msg("ファイル名が長すぎます。");
    LOGOUT(ERROR_FILE_NOT_FOUND, msg.raw());
    return ERROR_FILE_NOT_FOUND;
  }
  return RTN_OK;
}

}  // namespace cnvrtr
