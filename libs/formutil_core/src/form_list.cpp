// The list of user form templates and its list file "USERFORM.ini".
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "formutil_core/formutil.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4cfrmio/y4cfrmio.h"

namespace formu {

namespace fs = std::filesystem;

namespace {

// `ext` must be given in upper case, since only the tail of `s` is converted. The strict
// comparison means a name that is nothing but the extension does not match.
bool ends_with_ci(const std::string& s, const char* ext) {
  const size_t n = std::char_traits<char>::length(ext);
  return s.size() > n && qor::upper_sjis(s.substr(s.size() - n), qor::LeadSet::High) == ext;
}

// The file's date in the short date form "YYYY/MM/DD".
std::string short_date(const fs::path& p) {
  struct stat st{};
  // A file that cannot be read for its time gets an empty date, and its entry is still listed.
  if (::stat(p.c_str(), &st) != 0) return {};
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

}  // namespace

// Codes from 20 are B sizes and those from 10 are A sizes, numbered by the remainder: 14 gives A4
// and 24 gives B4. For 1 to 3, landscape swaps the two measures.
std::string PaperText(int code, bool landscape) {
  std::string text;
  if (code >= 20)
    text = "B" + std::to_string(code - 20);
  else if (code >= 10)
    text = "A" + std::to_string(code - 10);
  else if (code == 1)
    text = landscape ? "10x11" : "11x10";
  else if (code == 2)
    text = landscape ? "15x11" : "11x15";
  else if (code == 3)
    text = landscape ? "15x12" : "12x15";
  else
    text = "?";
  // Only codes above 10 get the orientation mark, so code 10 stays a plain "A0".
  if (code > 10) text += landscape ? "横" : "縦";
  return text;
}

std::string CountText(size_t count) { return std::to_string(count) + "件 "; }

// `entry` is written only after the form information was read, so a false return leaves it as it
// was.
bool ReadFormEntry(const std::string& path, FormEntry& entry) {
  CdaDocInf inf{};
  char name[41] = {};
  if (CfaGetFormInfDirect(path.c_str(), &inf, name) != 0) return false;
  // Ends the fixed-size texts at their last byte, so reading them as strings cannot run past the
  // arrays.
  name[40] = 0;
  inf.title[40] = 0;
  inf.field_control[12] = 0;
  // The name the rename writes comes first; the title stands in for it.
  entry.name = name[0] ? name : inf.title;
  // The form's own paper values are the fallback; they are replaced only when a field control is
  // named and can be read.
  int paper = inf.paper;
  bool landscape = inf.landscape != 0;
  CfaFieldControl fc{};
  if (inf.field_control[0] && CfaGetFieldControlDirect(inf.field_control, &fc) == 0) {
    paper = fc.paper;
    landscape = fc.landscape != 0;
  }
  entry.paper = PaperText(paper, landscape);
  entry.file = qor::upper_sjis(path.substr(qor::name_start(path)), qor::LeadSet::High);
  entry.date = short_date(qor::host_path(path).path);
  return true;
}

// A missing folder is not an error: the list is then written with its section line alone.
// Templates whose information cannot be read are left out.
bool BuildFormList(const std::string& folder, const std::string& list_file) {
  std::vector<FormEntry> entries;
  const qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (dir.ok() && fs::is_directory(dir.path, ec)) {
    for (const auto& e : fs::directory_iterator(dir.path, ec)) {
      if (!e.is_regular_file(ec)) continue;
      const std::string name = qor::suite_name(e.path().filename());
      if (name.empty() || name[0] == '.' || !ends_with_ci(name, ".CFD")) continue;
      FormEntry entry;
      // The path is a plain concatenation, so `folder` must end with a backslash.
      if (ReadFormEntry(folder + name, entry)) entries.push_back(entry);
    }
  }
  // Directory order is unspecified; sorting by key gives the same file for the same templates.
  std::sort(entries.begin(), entries.end(), [](const FormEntry& a, const FormEntry& b) { return a.file < b.file; });
  std::string text = "[USERFORM]\r\n";
  for (const auto& e : entries) text += e.file + "=" + e.name + "," + e.paper + "," + e.date + "\r\n";
  const qor::HostPath out = qor::host_path(list_file);
  return out.ok() && qor::replace_whole(out.path, text, "formutil");
}

std::vector<FormEntry> ReadFormList(const std::string& list_file) {
  std::vector<FormEntry> out;
  const qor::HostPath h = qor::host_path(list_file);
  if (!h.ok()) return out;
  for (const auto& key : qor::ini::keys(h.path, "USERFORM")) {
    FormEntry e;
    e.file = key;
    const std::string v = qor::ini::get_or(h.path, "USERFORM", key, "");
    // For "X,A4,2024/01/02" the commas are at 1 and 4, giving name "X", paper "A4" and the rest as
    // date. Without a comma the whole value is the name; with just one, the rest is the paper and
    // the date stays empty.
    const size_t a = v.find(',');
    const size_t b = a == std::string::npos ? std::string::npos : v.find(',', a + 1);
    e.name = v.substr(0, a);
    if (a != std::string::npos) e.paper = v.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
    if (b != std::string::npos) e.date = v.substr(b + 1);
    out.push_back(e);
  }
  return out;
}

}  // namespace formu
