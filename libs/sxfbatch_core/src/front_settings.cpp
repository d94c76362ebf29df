// SXFBATCH.ini, the unfinished list, the text report and the version.
#include "sxfbatch/front_settings.h"

#include <algorithm>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "sxfbatch/converter.h"
#include "sxfbatch/params.h"
#include "sxfbatch/types.h"

namespace sxfbatch {

namespace fs = std::filesystem;

namespace {

// Both the default and the result for a missing key are the empty string, so callers can't tell an
// absent key from a blank one. A value has to fit the 1024-byte buffer.
std::string text(const fs::path& f, const std::string& section, const char* key) {
  char buf[1024];
  qor::ini::get_string(f, section.c_str(), key, "", buf, sizeof buf);
  return buf;
}

fs::path host(const std::string& suite_path) { return qor::host_path(suite_path).path; }

// The width counts bytes, not characters. A string that already fills the column comes back uncut,
// and that test also keeps the unsigned subtraction from wrapping.
std::string padded(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

}  // namespace

// The file name is joined directly, so the folder has to end with its own separator, as the "A:\\"
// used for an empty folder does.
std::string front_settings_file() {
  const std::string folder = program_folder();
  return (folder.empty() ? std::string("A:\\") : folder) + "SXFBATCH.ini";
}

void FrontSettings::read(const std::string& file) {
  const fs::path f = host(file);
  indir = text(f, "SETTING", "INDIR");
  outdir = text(f, "SETTING", "OUTDIR");
  type = profile_number(text(f, "SETTING", "TYPE"));
  // profile_number() gives 0 for a missing or malformed TYPE, and such a file falls back to type
  // 1. Other numbers are kept as read.
  if (type == 0) type = 1;
  endclose = profile_number(text(f, "SETTING", "ENDCLOSE")) != 0;
  copylog = profile_number(text(f, "SETTING", "COPYLOG")) != 0;
}

// COPYLOG, which read() takes from the file, is not among the keys written here.
bool FrontSettings::write(const std::string& file) const {
  const fs::path f = host(file);
  bool ok = qor::ini::write_string(f, "SETTING", "INDIR", indir.c_str());
  // The write stands left of "&& ok" so that it runs even after an earlier failure. With the
  // operands swapped, one failed key would skip the ones after it.
  ok = qor::ini::write_string(f, "SETTING", "OUTDIR", outdir.c_str()) && ok;
  ok = qor::ini::write_string(f, "SETTING", "TYPE", std::to_string(type).c_str()) && ok;
  return qor::ini::write_string(f, "SETTING", "ENDCLOSE", endclose ? "1" : "0") && ok;
}

// Entries are numbered 1, 2, 3 without gaps, whatever their place in the list. If the file still
// holds ERROR_3 from a longer list and two entries are saved now, COUNT=2 makes read_unfinished()
// ignore it.
bool save_unfinished(const std::string& file, const std::vector<Entry>& entries) {
  const fs::path f = host(file);
  bool ok = true;
  int n = 0;
  for (const Entry& e : entries) {
    // Entries that the pre-check marked, such as one with a missing source, are kept as well as
    // those that failed in a converter.
    if (e.result == kNotConverted || e.result == kConverted) continue;
    const std::string s = "ERROR_" + std::to_string(++n);
    ok = qor::ini::write_string(f, s.c_str(), "SRC", e.source.c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "SRCTTL", e.source_title.c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "DST", e.destination.c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "DSTTTL", e.destination_title.c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "DSTORG", e.given_destination.c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "RESULT", std::to_string(e.result).c_str()) && ok;
    ok = qor::ini::write_string(f, s.c_str(), "ERRCODE", std::to_string(e.error_code).c_str()) && ok;
  }
  // COUNT is written even when it is 0, which empties the list for the next read.
  return qor::ini::write_string(f, "ERROR", "COUNT", std::to_string(n).c_str()) && ok;
}

std::vector<Entry> read_unfinished(const std::string& file) {
  const fs::path f = host(file);
  std::vector<Entry> out;
  const int count = profile_number(text(f, "ERROR", "COUNT"));
  // Numbers without a section are passed over, so a gap does not produce a blank entry. log_made
  // has no key in the file and is not restored.
  for (int i : numbered_sections(f.string(), "ERROR_", count)) {
    const std::string s = "ERROR_" + std::to_string(i);
    Entry e;
    e.source = text(f, s, "SRC");
    e.source_title = text(f, s, "SRCTTL");
    e.destination = text(f, s, "DST");
    e.destination_title = text(f, s, "DSTTTL");
    e.given_destination = text(f, s, "DSTORG");
    e.result = profile_number(text(f, s, "RESULT"));
    e.error_code = profile_number(text(f, s, "ERRCODE"));
    out.push_back(e);
  }
  return out;
}

// Works in two passes: the first finds the column widths, the second prints. Each column is at
// least 20 bytes wide. A longest source text of 30 bytes gives 32, since two blanks separate it
// from the next column, while the last column needs no gap.
std::string report_text(const DataMng& list, const std::string& out_folder, bool source_shown,
                        bool destination_shown) {
  // A hidden column has width 0, so it adds nothing to the dashed line either.
  size_t sw = source_shown ? 20 : 0, dw = destination_shown ? 20 : 0, rw = 20;
  for (const Entry& e : list.entries()) {
    if (source_shown) sw = std::max(sw, list.source_text(e).size() + 2);
    if (destination_shown) dw = std::max(dw, list.destination_text(e).size() + 2);
    rw = std::max(rw, list.result_text(e, out_folder).size());
  }
  auto line = [&](const std::string& s, const std::string& d, const std::string& r) {
    std::string l;
    if (source_shown) l += padded(s, sw);
    if (destination_shown) l += padded(d, dw);
    return l + padded(r, rw) + "\r\n";
  };
  std::string out = line("変換元", "変換先", "結果");
  out += std::string(sw + dw + rw, '-') + "\r\n";
  for (const Entry& e : list.entries())
    out += line(list.source_text(e), list.destination_text(e), list.result_text(e, out_folder));
  return out;
}

void copy_logs(const DataMng& list, const std::string& out_folder, const std::string& folder) {
  for (const Entry& e : list.entries()) {
    // Other results mean that no converter finished on this entry, so a log under that name would
    // not belong to it.
    if (e.result != kConverted && e.result != kConverterError) continue;
    const std::string log = DataMng::log_file(e, out_folder);
    if (!file_exists(log)) continue;
    // The copy is named after the destination without its extension: a.sfc gives a.log in the
    // given folder, replacing a file of that name.
    const std::string target = with_separator(folder) + without_extension(e.destination) + ".log";
    // With an error code the copy does not throw, so one failure leaves the remaining logs to be
    // tried.
    std::error_code ec;
    fs::copy_file(host(log), host(target), fs::copy_options::overwrite_existing, ec);
  }
}

// Drops trailing zeros after the first dot but keeps one character there: "5.200" becomes "5.2"
// and "7.00" becomes "7.0". Text without a dot is returned untouched, otherwise "10" would turn
// into "1".
std::string trim_version(std::string v) {
  const size_t dot = v.find('.');
  if (dot == std::string::npos) return v;
  while (v.size() - dot - 1 > 1 && v.back() == '0') v.pop_back();
  return v;
}

std::string version_text() {
  using qor::reg::Hive;
  auto v = qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "TESSARA_VERSION");
  // An empty value counts as missing here. If the second name is absent too, the result is empty
  // and application_title() leaves out the "Ver." part.
  if (!v || v->empty()) v = qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION");
  return v ? trim_version(*v) : std::string();
}

std::string application_title(const std::string& version) {
  return version.empty() ? std::string("Tessaraコンバータ") : "Tessaraコンバータ Ver." + version;
}

}  // namespace sxfbatch
