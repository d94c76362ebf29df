// XSLEVCNV: the levelling field-book converter task. It receives
// CONVERT_TASK_ARGS field by field (an 8-byte requester tag, a spare byte,
// the all-sections flag, the from and to added distances, a 32-bit run
// mode), computes the field book of the selected sections and converts
// them: run mode 0 into the road database, run mode 1 into the work files
// "GR_OUDAN.WF1" and "GR_OUDAN.WF2". It answers one byte: the status of
// ending work on the field-book tables, or 1 when the drawing could not be
// opened or a section could not be written.
#include <cstdint>
#include <cstring>
#include <string>

#include "convert.h"
#include "framework/framework.h"
#include "qcore/usage.h"
#include "roadcmn/cancel.h"
#include "qcore/text.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/symbols.h"
#include "xsfbook/calc.h"
#include "y4dbcal/y4dbcal.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace {

TCB g_channel{};

struct QOR_PACKED CONVERT_TASK_ARGS {
  char requester_tag[8];
  uint8_t spare_flag;
  uint8_t all_sections;
  double from_distance;
  double to_distance;
  int32_t run_mode;
};
QOR_RECORD(CONVERT_TASK_ARGS, 30);

bool receive(CONVERT_TASK_ARGS& a) {
  return C_RECV(&g_channel, a.requester_tag, 8) == 0 && C_RECV(&g_channel, &a.spare_flag, 1) == 0 &&
         C_RECV(&g_channel, &a.all_sections, 1) == 0 && C_RECV(&g_channel, &a.from_distance, 8) == 0 &&
         C_RECV(&g_channel, &a.to_distance, 8) == 0 && C_RECV(&g_channel, &a.run_mode, 4) == 0;
}

}  // namespace

extern "C" void MAIN() {
  if (CTSKOPN(&g_channel) != 0) return;
  CONVERT_TASK_ARGS args{};
  if (!receive(args)) return;
  xslevcnv::Run& run = xslevcnv::run();
  run.mode = args.run_mode;
  // The requester's tag is the client name the road-database links pass.
  std::memcpy(road::APURDCMN.link_tag, args.requester_tag, 8);
  const bool drawing = DB_OPEN(DBCB, "****************") == 0;
  road::DZUMEN_OPEN();
  road::JOS_LINK();
  int32_t status = 0;
  road::JOS_START(status);
  run.symbols = false;
  if (run.mode == 0) {
    const int32_t parts = road::EPARTS_CHECK();
    if (parts == 0 || parts == 3) {
      road::OUDAN_KIGOU_FILE_INIT();
      run.symbols = true;
    }
  }
  int32_t count = 0, calc_status = 0;
  xsfbook::OUDAN_DATA_CALC(run.mode, args.all_sections != 0, args.from_distance, args.to_distance, count,
                           calc_status);
  {
    uint8_t k1[768] = {};
    road::RCL_GRJKN(1, k1);
    const int n = k1[9] > 3 ? 3 : k1[9];
    std::memset(run.marker, ' ', 3);
    std::memcpy(run.marker, k1 + 10, size_t(n));
  }
  if (run.mode == 0) {
    road::KIGOU_DB_INIT();
    road::DSP_OPEN(22, 2);
    road::OCTCDISP(2, 0, 0, qor::PStr("追加距離(          )ｍ").raw());
    CON_ATTR(&road::program_ccb(), 1);
    std::string busy = "横断データを作成中";
    busy.resize(22, ' ');
    road::OCTCDISP(0, 1, 0, qor::PStr(busy).raw());
    CON_ATTR(&road::program_ccb(), 0);
    int32_t st = 0;
    road::KIGO_OPN(1, st);  // the F set of the field book
  }
  road::ODNWF_OPEN();
  const bool written = xslevcnv::FX_ODATA_CVT_MAIN(run.mode, args.all_sections != 0, args.from_distance,
                                                   args.to_distance, count);
  road::ODNWF_CLOSE();
  if (run.mode == 0) {
    road::KIGO_CLS();
    road::DSP_CLOSE();
    road::KIGOU_DB_DONE();
    road::OUDAN_KIGOU_FILE_DONE();
  }
  int32_t end = 0;
  road::JOS_END(end);
  road::JOS_UNLINK();
  road::DZUMEN_DONE();
  if (drawing) DB_CLOSE(DBCB);
  const uint8_t answer = (!drawing || !written) ? 1 : uint8_t(end);
  C_SEND(&g_channel, &answer, 1);
}

extern "C" void CANCELAF() { road::CANCELAR(); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSLEVCNV",
                                      "the levelling field-book converter: the field book into "
                                      "cross-section ground data.",
                                      "Reads: the field book, the symbol code file and the drawing "
                                      "conditions. Writes: elements and attributes into the drawing.")))
    return 0;
  return TASKHEAD();
}
