// Stand-in of the table-maintenance program that MOT_RDB_JKN runs as a
// task to let the user choose a point in the relational table of an entity
// kind. On its channel it receives, in this order:
//   int16 1, int16 the entity kind, 41 bytes the name shown (length byte
//   and 40 characters)
// and answers one 41-byte name: the entity name of the chosen record's
// number (its key field), or the empty name when the kind has no table,
// the table is empty or the user left the list. The records are listed in
// a console window ("テーブル参照") in the table's key order, 20 a page;
// Enter or 5 takes the marked row, a click on a row takes that row, the
// cursor keys move the mark, 7 and 8 leave. Run headless without a script
// (no QOR_CONSOLE_SCRIPT, QOR_CONSOLE not "tty") it takes the first record
// without a window. Every message received and the answer are written to
// the call log ("TBLMAINT ...").
//
// With QOR_HOST_HOLD set it never answers: it writes "TBLMAINT holding
// <process id>" and waits for its channel to end (for tests of its
// starter).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/outside.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/ekind.h"
#include "y4appkit/enames.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rdbhea/y4rdbhea.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr int kRows = 20;
constexpr int32_t kRowCode = -1000;  // row i answers kRowCode - i

// The numbers of the kind's records in key order (empty without a table).
std::vector<int32_t> record_numbers(int16_t kind) {
  std::vector<int32_t> numbers;
  RDB_TABLE_BLOCK t{};
  int32_t st = -1;
  RDB_EKIND_OPN(&t, kind, &st);
  if (st != RDB_OK) return numbers;
  // The key is the first field: a number, or a text of digits.
  int32_t count = 0, length = 0;
  std::vector<RDB_FIELD_DEF> defs(kRdbMaxFields);
  RDB_FIELD_REP(&t, &count, defs.data(), &length, &st);
  const char type = st == RDB_OK && count > 0 ? defs[0].type : 'C';
  const bool whole = (type == 'N' && defs[0].decimals == 0) || type == 'D';
  const bool real = !whole && (type == 'N' || type == 'R');
  RDB_TOP(&t, &st);
  while (st == RDB_OK && numbers.size() < 10000) {
    uint8_t rec[kRdbRecordBytes];
    alignas(8) uint8_t value[256] = {};
    int32_t got = -1;
    RDB_GET(&t, rec, &got);
    if (got == RDB_OK) RDB_FIELD_GET(&t, rec, 1, value, &got);
    if (got == RDB_OK) {
      int32_t n = 0;
      if (whole) {
        std::memcpy(&n, value, sizeof n);
      } else if (real) {
        double d = 0;
        std::memcpy(&d, value, sizeof d);
        n = int32_t(d);
      } else {
        n = std::atoi(std::string(qor::pstr_view(value)).c_str());
      }
      numbers.push_back(n);
    }
    RDB_SKP(&t, &st);
  }
  RDB_EKIND_CLS(&t, &st);
  return numbers;
}

bool headless_without_script() {
  const char* console = std::getenv("QOR_CONSOLE");
  const char* script = std::getenv("QOR_CONSOLE_SCRIPT");
  return (!console || std::string(console) != "tty") && (!script || !*script);
}

// The list window; the index chosen, or -1.
int choose(const std::vector<int32_t>& numbers) {
  CCB ccb{};
  const int rows = int(numbers.size()) < kRows ? int(numbers.size()) : kRows;
  const qor::PStr title("テーブル参照");
  OPN_WND2(&ccb, rows, 20, title.raw(), 2, 2);
  const int16_t hits = GET_HIT_BID(&ccb);
  const qor::PStr none;
  for (int i = 0; i < rows; ++i) SET_HIT_AREA(&ccb, hits, i, 0, i, 19, none.raw(), kRowCode - i);
  STT_HIT(&ccb, hits);
  int top = 0, mark = 0, chosen = -1;
  for (;;) {
    for (int i = 0; i < rows; ++i) {
      uint8_t enm[41] = {}, part[17] = {};
      DEF_ENM_FM_NUMNAM(numbers[size_t(top + i)], part, enm);
      qor::PStr line(std::string(qor::pstr_view(enm)) + std::string(20, ' '));
      CDSP_STR(&ccb, top + i == mark ? 2 : 1, i, 0, line.raw());
    }
    int32_t oprc = -1, code = 0;
    KEY_FUNC(&ccb, mark - top, 0, &oprc, &code);
    if (code == 0 || code == 5) {
      chosen = mark;
      break;
    }
    if (code == 7 || code == 8) break;
    if (code <= kRowCode && code > kRowCode - rows) {
      chosen = top + (kRowCode - code);
      break;
    }
    if (code == 1 && mark > 0) --mark;
    if (code == 3 && mark + 1 < int(numbers.size())) ++mark;
    if (mark < top) top = mark;
    if (mark >= top + rows) top = mark - rows + 1;
  }
  END_HIT(&ccb, hits);
  CLS_WND(&ccb);
  return chosen;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TBLMAINT",
                                      "a stand-in of the table-maintenance program: chooses a point in the "
                                      "relational table of an entity kind.",
                                      "Reads: the relational tables. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("TBLMAINT")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  int16_t first = 0, kind = 0;
  uint8_t shown[41] = {};
  if (C_RECV(&channel, &first, 2) != 0 || C_RECV(&channel, &kind, 2) != 0 ||
      C_RECV(&channel, shown, 41) != 0)
    return 1;
  if (shown[0] > 40) shown[0] = 40;
  fw::call_log("TBLMAINT", (std::to_string(first) + " " + std::to_string(kind) + " " +
                            std::string(qor::pstr_view(shown)))
                               .c_str());

  if (std::getenv("QOR_HOST_HOLD")) {
    fw::call_log("TBLMAINT", ("holding " + std::to_string(::getpid())).c_str());
    while (C_RECV(&channel, &first, 2) == 0) {
    }
    return 0;
  }
  uint8_t answer[41] = {};
  const std::vector<int32_t> numbers = record_numbers(kind);
  int chosen = -1;
  if (!numbers.empty()) chosen = headless_without_script() ? 0 : choose(numbers);
  if (chosen >= 0) {
    uint8_t part[17] = {};
    DEF_ENM_FM_NUMNAM(numbers[size_t(chosen)], part, answer);
  }
  fw::call_log("TBLMAINT", ("answer " + std::string(qor::pstr_view(answer))).c_str());
  C_SEND(&channel, answer, 41);
  return 0;
}
