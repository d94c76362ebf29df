// The front end's own settings file SXFBATCH.ini: the folders, type and
// end-close mark, the entries a session left unfinished; the text report
// of a list and the version text.
#pragma once

#include <string>
#include <vector>

#include "sxfbatch/data_list.h"
#include "sxfbatch/entry.h"

namespace sxfbatch {

// SXFBATCH.ini in the program folder ("A:\" when none is set).
std::string front_settings_file();

struct FrontSettings {
  std::string indir, outdir;
  int type = 1;  // 0 or missing reads as 1
  bool endclose = false;
  bool copylog = false;

  void read(const std::string& file);
  // Writes [SETTING] INDIR, OUTDIR, TYPE and ENDCLOSE (never COPYLOG).
  bool write(const std::string& file) const;
};

// Writes the entries whose result is neither -1 nor 0 as ERROR_1 .. ERROR_n
// and [ERROR] COUNT = n.
bool save_unfinished(const std::string& file, const std::vector<Entry>& entries);
// The saved entries, with all seven fields as read.
std::vector<Entry> read_unfinished(const std::string& file);

// The text report of the list: a header, a line of "-" and one line per
// entry, columns filled to their widths; lines end in CR LF.
std::string report_text(const DataMng& list, const std::string& out_folder, bool source_shown,
                        bool destination_shown);
// Copies the log files of entries with result 0 or -9 into `folder` (the
// report's folder) under their destination names with ".log".
void copy_logs(const DataMng& list, const std::string& out_folder, const std::string& folder);

// TESSARA_VERSION (else VERSION) of HKLM SOFTWARE\Velmar\COMMON, trailing
// zeros after the "." dropped while more than one character follows it.
std::string version_text();
std::string trim_version(std::string v);
// "Tessaraコンバータ", with " Ver." and the version when there is one.
std::string application_title(const std::string& version);

}  // namespace sxfbatch
