// The conversion list.
#include "sxfbatch/data_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace sxfbatch {

namespace fs = std::filesystem;

namespace {

int compare_text(const std::string& a, const std::string& b) {
  return qor::upper_sjis(a).compare(qor::upper_sjis(b));
}

fs::path host(std::string_view suite_path) { return qor::host_path(suite_path).path; }

}  // namespace

std::string result_name(int32_t result, int32_t error_code) {
  switch (result) {
    case kConverted: return "正常終了";
    case kSourceMissing: return "変換元不存在";
    case kDestinationExists: return "変換先既存在";
    case kDestinationReadOnly: return "変換先読取専用";
    case kNoDestinationFile: return "変換先不存在";
    case kNoDestinationName: return "変換先未入力";
    case kSameDestination: return "変換先同一指定";
    case kConverterError: return "変換エラー(" + std::to_string(error_code) + ")";
    default: return {};
  }
}

bool file_exists(std::string_view suite_path) {
  if (suite_path.empty()) return false;
  const qor::HostPath h = qor::host_path(suite_path);
  std::error_code ec;
  return h.ok() && fs::is_regular_file(h.path, ec);
}

bool folder_exists(std::string_view suite_path) {
  if (suite_path.empty()) return false;
  const qor::HostPath h = qor::host_path(suite_path);
  std::error_code ec;
  return h.ok() && fs::is_directory(h.path, ec);
}

