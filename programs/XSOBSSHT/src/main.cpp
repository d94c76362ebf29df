// XSOBSSHT: the observation field-book sheet task (indirect levelling). It
// receives SHEET_TASK_ARGS field by field, prints one sheet per section of
// the added-distance range (or of the sort list "XSSORTWK.FIL"), the rows
// computed again and written back, with an optional sketch drawn by
// XSSHTDRW from the ground lines XSLEVCNV writes in run mode 1, and answers
// one byte: the status of ending work on the field-book tables.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "roadcmn/cancel.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/symbols.h"
#include "sheet.h"
#include "xsfbook/calc.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4sheeto/y4sheeto.h"

namespace {

// The channel to the requester. MAIN opens it, receive() reads the arguments from it and the
// closing answer byte goes back over it.
TCB g_channel{};

// Each member travels as its own message, so padding between the members does no harm. The sizes
// must still match the lengths used in receive().
struct SheetArgs {
  char requester_tag[8];
  uint8_t spare_flag;
  uint8_t settings[xsobssht::kSettingsBytes];
  uint8_t close_option;
  int32_t copy_count;
  double from_distance, to_distance;
  uint8_t sheet_form[9];
  uint8_t sheet_target[81];
  uint8_t output_kind;
  uint8_t symbol_remarks;
};

// The order and the lengths are the protocol with the requester, 979 bytes in all. The chain stops
// at the first failed receive, and the members after it keep their zeros.
bool receive(SheetArgs& a) {
  return C_RECV(&g_channel, a.requester_tag, 8) == 0 && C_RECV(&g_channel, &a.spare_flag, 1) == 0 &&
         C_RECV(&g_channel, a.settings, xsobssht::kSettingsBytes) == 0 &&
         C_RECV(&g_channel, &a.close_option, 1) == 0 && C_RECV(&g_channel, &a.copy_count, 4) == 0 &&
         C_RECV(&g_channel, &a.from_distance, 8) == 0 && C_RECV(&g_channel, &a.to_distance, 8) == 0 &&
         C_RECV(&g_channel, a.sheet_form, 9) == 0 && C_RECV(&g_channel, a.sheet_target, 81) == 0 &&
         C_RECV(&g_channel, &a.output_kind, 1) == 0 && C_RECV(&g_channel, &a.symbol_remarks, 1) == 0;
}

// Highest section number tried, both when the sections are counted and when they are printed by
// number.
constexpr int32_t kLastSection = 500;
constexpr size_t kMaxSorted = 1000;

// The station sort list: read whole, the file deleted when it held entries.
std::vector<double> SOKTEN_SORT_INIT() {
  std::vector<double> list;
  const qor::PStr name("XSSORTWK.FIL");
  RECFILE f{};
  // Without the file the list stays empty, which makes MAIN walk the sections by number. The
  // record length of 8 is one double.
  if (RECF_RESET(&f, name.raw(), 8) != 0) return list;
  double d = 0;
  while (list.size() < kMaxSorted && RECF_READ(&f, &d) == 0) list.push_back(d);
  RECF_CLOSE(&f);
  // With the file gone, a later run that finds no new list goes by section number again.
  if (!list.empty()) FILEDEL(name.raw());
  return list;
}

void MSG_OPN2(const std::string& text) {
  const qor::PStr t(text);
  // The window width is the text length rounded up to an even number: 27 becomes 28.
  road::DSP_OPEN(int16_t((t.len + 1) / 2 * 2), 2);
  CON_ATTR(&road::program_ccb(), 1);
  road::OCTCDISP(4, 0, 0, t.raw());
  CON_ATTR(&road::program_ccb(), 0);
  road::OCTCDISP(1, 1, 0, qor::PStr("測点(                )").raw());
}

void MSG_CHG2(const std::string& text) {
  // The 5 is the width of "測点(", two double-width characters and a bracket, so the station lands
  // in the blanks that MSG_OPN2 left after it.
  road::OCTCDISP(3, 1, 5, qor::PStr(text + " ").raw());
  CON_BUF_FLASH(&road::program_ccb());
}

// The longitudinal value of `kind` at the added distance, when present.
bool longitudinal(uint8_t kind, double d, float& value) {
  // A nonzero answer from the seek means there is no such record. `value` is written only when the
  // function returns true.
  if (road::JDNWF_SEEK(kind, d)) return false;
  // The record starts with its kind byte, and the value follows it as a 4-byte float at offset 1.
  uint8_t rec[36] = {kind};
  double at = d;
  int32_t st = 0;
  road::JDNWF_READ(at, rec, st);
  if (st != 0) return false;
  value = qor::ld_f32(rec + 1);
  return true;
}

// Kind 0 supplies the ground height and kind 4 the observation elevation, each rounded with its
// own pair. A value that is missing leaves the header's own in place.
void GET_JIBAN_HYOKO(road::ODAN_HEAD& h, double d) {
  const xsfbook::Pairs& pr = xsfbook::field_book().pairs;
  float v = 0;
  if (longitudinal(0, d, v)) h.ground_height = float(xsfbook::round_with(pr.g, v));
  if (longitudinal(4, d, v)) h.obs_elevation = float(xsfbook::round_with(pr.e, v));
}

// The converter in run mode 1 for the one section at d.
int32_t KANSETU_CONVERT(uint8_t all_sections, double from, double to) {
  TCB tcb{};
  if (TSKOPEN(&tcb, "A:XSLEVCNV.EXE ", " ") != 0) return 1;
  const uint8_t zero = 0;
  const int32_t mode = 1;
  // Preset to failure, so the result is 0 only when the converter itself has sent 0.
  uint8_t answer = 1;
  // The sends follow the order in which the converter takes its arguments, and the receive waits
  // for its answer at the end. Any failed step skips the rest.
  const bool ok = P_SEND(&tcb, "        ", 8) == 0 && P_SEND(&tcb, &zero, 1) == 0 &&
                  P_SEND(&tcb, &all_sections, 1) == 0 && P_SEND(&tcb, &from, 8) == 0 &&
                  P_SEND(&tcb, &to, 8) == 0 && P_SEND(&tcb, &mode, 4) == 0 && P_RECV(&tcb, &answer, 1) == 0;
  // Closed after a failed exchange as well, since the task was opened.
  TSKCLS(&tcb);
  return ok ? answer : 1;
}

// The sketch program: the file name (text of 80) and its result.
int32_t KANSETU_DRAFT_MAKE(double width, double height, uint8_t* name81) {
  TCB tcb{};
  if (TSKOPEN(&tcb, "A:XSSHTDRW.EXE ", " ") != 0) return 1;
  const uint8_t zero = 0;
  uint8_t answer = 1;
  // Here the width and height go out and two answers come back: 81 bytes of name, a length byte
  // with up to 80 characters, and then the result byte.
  const bool ok = P_SEND(&tcb, "        ", 8) == 0 && P_SEND(&tcb, &zero, 1) == 0 &&
                  P_SEND(&tcb, &width, 8) == 0 && P_SEND(&tcb, &height, 8) == 0 &&
                  P_RECV(&tcb, name81, 81) == 0 && P_RECV(&tcb, &answer, 1) == 0;
  TSKCLS(&tcb);
  return ok ? answer : 1;
}

// Opens again what close_work() closed, the work tables as well as the section with its symbols,
// so that MAIN can go on as if nothing had been closed. The two functions must be changed
// together.
void open_work(int32_t section, double d) {
  int32_t st = 0;
  road::KIGO_OPN(1, st);
  road::ODNWF_OPEN();
  road::JOS_LINK();
  road::JOS_START(st);
  road::FKIGO_STT(d, st);
  road::JOF_OTKL_OPEN(section, st);
}

void close_work() {
  int32_t st = 0;
  road::JOF_OTKL_CLOSE(st);
  road::FKIGO_END(false, st);
  road::ODNWF_CLOSE();
  road::KIGO_CLS();
  road::JOS_END(st);
  road::JOS_UNLINK();
}

// Draws the sketch into field 12 of the open sheet. It runs after PRINT_SECTION, so the converter
// works from rows that are already computed and written back. Any failure leaves the sheet without
// a sketch and the run goes on.
void RYAKUZU_DRAW(int32_t section, double d) {
  int32_t st = 1;
  double w = 0, h = 0;
  // Field 12 gives the size of the picture, and st is preset to 1 so that an untouched status
  // counts as failure.
  PRN_FRM_SIZE_GET(12, &st, &w, &h);
  if (st != 0) return;
  // The converter is a separate task working on the same field book, so this task gives up its
  // tables while the converter runs.
  close_work();
  const int32_t converted = KANSETU_CONVERT(0, d, d);
  // Comes before the test of the result: MAIN ends the symbols and closes the section after this
  // call, so they must be open again even when the conversion failed.
  open_work(section, d);
  if (converted != 0) return;
  uint8_t name[81] = {};
  if (KANSETU_DRAFT_MAKE(w, h, name) != 0) return;
  SHEET_PICTURE pic{};
  // The length byte comes from another task and could be as high as 255, while the text holds 80
  // characters.
  const size_t n = name[0] > 80 ? 80 : name[0];
  pic.name[0] = uint8_t(n);
  std::memcpy(pic.name + 1, name + 1, n);
  // Whole tenths of the unit that PRN_FRM_SIZE_GET answers: 12.34 becomes 123.
  pic.width = int32_t(std::lround(w * 10));
  pic.height = int32_t(std::lround(h * 10));
  xsobssht::MAKE_ONE_FIELD_DRFT(pic, 12);
}

}  // namespace

