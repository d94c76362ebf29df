// DXFOCND: the DXF output-condition program. The converter starts it as a
// task and sends the drawing's control block (284 bytes) and the DXF file
// name (81 bytes, length-prefixed). The user sets, one field each, the DXF
// version, the layer names, the two text placements, the font and the big
// font; on confirmation "DXFOUT.XXX" is written in the condition folder
// from them. The answer is the control block as it came and the valid flag
// (1 confirmed, 0 cancelled).
#include <cstdint>
#include <vector>

#include "cnvrtr/dxfcond_put.h"
#include "dxfcnd/dxfcnd_task.h"
#include "qcore/usage.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DXFOCND",
                                      "the DXF output-condition program the converter starts: DXF version, "
                                      "layer names and options.",
                                      "Reads and writes: the DXF output conditions of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("DXFOCND")) return 2;
  constexpr const char* kProgram = "DXFOCND";
  dxfcnd::Exchange x;
  if (!dxfcnd::take_exchange(kProgram, x)) return 1;

  std::vector<dxfcnd::Field> fields{
      {"バージョン", 12, 14, 12, 2},
      {"画層名(1:図面名)", 0, 1, 1, 1},
      {"文字配置", 0, 5, 0, 1},
      {"均等割配置", 0, 5, 5, 1},
      {"フォント", 0, 5, 0, 1},
      {"ビッグフォント", 0, 1, 0, 1},
  };
  const bool confirmed = dxfcnd::edit_fields("ＤＸＦ出力条件", fields);
  if (confirmed) {
    cnvrtr::dxfout::Param p{};
    p.Version = int16_t(fields[0].value);
    p.LayKind = int16_t(fields[1].value);
    p.Haiti = uint8_t(fields[2].value);
    p.Kinto = uint8_t(fields[3].value);
    p.Font = int16_t(fields[4].value);
    p.BFont = int16_t(fields[5].value);
    cnvrtr::PUTDXFOUTCONVJOKEN(&p);
  }
  const uint8_t valid = confirmed ? 1 : 0;
  dxfcnd::answer_exchange(kProgram, x, &valid);
  return 0;
}
