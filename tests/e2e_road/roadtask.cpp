// Road conditions test task: takes one 8-byte command from its starter and
// answers "OK" or what differed.
//   WRITE    sets the road system id, stores road drawing condition kind 3
//            (bytes i*7 mod 251) and kind 11 with a pen of 100
//   READ     reads both back and checks them
//   READONLY reads kind 3 without setting anything (a wrong system ends it)
//   CONSOLE  on the host's drawing: two lines written as two undo steps,
//            the main window with a real field (the console script's
//            "ＳｔｅｐＵＮＤＯ" takes the second line back), a nested window,
//            an error box, the close of both windows; answers "KEY <key>"
//   SYMEDIT  edits the symbols of sections 10.0 (entries 1, 2 and 5) and
//            20.0 (entry 1) and closes the symbol library
//   SYMREAD  reads them back (each on its entry), erases
//            section 20.0 and checks that a new section takes its number
//   SYMKILL  edits sections 40.0 and 50.0 and kills itself before closing
//   SYMFIND  checks that sections 40.0 and 50.0 kept their symbols
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/fields.h"
#include "roadcmn/symbols.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::vector<uint8_t> kind3() {
  std::vector<uint8_t> r(road::kGrJknSize, 0);
  for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>((i * 7) % 251);
  return r;
}

std::string read_back() {
  std::vector<uint8_t> r(road::kGrJknSize, 0);
  road::RCL_GRJKN(3, r.data());
  const auto want = kind3();
  if (!std::equal(want.begin(), want.begin() + 391, r.begin())) return "kind 3 differs";
  uint8_t raw[391];
  AP_COM_AREA_GET(1, 10042, raw, 391);
  if (!std::equal(raw, raw + 391, r.begin())) return "kind 3 is not the piece at 1:10042";
  std::vector<uint8_t> pens(road::kGrJknSize, 0);
  road::RCL_GRJKN(11, pens.data());
  if (qor::ld_u16(pens.data() + 16) != 1) return "pen " + std::to_string(qor::ld_u16(pens.data() + 16));
  return "OK";
}

std::string console_dialogue() {
  if (DB_OPEN(DBCB, "********") != 0) return "no drawing";
  road::PUSH_PGMNO();
  for (double y : {0.0, 5.0}) {
    road::UNDO_START();
    DB_LINE_APUT(DBCB, 0, -1, 0, -1, -1, 0, 0, 0, 0, y, 10, y);
    road::UNDO_END();
  }
  road::DSP_OPEN(39, 20);
  road::DISP_TITLE(qor::PStr("横断条件").raw());
  road::OCTCDISP(0, 0, 0, qor::PStr("幅員").raw());
  road::DISPCREAL(3, 0, 17, 4, 3, 12.5);
  double width = 12.5;
  int32_t key = -1;
  road::KEYREAL(0, 17, 4, 3, width, key);
  road::DSP2OPEN(25, 5);
  road::OCTDISP(0, 0, qor::PStr("入れ子の窓").raw());
  int32_t end = 0;
  road::KEYCODE(1, 0, end);
  road::ERRDISP(qor::PStr("幅員が範囲外です").raw());
  road::DSP_CLOSE();
  road::POP_PGMNO();
  DB_CLOSE(DBCB);
  return "KEY " + std::to_string(key);
}

road::KIGO_PARAM symbol(int16_t no) {
  road::KIGO_PARAM p{};
  p.no = no, p.group = 1, p.part = 3, p.p1 = 1.5f, p.p2 = 0.3f, p.chr = ' ';
  return p;
}

// Edits a section: the given entries get symbol numbers equal to their place.
void edit(double key, std::initializer_list<int> entries) {
  int32_t st = 0;
  road::FKIGO_STT(key, st);
  for (int n : entries) road::FKIGO_PUT(n, symbol(int16_t(n)), st);
  road::FKIGO_END(true, st);
}

// The symbol numbers of the section's first `n` entries (0: not in use).
std::string numbers(double key, int n) {
  int32_t st = 0;
  road::FKIGO_STT(key, st);
  std::string out;
  for (int i = 1; i <= n; ++i) {
    road::KIGO_PARAM p{};
    road::FKIGO_GET(i, p, st);
    out += std::to_string(st == 0 ? p.no : 0) + (i < n ? "," : "");
  }
  road::FKIGO_END(false, st);
  return out;
}

std::string symbols(const std::string& c) {
  int32_t st = 0;
  if (c == "SYMEDIT " || c == "SYMKILL ")
    y4rkouzo::write_table({y4rkouzo::record(1, "HB", "法面", 1, 3, 2), y4rkouzo::record(2, "TK", "天端", 1, 4, 1),
                           y4rkouzo::record(5, "SD", "側溝", 4, 7, 4)});
  road::KIGO_OPN(1, st);
  if (st != 0) return "no code table";
  std::string answer = "OK";
  if (c == "SYMEDIT ") {
    edit(10.0, {1, 2, 5});
    edit(20.0, {1});
  } else if (c == "SYMREAD ") {
    if (numbers(10.0, 6) != "1,2,0,0,5,0") answer = "section 10.0: " + numbers(10.0, 6);
    if (numbers(20.0, 2) != "1,0") answer = "section 20.0: " + numbers(20.0, 2);
    road::FKIGO_ERASE(20.0);
    uint8_t name[17];
    road::FCTL_KIGOUNM_GET(30.0, name);
    if (qor::pstr_view(name) != "FKIGO002.FIL") answer = "new section: " + std::string(qor::pstr_view(name));
  } else if (c == "SYMKILL ") {
    edit(40.0, {1});
    edit(50.0, {1, 2});
    ::kill(::getpid(), SIGKILL);  // no KIGO_CLS
  } else if (c == "SYMFIND ") {
    if (numbers(40.0, 2) != "1,0" || numbers(50.0, 3) != "1,2,0") answer = "lost: " + numbers(40.0, 2) + " " + numbers(50.0, 3);
  }
  road::KIGO_CLS();
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ROADTASK",
                                      "a test task of the road conditions.",
                                      "Reads and writes: the road system condition and the drawing "
                                      "conditions.")))
    return 0;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char command[8] = {};
  C_RECV(&tcb, command, 8);
  const std::string c(command, 8);
  std::string answer = "OK";
  if (c == "WRITE   ") {
    const uint8_t id = 15;
    AP_COM_AREA_PUT(0, 0, &id, 1);
    road::STR_GRJKN(3, kind3().data());
    std::vector<uint8_t> pens(road::kGrJknSize, 0);
    qor::st_u16(pens.data() + 16, 100);
    road::STR_GRJKN(11, pens.data());
  } else if (c == "READ    ") {
    answer = read_back();
  } else if (c == "READONLY") {
    std::vector<uint8_t> r(road::kGrJknSize, 0);
    road::RCL_GRJKN(3, r.data());
    answer = "READ";
  } else if (c == "CONSOLE ") {
    answer = console_dialogue();
  } else if (c.rfind("SYM", 0) == 0) {
    answer = symbols(c);
  } else if (c == "WRONGID ") {
    const uint8_t id = 2;
    AP_COM_AREA_PUT(0, 0, &id, 1);
  } else {
    answer = "unknown command";
  }
  C_SEND(&tcb, answer.data(), static_cast<int32_t>(answer.size()));
  return 0;
}