extern "C" void MAIN() {
  // Neither a failed open nor an incomplete set of arguments gets an answer; the task just ends.
  if (CTSKOPN(&g_channel) != 0) return;
  static SheetArgs args{};
  if (!receive(args)) return;
  std::memcpy(road::APURDCMN.link_tag, args.requester_tag, 8);
  // Used for the progress message alone: printing with no copies is announced as a calculation.
  // The flags for closing the sheet come from output_kind itself.
  const int kind = (args.output_kind == 1 && args.copy_count <= 0) ? 0 : args.output_kind;
  // The result is kept because the database is closed at the end only if it was opened here.
  const bool drawing = DB_OPEN(DBCB, "****************") == 0;
  road::DZUMEN_OPEN();
  const xsobssht::TITLE_REC title = xsobssht::make_title(args.settings);
  int32_t st = 0;
  road::KIGO_OPN(1, st);
  road::ODNWF_OPEN();
  const std::vector<double> sorted = SOKTEN_SORT_INIT();
  road::JOS_LINK();
  road::JOS_START(st);
  xsfbook::FieldBook& fb = xsfbook::field_book();
  fb.pairs = xsfbook::load_pairs();
  {
    uint8_t k1[768] = {};
    road::RCL_GRJKN(1, k1);
    xsobssht::sheet_run().angle_pair = {k1[39], k1[40]};
  }
  xsobssht::sheet_run().memo_form = args.settings[87];
  xsobssht::sheet_run().route = xsobssht::ROSEN_NAME_READ();
  // Missing parts are reported, but the run continues.
  switch (road::EPARTS_CHECK()) {
    case 1: road::ERRDISP(qor::PStr("実体パーツがありません。").raw()); break;
    case 2: road::ERRDISP(qor::PStr("パーツ情報が見つかりません。").raw()); break;
    case 3: road::ERRDISP(qor::PStr("コード情報が見つかりません。").raw()); break;
    default: break;
  }
  const double from = args.from_distance, to = args.to_distance;
  // The margin lets a section on either limit in despite floating-point error: with `to` at 100, a
  // distance of 100.000005 still counts.
  const auto in_range = [&](double d) { return from - 0.00001 < d && d < to + 0.00001; };
  int32_t existing = 0, count = 0, seen = 0;
  road::JOF_O_MAX(existing);
  // First walk: counts the sections in the range, so that the printing loop can stop early. It
  // ends once all existing sections were seen, or after number 500.
  for (int32_t n = 1; seen < existing && n <= kLastSection; ++n) {
    int32_t section = n;
    double d = 0;
    if (!road::JOF_OTKL_SEEK(0, section, d)) continue;
    ++seen;
    if (in_range(d)) ++count;
  }
  MSG_OPN2(std::string("横断観測手簿(間接)を") + (kind == 0 ? "計算" : kind == 2 ? "作成" : "出力") + "中・・");
  NBXROAD_SHEET_START();
  // Kind 1 prints, 2 creates and 3 does both; any other kind sets neither flag, though the rows
  // are still computed and written back.
  const uint8_t print = (args.output_kind == 1 || args.output_kind == 3) ? 1 : 0;
  const uint8_t create = (args.output_kind == 2 || args.output_kind == 3) ? 1 : 0;
  // Sections by number, or by the listed distances; the walk stops after
  // the existing sections and the end of the list.
  int32_t printed = 0;
  const size_t steps = sorted.empty() ? size_t(kLastSection) : sorted.size();
  for (size_t k = 0; printed < count && k < steps; ++k) {
    int32_t section = int32_t(k) + 1;
    double d = 0;
    bool found = false;
    if (!sorted.empty()) {
      d = sorted[k];
      // Mode 1 searches by distance and supplies the section number; mode 0 below searches by
      // number and supplies the distance.
      found = road::JOF_OTKL_SEEK(1, section, d);
    } else {
      found = road::JOF_OTKL_SEEK(0, section, d);
    }
    if (!found || !in_range(d)) continue;
    road::JOF_OTKL_OPEN(section, st);
    road::ODAN_HEAD header{};
    road::JOF_OTKL_GET(header, st);
    road::FKIGO_STT(d, st);
    // A header without an observation distance takes its heights from the longitudinal records at
    // this station.
    if (std::fabs(header.obs_distance) < 0.00001f) GET_JIBAN_HYOKO(header, d);
    std::string station(reinterpret_cast<const char*>(header.station + 1), header.station[0] > 16 ? 16 : header.station[0]);
    // safe_cut keeps a double-byte character from being split. The padding then wipes out a longer
    // name shown before.
    station.resize(qor::safe_cut(station, 16));
    station.resize(16, ' ');
    MSG_CHG2(station);
    // Preset to nonzero because 0 is the value that means the sheet is open.
    int32_t handle = 1;
    GR_PRN_OPEN_SHEET(args.sheet_form, args.sheet_target, &handle);
    if (handle == 0) {
      xsobssht::PRINT_SECTION(title, args.symbol_remarks != 0, header);
      if (args.settings[91] != 0) RYAKUZU_DRAW(section, d);
      GR_PRN_CLOSE_SHEET(print, create, args.copy_count, args.close_option, &handle);
    }
    road::FKIGO_END(false, st);
    road::JOF_OTKL_CLOSE(st);
    // Counts sections handled, so one whose sheet did not open counts too.
    ++printed;
  }
  NBXROAD_SHEET_END();
  road::DSP_CLOSE();
  road::ODNWF_CLOSE();
  road::KIGO_CLS();
  int32_t end = 0;
  // This status goes into its own variable because it is the answer to the requester; st is
  // overwritten by many calls on the way.
  road::JOS_END(end);
  road::JOS_UNLINK();
  road::DZUMEN_DONE();
  if (drawing) DB_CLOSE(DBCB);
  const uint8_t answer = uint8_t(end);
  C_SEND(&g_channel, &answer, 1);
}

extern "C" void CANCELAF() { road::CANCELAR(); }

int main(int argc, char** argv) {
  // A request for help is answered before any channel is opened, so it works without a requester.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSOBSSHT",
                                      "the observation field-book sheet of indirect levelling, one sheet "
                                      "per section.",
                                      "Reads: the field book. Writes: the sheets.")))
    return 0;
  return TASKHEAD();
}
