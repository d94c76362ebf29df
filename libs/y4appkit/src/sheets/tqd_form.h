// The calculation-form parts kept in "SHEET.DEF" during an output-sheet
// close (module TQDFORM), and the session lock that makes closes of several
// programs run one after the other.
#pragma once

#include <filesystem>

#include "qcore/file_lock.h"

namespace appkit {

// TQD_FORMFILE_STT: reads the calculation-form definition (FORM_IO, the
// defaults when it cannot be read) into the library's copy and writes its
// three parts into "SHEET.DEF" of the current folder.
void tqd_formfile_stt();
// TQD_FORMFILE_END: when "SHEET.DEF" holds a whole record, its parts go
// back into the copy, the copy is written (CALCFORM); the file is deleted.
void tqd_formfile_end();

// The lock file of the session held from the start to the end of a close.
std::filesystem::path sheet_def_lock_file();

// Holds the lock and brackets the close with the two steps above.
class FormFileBracket {
 public:
  FormFileBracket() : lock_(sheet_def_lock_file()) { tqd_formfile_stt(); }
  ~FormFileBracket() { tqd_formfile_end(); }
  FormFileBracket(const FormFileBracket&) = delete;
  FormFileBracket& operator=(const FormFileBracket&) = delete;

 private:
  qor::FileLock lock_;
};

}  // namespace appkit
