// The symbol sheets of a run: the folder of the suite's sheets, work
// copies of the symbol sheet and the line-symbol sheet under names of the
// run's own, opened read-only for the painter and removed at the close.
#pragma once

#include <string>

#include "symbseat/records.h"

namespace drw2meta {

// The sheets' folder: the setting Qor_SYMBOL_D through the metafile
// libraries' settings lookup ("CADACCSS.INI" of the current folder, the
// common-settings library, the registry key QorFONT of the local
// machine); "K:\KZT\DAT\" when none gives one.
std::string symbol_folder();

class RunSheets {
 public:
  RunSheets() = default;
  ~RunSheets() { close(); }
  RunSheets(const RunSheets&) = delete;
  RunSheets& operator=(const RunSheets&) = delete;

  // Copies both sheets into the work folder and opens them (a sheet that
  // is missing is left closed: its look-ups find nothing).
  void open();
  // Closes both and removes the copies; done once.
  void close();
  SEAT_CURSOR* symbols() { return open_ ? &sym_ : nullptr; }
  SEAT_CURSOR* line_symbols() { return open_ ? &lsym_ : nullptr; }

 private:
  SEAT_CURSOR sym_{};
  SEAT_CURSOR lsym_{};
  bool open_ = false;
  std::string copies_[4];
};

}  // namespace drw2meta
