// The call-out to the DXF condition programs DXFOCND and DXFICND: the
// program is started as a task and handed the drawing's control block and
// the DXF file name; it answers the control block and, for the output
// conditions, the valid flag of the layer names.
#include <cstring>
#include <string_view>

#include "dxf/dxfjkn.h"
#include "dxf/dxfout_cond.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

constexpr int32_t kDbcbSize = 284;
constexpr size_t kNameSize = 81;   // length byte and up to 80 characters
constexpr const char* kNoMode = "               ";  // 15 blanks

}  // namespace

void DXFCNVJKNSETCALL(uint8_t* dbcb, int32_t CnvMode, const uint8_t* DxfNam, int32_t*) {
  // The name as the program reads it: cut to 80 characters without
  // splitting a double-byte one, zero bytes after its text.
  uint8_t name[kNameSize] = {};
  if (DxfNam) qor::pstr_set(name, qor::pstr_view(DxfNam), kNameSize - 1);

  const qor::Name15 program = qor::Name15::of(CnvMode == 0 ? "DXFOCND.EXE" : "DXFICND.EXE");
  TCB task{};
  if (TSKOPEN(&task, program.c, kNoMode) != 0) return;

  // The caller's block is replaced only by a whole answer; a program that
  // ends early leaves it (and the valid flag) as they were.
  uint8_t answer[kDbcbSize];
  if (P_SEND(&task, dbcb, kDbcbSize) == 0 && P_SEND(&task, name, int32_t(kNameSize)) == 0 &&
      P_RECV(&task, answer, kDbcbSize) == 0) {
    std::memcpy(dbcb, answer, kDbcbSize);
    uint8_t valid = 0;
    if (CnvMode == 0 && P_RECV(&task, &valid, 1) == 0) dxfout::SETVALIDFLG(valid != 0);
  }
  TSKCLS(&task);
}

}  // namespace cnvrtr
