// DXFICND: the DXF input-condition program. The converter starts it as a
// task and sends the drawing's control block (284 bytes) and the DXF file
// name (81 bytes, length-prefixed). The user sets the font that the DXF
// texts take; on confirmation "DXFIN.XXX" is written afresh in the
// condition folder. The answer is the control block as it came.
#include <cstdint>
#include <vector>

#include "cnvrtr/dxfcond_put.h"
#include "dxfcnd/dxfcnd_task.h"
#include "qcore/usage.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DXFICND",
                                      "the DXF input-condition program the converter starts: the font that "
                                      "DXF texts take.",
                                      "Reads and writes: the DXF input conditions of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("DXFICND")) return 2;
  constexpr const char* kProgram = "DXFICND";
  dxfcnd::Exchange x;
  if (!dxfcnd::take_exchange(kProgram, x)) return 1;

  std::vector<dxfcnd::Field> fields{{"フォント", 0, 999, 0, 3}};
  if (dxfcnd::edit_fields("ＤＸＦ入力条件", fields)) {
    cnvrtr::DxfInJoken rec{};
    rec.Font = int16_t(fields[0].value);
    cnvrtr::PUTDXFINCONVJOKEN(&rec);
  }
  dxfcnd::answer_exchange(kProgram, x, nullptr);
  return 0;
}