bool file_read_only(std::string_view suite_path) {
  std::error_code ec;
  const fs::file_status st = fs::status(host(suite_path), ec);
  return !ec && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

std::string with_separator(std::string_view folder) {
  std::string f(folder);
  if (f.empty() || qor::rfind_single(f, '\\') != f.size() - 1) f += '\\';
  return f;
}

bool DataMng::add_file(std::string_view path) {
  if (!types_.accepts(path)) return false;
  for (const Entry& e : entries_)
    if (qor::iequal_sjis(e.source, path)) return false;
  Entry e;
  e.source = std::string(path);
  e.source_title = without_extension(file_name_of(path));
  e.destination = unique_destination(e.source_title);
  e.destination_title = e.source_title;
  entries_.push_back(e);
  return true;
}

void DataMng::remove(size_t i) {
  if (i < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::string DataMng::source_text(const Entry& e) const {
  return source_mode == 2 ? e.source_title : file_name_of(e.source);
}

std::string DataMng::destination_text(const Entry& e) const {
  return destination_mode == 2 ? e.destination_title : e.destination;
}

std::string DataMng::result_text(const Entry& e, std::string_view out_folder) const {
  std::string text = result_name(e.result, e.error_code);
  if (e.result != kConverted && e.result != kConverterError) return text;
  const std::string log = log_file(e, out_folder);
  if (!file_exists(log)) return text;
  const fs::path file = host(log);
  for (const char* section : {"ERROR", "CONVERTERROR", "LIBRARY", "USER"}) {
    if (!qor::ini::keys(file, section).empty()) return text + "(ログ)";
  }
  return text;
}

std::string DataMng::destination_name(std::string_view n, std::string_view e, int k) const {
  std::string name(qor::trim(map_chars(n, kRemovedChars, 0)));
  const std::string ext(qor::trim(map_chars(e, kRemovedChars, 0)));
  const TypeInfo* t = types_.info();
  if (t != nullptr && t->destination_kind == kDrawingFile) {
    name = std::string(qor::trim(map_chars(name, kReplacedChars, '_')));
    const std::string suffix = k > 0 ? "~" + std::to_string(k) : std::string();
    name.resize(qor::safe_cut(name, 8 - suffix.size()));
    return name + suffix + ext;
  }
  if (k > 0) name += "(" + std::to_string(k) + ")";
  return name + ext;
}

std::string DataMng::unique_destination(std::string_view title) const {
  const TypeInfo* t = types_.info();
  const std::string ext = t ? t->destination_extension : std::string();
  for (int k = 0;; ++k) {
    const std::string name = destination_name(title, ext, k);
    bool taken = false;
    for (const Entry& e : entries_)
      if (qor::iequal_sjis(destination_text(e), name)) taken = true;
    if (!taken) return name;
  }
}

void DataMng::set_destination(size_t i, std::string_view text) {
  if (i >= entries_.size()) return;
  Entry& entry = entries_[i];
  if (destination_mode == 2) {
    entry.destination_title = std::string(text);
    return;
  }
  const TypeInfo* t = types_.info();
  const std::string dest_ext = t ? t->destination_extension : std::string();
  std::string x = extension_of(text);
  std::string r(text.substr(0, text.size() - x.size()));
  std::string ext = dest_ext;
  if (t != nullptr && t->destination_kind == kDrawingFile) {
    if (is_drawing_extension(x))
      ext = x;
    else
      r = std::string(text);
  } else if (!qor::iequal_sjis(x, dest_ext)) {
    r = std::string(text);
  }
  entry.destination = destination_name(r, ext, 0);
  entry.destination_title = without_extension(text);
}

void DataMng::sort(int key, bool descending) {
  auto cmp = [&](const Entry& a, const Entry& b) {
    int c = 0;
    if (key == kSortResult) {
      c = a.result < b.result ? -1 : a.result > b.result ? 1 : 0;
      if (c == 0 && a.result == kConverterError)
        c = a.error_code < b.error_code ? -1 : a.error_code > b.error_code ? 1 : 0;
    }
    if (key == kSortDestination) {
      if (c == 0) c = compare_text(destination_text(a), destination_text(b));
      if (c == 0) c = compare_text(source_text(a), source_text(b));
    } else {
      if (c == 0) c = compare_text(source_text(a), source_text(b));
      if (c == 0) c = compare_text(destination_text(a), destination_text(b));
    }
    return descending ? c > 0 : c < 0;
  };
  std::stable_sort(entries_.begin(), entries_.end(), cmp);
}

void DataMng::precheck(std::string_view out_folder) {
  const std::string folder = with_separator(out_folder);
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.result == kConverted) continue;
    e.result = kNotConverted;
    e.error_code = 0;
    if (e.destination.empty()) {
      e.result = kNoDestinationName;
      continue;
    }
    if (!file_exists(e.source)) {
      e.result = kSourceMissing;
      continue;
    }
    const std::string dest = folder + e.destination;
    if (file_exists(dest)) {
      if (file_read_only(dest))
        e.result = kDestinationReadOnly;
      else if (!qor::iequal_sjis(e.destination, e.given_destination))
        e.result = kDestinationExists;
      continue;
    }
    for (size_t j = 0; j < i; ++j) {
      if (!qor::iequal_sjis(entries_[j].destination, e.destination)) continue;
      e.result = kSameDestination;
      if (entries_[j].result == kNotConverted) entries_[j].result = kSameDestination;
    }
  }
}

void DataMng::assign_work_names(std::string_view out_folder) {
  const std::string folder = with_separator(out_folder);
  const TypeInfo* t = types_.info();
  const std::string ext = t ? t->destination_extension : std::string();
  for (size_t i = 0; i < entries_.size(); ++i) {
    for (int n = 1; n <= 99999999; ++n) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%08d", n);
      const std::string name = buf + ext;
      if (file_exists(folder + name)) continue;
      bool taken = false;
      for (size_t j = 0; j < i && !taken; ++j) taken = entries_[j].destination == name;
      if (taken) continue;
      entries_[i].destination = name;
      break;
    }
  }
}

std::string DataMng::log_file(const Entry& e, std::string_view out_folder) {
  if (e.destination.empty()) return {};
  return with_separator(out_folder) + without_extension(e.destination) + ".log";
}

void DataMng::delete_logs(std::string_view out_folder) {
  for (Entry& e : entries_) {
    if (e.result != kConverted && e.result != kConverterError) continue;
    if (!e.log_made) continue;
    const std::string log = log_file(e, out_folder);
    if (!file_exists(log)) continue;
    const fs::path p = host(log);
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(p, ec);
    e.log_made = false;
  }
}

void DataMng::reset_results() {
  for (Entry& e : entries_) {
    e.result = kNotConverted;
    e.error_code = 0;
  }
}

void DataMng::change_extensions(std::string_view old_ext, std::string_view new_ext) {
  for (Entry& e : entries_) {
    if (e.destination.empty()) continue;
    const std::string ext = extension_of(e.destination);
    if (ext.empty()) {
      e.destination += new_ext;
    } else if (!old_ext.empty()) {
      if (e.destination.find(old_ext) != std::string::npos)
        e.destination = e.destination.substr(0, e.destination.size() - ext.size()) + std::string(new_ext);
      else
        e.destination += new_ext;
    }
  }
}

}  // namespace sxfbatch
