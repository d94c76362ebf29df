// Prompts of the library's windows for entity names: a point named anew, a
// point by number, name or pick, an entity name shown in its list form.
// Status 5 (no value) gives no point and the status 0.
#include "console/console_internal.h"
#include "console/input_internal.h"
#include "entities/enames_internal.h"
#include "entities/mojsrv.h"
#include "conmods/cs_mods.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"

namespace appkit {

void GET_ENM_SP(CCB* ccb, int32_t line, int32_t column, int32_t* number, int32_t* status) {
  uint8_t name[256] = {};
  edbsrv::NUM_TO_ENM(*number, name);
  edbsrv::GET_ENM(ccb, line, column, name, status);
  if (*status == 5) {
    *number = 0;
    *status = 0;
  } else if (*status == 0) {
    *number = edbsrv::ENM_TO_NUM(name);
  } else {
    // Anything else shows the name of the number kept.
    uint8_t kept[256] = {};
    edbsrv::NUM_TO_ENM(*number, kept);
    DSP_ENM(ccb, line, column, kept);
  }
}

void GET_FEN_SP(CCB* ccb, int32_t line, int32_t column, int32_t mode, int32_t* number, int32_t* status) {
  uint8_t name[256] = {};
  edbsrv::NUM_TO_ENM(*number, name);
  edbsrv::GET_ENM2(ccb, line, column, mode, name, status);
  if (*status == 5) {
    if (name[0] == 0) {
      *status = -103;
      return;
    }
    edbsrv::CUT_NAME(name);
    edbsrv::REN_ENAME(name, 1);
    *number = edbsrv::ENM_TO_NUM(name);
    *status = 0;
  } else if (*status == 0) {
    edbsrv::REN_ENAME(name, 1);
    *number = edbsrv::ENM_TO_NUM(name);
  } else {
    // Anything else shows the name of the number kept.
    uint8_t kept[256] = {};
    edbsrv::NUM_TO_ENM(*number, kept);
    DSP_ENM(ccb, line, column, kept);
  }
}

void DSP_ENM(CCB* ccb, int32_t line, int32_t column, const uint8_t* name40) {
  const qor::PStr name(text_upto(name40, 40));
  qor::PStr shown = name;
  mojsrv::ENM_FORMAT(shown.raw());
  CS_O_MSG(ccb, line, column, shown.raw());
}

}  // namespace appkit
