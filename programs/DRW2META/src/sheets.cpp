// The run's symbol sheets (sheets.h).
#include "sheets.h"

#include "files.h"
#include "metafile/lookup.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace drw2meta {

namespace {

constexpr const char* kKey = "Qor_SYMBOL_D";

}  // namespace

std::string symbol_folder() {
  std::string answer = metafile::setting("SOFTWARE\\Qor\\QorFONT", kKey);
  if (answer.size() > 80) answer.resize(qor::safe_cut(answer, 80));
  // The folder is put before the file names as it stands, so it has to end in its separator, as
  // the default does.
  return answer.empty() ? "K:\\KZT\\DAT\\" : answer;
}

void RunSheets::open() {
  // Makes a second open possible: the old cursors are ended and the old copies removed before
  // their names are overwritten.
  close();
  std::string from = symbol_folder();
  std::string work = qor::dirs::folder(3);
  std::error_code ec;
  qor::HostPath wh = qor::host_path(work);
  if (wh.ok()) qor::fs::create_directories(wh.path, ec);
  // Both files of a sheet share one stem, because the sheet libraries are given the stem alone.
  std::string sym = work_stem(), lsym = work_stem();
  copies_[0] = work + sym + ".IDX";
  copies_[1] = work + sym + ".DAT";
  copies_[2] = work + lsym + ".IDX";
  copies_[3] = work + lsym + ".DAT";
  copy_file(from + "SYMBSEAT.IDX", copies_[0]);
  copy_file(from + "SYMBSEAT.DAT", copies_[1]);
  copy_file(from + "LSYMSEAT.IDX", copies_[2]);
  copy_file(from + "LSYMSEAT.DAT", copies_[3]);
  // A sheet that did not come over stays closed: opening it would make it.
  if (readable(copies_[0]) && readable(copies_[1])) {
    SYMBSEAT(&sym_, qor::PStr(sym).raw(), 0);
  } else {
    SYMBSEAT(&sym_, qor::PStr(sym).raw(), 1);
  }
  if (readable(copies_[2]) && readable(copies_[3])) {
    LSYMSEAT(&lsym_, qor::PStr(lsym).raw(), 0);
  } else {
    LSYMSEAT(&lsym_, qor::PStr(lsym).raw(), 1);
  }
  // Set even when a sheet did not come over, so the accessors still hand out its cursor and close
  // still ends it.
  open_ = true;
}

void RunSheets::close() {
  if (open_) {
    SYMBSEATEND(&sym_);
    LSYMSEATEND(&lsym_);
    open_ = false;
  }
  // The copies are removed after the cursors on them have ended, and the names cleared so that a
  // later close has none left.
  for (auto& c : copies_) {
    remove_file(c);
    c.clear();
  }
}

}  // namespace drw2meta
