#include "y4squeez/new_drawing.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qcore/writer_lock.h"

namespace squeez {

namespace fs = std::filesystem;

namespace {

// The folder part of an absolute suite path, up to and with its last
// separator (a 0x5C trail byte is not one).
std::string folder_of(const std::string& full) {
  size_t cut = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    auto c = uint8_t(full[i]);
    if (qor::is_lead(c) && i + 1 < full.size()) {
      ++i;
      continue;
    }
    if (c == '\\' || c == '/' || c == ':') cut = i + 1;
  }
  return full.substr(0, cut);
}

void remove_host(const std::string& suite) {
  auto h = qor::host_path(suite);
  std::error_code ec;
  if (h.ok()) fs::remove(h.path, ec);
}

}  // namespace

bool NewDrawing::open(const std::string& path, int16_t capacity) {
  target_ = qor::full_suite_path(path);
  if (target_.empty()) return false;
  char name[32];
  std::snprintf(name, sizeof name, "~SQ%X.TMP", unsigned(getpid()));
  temp_ = folder_of(target_) + name;
  remove_host(temp_);
  // Noted as this process's: a run killed before the rename leaves no
  // target, and a later run removes the temporary.
  if (auto h = qor::host_path(temp_); h.ok()) qor::own_path(h.path);
  if (DB_OPEN_LONG_LENGTH(cb_, temp_.c_str(), capacity) != 0) {
    remove_host(temp_);
    temp_.clear();
    return false;
  }
  open_ = true;
  return true;
}

bool NewDrawing::commit() {
  if (!open_) return false;
  open_ = false;
  bool closed = DB_CLOSE(cb_) == 0;
  auto from = qor::host_path(temp_);
  auto to = qor::host_path(target_);
  std::error_code ec;
  // Not over a drawing that another process holds open to write back.
  const bool claimed = to.ok() && qor::claim_for_writing(to.path);
  if (closed && from.ok() && claimed) fs::rename(from.path, to.path, ec);
  if (claimed) qor::release_writing(to.path);
  bool ok = closed && from.ok() && claimed && !ec;
  if (!ok) remove_host(temp_);
  temp_.clear();
  return ok;
}

void NewDrawing::abandon() {
  if (open_) DB_CLOSE(cb_);
  open_ = false;
  if (!temp_.empty()) remove_host(temp_);
  temp_.clear();
}

}  // namespace squeez
