// Sample sheet program of the dialogue test: waits for the sheet task's
// start, then serves its events: a cell entered (event 305) is echoed to
// the cell and checked for page overflow (50 lines, 3 pages), a button
// event sends the state of button 1, and the close notice ends it. Each
// event is answered after the program's own requests.
#include <cstring>

#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/sheet_msg.h"
#include "y4nubexd/y4nubexd.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SHTSMPL",
                                      "a sample sheet program of the dialogue test.",
                                      "Reads and writes: the sheet task's events.")))
    return 0;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  ST_SEND_CMN_SET(&channel);
  TCB sdbm{};
  SDBM_LNK(&sdbm);
  SET_SDBM(&sdbm);

  SHEET_REC rec{};
  rec.sheet = -1;
  bool first = true;
  int32_t code = 0;
  SHEET_CELL cell{};
  while (!FIRST_GET_MSG(&rec, &first, &code, &cell))
    if (code == 0) return 2;

  for (;;) {
    int32_t event = 0;
    SHEET_VALUE value{};
    GET_SHT_MSG(&rec, &event, &cell, &value);
    if (event == 300) {
      SHEET_CLOSE_SYORI(&rec, event);
      break;
    }
    if (event == 0) return 3;  // the sheet task has gone
    if (event == 305) {
      SEND_ST(&rec, &cell, cell.item, value.v);
      SHEET_MAX_CHECK(&rec, 50, &cell, &value, 3);
    } else if (event >= 301 && event <= 310) {
      SEND_BL(&rec, &cell, cell.item, REQUEST_BOTAN(1));
    }
    DISPATCH_SHT_MSG(&rec, event, &cell, &value);
  }
  SDBM_UNLNK(&sdbm);
  return 0;
}
