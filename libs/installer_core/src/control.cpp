// The control file and the version checks.
#include "installer_core/control.h"

#include <limits>
#include <vector>

#include "progrunner/progrunner.h"
#include "suite_files.h"

namespace inst {

namespace {

bool IsNumber(std::string text) {
  double value = 0;
  return prun::ParseVersionNumber(text, value);
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

bool VersionHundredths(std::string_view text, long& hundredths) {
  std::string kept(text);
  double value = 0;
  if (!prun::ParseVersionNumber(kept, value)) return false;
  // Read from the digits themselves: a product of binary fractions
  // truncated (1.13 * 100 = 112.99...) would lose a hundredth.
  long whole = 0, fraction = 0;
  size_t i = 0;
  // A whole part past what hundredths can hold is no version number.
  for (; i < kept.size() && kept[i] != '.'; ++i) {
    if (whole > ((std::numeric_limits<long>::max() - 99) / 100 - 9) / 10) return false;
    whole = whole * 10 + (kept[i] - '0');
  }
  int places = 0;
  if (i < kept.size()) {
    for (++i; i < kept.size() && places < 2; ++i, ++places) fraction = fraction * 10 + (kept[i] - '0');
  }
  while (places < 2) {
    fraction *= 10;
    ++places;
  }
  hundredths = whole * 100 + fraction;
  return true;
}

int ParseControlFile(std::string_view text, ControlFile& rec) {
  std::vector<std::string> lines = SplitLines(text);
  for (auto& line : lines) prun::RemoveBlanks(line);
  if (!lines.empty()) rec.Title = lines[0];
  if (lines.size() < 2) return -5;
  const std::string& l2 = lines[1];
  const size_t slash = l2.find('/');
  if (slash == std::string::npos) return -5;
  const std::string part = l2.substr(0, slash);
  const size_t point = part.find('.');
  const size_t probe = point == std::string::npos ? 1 : point + 2;
  if (probe < part.size() && (part[probe] == 'X' || part[probe] == 'x')) {
    rec.Version = "0.00";
    rec.VersionText = part;
  } else {
    if (!IsNumber(part)) return -5;
    rec.Version = rec.VersionText = part;
  }
  if (l2.size() - slash - 1 < 8) return -5;
  rec.ControlNo = l2.substr(slash + 1, 8);
  if (lines.size() <= 3) return -5;
  const size_t s3 = lines[2].find('/');
  if (s3 != std::string::npos) {
    const std::string target = lines[2].substr(0, s3);
    if (!IsNumber(target)) return -5;
    rec.TargetVersion = target;
  }
  rec.FolderName = rec.Version != "0.00" ? "Revision" : rec.ControlNo;
  const std::string& l4 = lines[3];
  const size_t s4 = l4.find('/');
  if (s4 != 1 && s4 != 2) return -5;
  std::string no = l4.substr(0, s4), count = l4.substr(s4 + 1, 2);
  if (no.size() == 1) no = "0" + no;
  if (count.size() == 1) count = "0" + count;
  if (!AllDigits(no) || !AllDigits(count)) return -5;
  rec.MediaNo = no;
  rec.MediaCount = count;
  if (lines.size() == 5) rec.ExtraLine = lines[4];
  return 0;
}

int CompareVersions(const ControlFile& rec, std::string_view installed) {
  if (rec.TargetVersion == "0.00") return 0;
  long have = 0, target = 0, version = 0;
  if (installed.empty() || !VersionHundredths(installed, have)) return -16;
  // A target that is no number leaves nothing to compare: taken as any.
  if (VersionHundredths(rec.TargetVersion, target) && have < target) return -11;
  if (rec.Version != "0.00" && VersionHundredths(rec.Version, version) && version < have) return -12;
  return 0;
}

}  // namespace inst
