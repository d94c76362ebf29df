// The media's control file "VelmarUP.INF" and the version checks.
#pragma once

#include <string>
#include <string_view>

namespace inst {

struct ControlFile {
  std::string Title;
  std::string Version;        // "0.00" for a revision media
  std::string VersionText;    // the version part of line 2 as written
  std::string ControlNo;      // 8 characters
  std::string FolderName;     // "Revision" when Version is not "0.00", else ControlNo
  std::string TargetVersion;  // "0.00" means any
  std::string MediaCount;     // 2 digits
  std::string MediaNo;        // 2 digits
  std::string ExtraLine;      // line 5 when the file has exactly five lines
};

// Reads the control file's text (blanks removed from every line): 0, or
// -5 for any broken rule (the fields read so far keep their values).
int ParseControlFile(std::string_view text, ControlFile& rec);

// A version text as whole hundredths, read from its digits ("1.13" is
// 113, "0.29" is 29, "Ver1.1" is 110); false when it is no number.
bool VersionHundredths(std::string_view text, long& hundredths);

// 0, -11 (installed below the target), -12 (the media's version below the
// installed one) or -16 (no installed version to compare with).
int CompareVersions(const ControlFile& rec, std::string_view installed);

}  // namespace inst
