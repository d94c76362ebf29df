// Named marks of the running session, one INI table each under run/cad_et.
#include <cstdio>
#include <filesystem>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4cad_et/y4cad_et.h"

namespace y4cad_et {

namespace {

constexpr const char* kSection = "MARKS";

std::filesystem::path table_dir() { return qor::Workspace::run_dir() / "cad_et"; }

std::string hex(std::string_view s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The table file, and its lock held for one read, change and write.
struct Table {
  std::filesystem::path file;
  std::filesystem::path lock;
  explicit Table(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(table_dir(), ec);
    file = table_dir() / (name + ".ini");
    lock = table_dir() / (name + ".lock");
  }
};

}  // namespace

SessionMarks::SessionMarks(std::string table) : table_(std::move(table)) {}

std::string SessionMarks::key_of(std::string_view suite_path) {
  if (suite_path.empty()) return {};
  std::string full = qor::full_suite_path(suite_path);
  if (full.empty()) return {};
  // Folded as the path layer matches names: ASCII letters only, and never
  // the second byte of a double-byte character.
  for (size_t i = 0; i < full.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(full[i]);
    if (qor::is_lead(c, qor::LeadSet::Cp932) && i + 1 < full.size()) {
      ++i;
    } else if (c == '/') {
      full[i] = '\\';
    } else if (c >= 'a' && c <= 'z') {
      full[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  // Hex keeps "=", ";" and "[" of a name out of the INI syntax.
  return hex(full);
}

std::string SessionMarks::get(const std::string& key) const {
  if (key.empty() || !qor::Workspace::is_open()) return {};
  Table t(table_);
  qor::FileLock hold(t.lock);
  return qor::ini::get_or(t.file, kSection, key, "");
}

bool SessionMarks::set(const std::string& key, const std::string& value, bool replace) {
  if (key.empty() || value.empty() || !qor::Workspace::is_open()) return false;
  Table t(table_);
  qor::FileLock hold(t.lock);
  std::string now = qor::ini::get_or(t.file, kSection, key, "");
  if (now == value) return true;
  if (!now.empty() && !replace) return false;
  return qor::ini::write_string(t.file, kSection, key.c_str(), value.c_str());
}

bool SessionMarks::remove(const std::string& key, const std::string& value) {
  if (key.empty() || !qor::Workspace::is_open()) return false;
  Table t(table_);
  qor::FileLock hold(t.lock);
  std::string now = qor::ini::get_or(t.file, kSection, key, "");
  if (now.empty()) return true;
  if (!value.empty() && now != value) return false;
  return qor::ini::write_string(t.file, kSection, key.c_str(), nullptr);
}

}  // namespace y4cad_et
