// TUF reader driver: the copy of the input to a work file, the pre-read,
// the tables, the record loop inside one drawing block and the end steps.
#include <cmath>
#include <string>

#include "core/elemwrite.h"
#include "core/entry.h"
#include "core/progress.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

using namespace tufin;

void show(int32_t percent) {
  if (PROCESSDISPLAY()) PROCESSMESSAGEDISPLAY(percent);
}

tufin::Table handler_table() {
  tufin::Table t;
  register_drawing_handlers(t);
  register_table_handlers(t);
  register_setting_handlers(t);
  register_figure_handlers(t);
  return t;
}

// The record loop; answers false when a "VER" record ended it.
bool read_records(uint8_t* dbcb, const tufin::Table& table, int64_t fsize) {
  int32_t shown = 100;
  std::string line;
  while (read_line(line)) {
    trim(line);
    if (!line.empty() && line.find(tuf::kSkipMark) == std::string::npos) {
      const std::string keyword = record_keyword(line);
      const NameKind kind = GIVE_VAL(keyword);
      // The handlers find their keyword without the blanks written in it.
      std::string st;
      for (char c : keyword)
        if (c != ' ') st += c;
      st += line.substr(keyword.size());
      take_bad_number();
      bool go_on = true;
      if (kind == K_VER) {
        go_on = VER_PUT(dbcb, st);
      } else if (table.handlers[kind]) {
        table.handlers[kind](dbcb, st);
      }
      if (take_bad_number()) log_record(kLogBadNumber, "TUF: number field that does not parse", line);
      if (!go_on) return false;
      // A drawing that refused an element takes no more.
      if (element_refused()) return true;
    }
    if (fsize > 0) {
      const auto percent = static_cast<int32_t>(std::lround(100.0 * double(bytes_read()) / double(fsize)));
      if (percent != shown) {
        shown = percent;
        show(percent);
      }
    }
  }
  return true;
}

}  // namespace

void TUFINCONVERTMAIN(uint8_t* dbcb, const uint8_t* tuf_name, int32_t* rtn) {
  const bool shown = PROCESSDISPLAY();
  if (shown) {
    const qor::PStr title("TUF変換初期処理中");
    PROCESSMESSAGEDISPLAYSTART(&title.len);
  }
  const qor::PStr source(qor::pstr_view(tuf_name).substr(0, 80));
  qor::PStr work;
  TEMPDIRECTORYGET(&work.len);
  work = qor::PStr(work.str() + "########.WF");

  int32_t result = RTN_OK;
  FILECOPY(&source.len, &work.len, &result);
  // A file that is not whole is refused before the drawing is touched, as
  // a version the reader does not take.
  if (result == RTN_OK && !tuf_file_whole(work.str())) {
    result = ERROR_OUTOFSUPPORT_VER;
    log_record(kLogNotWhole, "TUF: file empty, cut short or not TUF text, not read", source.str());
  }
  bool verchk = true;
  if (result == RTN_OK) {
    std::string symbfile, lsymfile;
    PREREADDEFINIT(work.str(), symbfile, lsymfile);
    show(50);
    const int64_t fsize = FILESIZE(&work.len);
    text_open(work.str());
    log_cuts(false);
    MAKE_PEN_TABLE(dbcb, ISNEWDRAFT(dbcb));
    text_reset();
    MAKE_PCOL_TABLE(dbcb);

    int16_t zuban = 0;
    DB_ZUBAN_GET(dbcb, &zuban);
    state().DATAHEAD.zuban = zuban;
    CURRENT_INIT();
    DB_EOF(dbcb);
    show(100);
    if (shown) {
      const qor::PStr msg("図形情報変換中");
      PROCESSMESSAGEDISPLAYCHANGE(&msg.len);
    }
    DB_BLOCK_START(dbcb);
    const tufin::Table table = handler_table();
    text_reset();
    log_cuts(true);
    take_bad_number();
    figures_run_begin(dbcb);
    clear_element_refused();
    verchk = read_records(dbcb, table, fsize);
    figures_run_end(dbcb);
    // A drawing that refused an element gets back what the run wrote: the
    // run answers its error with the drawing's elements as they were.
    if (element_refused()) DB_STEP_RECOVER(dbcb);
    log_cuts(false);
    text_close();
    RESET_LAYGROUP(dbcb);
    DB_BLOCK_END(dbcb);
    PREREADDEFFINISH();
  }
  FILEDEL(&work.len);
  if (shown) PROCESSMESSAGEDISPLAYEND();
  if (result == RTN_OK && !verchk) result = ERROR_OUTOFSUPPORT_VER;
  if (result == RTN_OK && element_refused()) {
    result = ERROR_DISK_FREE_SIZE;
    log_record(kLogRefused, "TUF: the drawing has no room for an element, reading stopped", source.str());
  }
  if (rtn) *rtn = result;
}

}  // namespace cnvrtr
