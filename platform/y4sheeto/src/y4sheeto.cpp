// The sheet output stand-in: fields kept per sheet, each closed sheet
// written whole as a UTF-8 transcript into the workspace's output folder.
#include "y4sheeto/y4sheeto.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "qcore/paths.h"
#include "qcore/text.h"

namespace {

namespace fs = std::filesystem;

// Assigning Sheet{} closes the sheet, leaves an open record and drops the collected text in one
// step; the calls below rely on this to reset.
struct Sheet {
  bool open = false;
  // True between PRN_REC_BLOCK_FIELD_STT and its END; PRN_REC_FIELD is refused outside that span.
  bool in_record = false;
  std::string form;    // file-name safe
  std::string lines;   // the transcript so far
};

// Guards g_sheet and g_runs. It is not recursive, so code that already holds it must not call
// put().
std::mutex g_mutex;
Sheet g_sheet;
int32_t g_runs = 0;

std::string text_of(const uint8_t* p) {
  if (p == nullptr) return {};
  std::string shown(qor::pstr_view(p));
  // A line break inside a field would split its transcript line, so control bytes become '?'.
  // Double-byte characters survive this, because their second bytes start at 0x40. The cast keeps
  // bytes from 0x80 up from comparing as negative where char is signed.
  for (char& ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
  return qor::cp932_to_utf8(shown);
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Only letters, digits, '-' and '_' of the caller's form name reach the file name.
std::string safe_form(std::string_view form) {
  std::string out;
  for (char ch : form) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                    ch == '-' || ch == '_';
    // Spaces vanish wherever they stand: "XSOBS   " gives "XSOBS", and an all-blank name gives the
    // empty text that GR_PRN_OPEN_SHEET refuses. Other bytes turn into '_', so "../x" gives
    // "___x".
    if (ch == ' ') continue;
    out += ok ? ch : '_';
  }
  return out;
}

// The sheet is written whole to a temporary of the process, synced, and
// then linked under the first free "<form>-<nnnn>.txt": a link never
// replaces a name that exists, so two processes closing sheets of one form
// at once take two numbers and neither sheet is lost.
bool write_sheet(const Sheet& s) {
  std::error_code ec;
  const fs::path folder = qor::Workspace::root() / y4sheeto::kOutputFolder;
  fs::create_directories(folder, ec);
  // The process id keeps processes from sharing a temporary; inside one process the caller holds
  // g_mutex.
  const fs::path temp = folder / (s.form + ".part." + std::to_string(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const char* p = s.lines.data();
  size_t left = s.lines.size();
  bool ok = true;
  // write() may take only part of the data, so the rest is offered again from where it stopped.
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) ok = false;
    else {
      p += n;
      left -= size_t(n);
    }
  }
  // The system call stands left of && so that it runs even after a failed write; otherwise the
  // descriptor would stay open.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  bool linked = false;
  // With -0001 taken, link() fails with EEXIST and n = 2 tries -0002. Any other error ends the
  // search, as does running past 9999.
  for (int n = 1; ok && !linked && n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "-%04d.txt", n);
    const fs::path target = folder / (s.form + name);
    if (::link(temp.c_str(), target.c_str()) == 0) linked = true;
    else if (errno != EEXIST) ok = false;
  }
  ::unlink(temp.c_str());
  if (!linked) return false;
  // Syncing the folder makes the new name itself durable. The sheet is already in place, so a
  // failure here does not change the result.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Appends one line under the lock; returns 1 and adds nothing when no sheet is open, or when the
// line needs a record and none is open.
int32_t put(std::string line, bool needs_record) {
  std::lock_guard lock(g_mutex);
  if (!g_sheet.open || (needs_record && !g_sheet.in_record)) return 1;
  g_sheet.lines += line + "\n";
  return 0;
}

}  // namespace

extern "C" {

int32_t NBXROAD_SHEET_START(void) {
  std::lock_guard lock(g_mutex);
  ++g_runs;
  return 0;
}

int32_t NBXROAD_SHEET_END(void) {
  std::lock_guard lock(g_mutex);
  if (g_runs > 0) --g_runs;
  // A sheet still open here is discarded without being written.
  g_sheet = Sheet{};
  return 0;
}

// The handle receives a status, 0 for opened and 1 for refused. A refused open leaves a sheet that
// is already open untouched.
void GR_PRN_OPEN_SHEET(const uint8_t* form, const uint8_t* target, int32_t* handle) {
  std::lock_guard lock(g_mutex);
  const std::string name = safe_form(form != nullptr ? qor::pstr_view(form) : std::string_view());
  int32_t rc = 1;
  if (!g_sheet.open && !name.empty()) {
    g_sheet = Sheet{};
    g_sheet.open = true;
    g_sheet.form = name;
    // The title keeps the caller's form text, only trimmed and converted, while the file name uses
    // the reduced form.
    g_sheet.lines = "sheet " + trimmed(text_of(form)) + " target " + trimmed(text_of(target)) + "\n";
    rc = 0;
  }
  if (handle != nullptr) *handle = rc;
}

void GR_PRN_CLOSE_SHEET(uint8_t print, uint8_t create, int32_t copy_count, uint8_t close_option,
                        int32_t* handle) {
  std::lock_guard lock(g_mutex);
  int32_t rc = 1;
  if (g_sheet.open) {
    g_sheet.lines += "close print " + std::to_string(print) + " create " + std::to_string(create) +
                     " copies " + std::to_string(copy_count) + " option " + std::to_string(close_option) +
                     "\n";
    rc = write_sheet(g_sheet) ? 0 : 1;
  }
  // The sheet is reset even when writing failed, so the next open succeeds but the failed
  // transcript cannot be closed again.
  g_sheet = Sheet{};
  if (handle != nullptr) *handle = rc;
}

void PRN_FRM_SIZE_GET(int32_t field, int32_t* status, double* width, double* height) {
  std::lock_guard lock(g_mutex);
  const bool picture = g_sheet.open && field == 12;
  if (status != nullptr) *status = picture ? 0 : 1;
  if (width != nullptr) *width = picture ? y4sheeto::kPictureWidth : 0.0;
  if (height != nullptr) *height = picture ? y4sheeto::kPictureHeight : 0.0;
}

int32_t PRN_REC_FIELD_STT_MODE(int32_t block) { return put("block " + std::to_string(block), false); }

int32_t PRN_REC_BLOCK_FIELD_STT(int32_t block) {
  // Testing and setting in_record must happen under one lock, so this appends its line directly
  // instead of through put().
  std::lock_guard lock(g_mutex);
  if (!g_sheet.open || g_sheet.in_record) return 1;
  g_sheet.in_record = true;
  g_sheet.lines += "record " + std::to_string(block) + "\n";
  return 0;
}

int32_t PRN_REC_BLOCK_FIELD_END(void) {
  std::lock_guard lock(g_mutex);
  if (!g_sheet.in_record) return 1;
  g_sheet.in_record = false;
  return 0;
}

int32_t PRN_REC_FIELD_LF(int32_t count, int32_t block) {
  return put("lf " + std::to_string(count) + " " + std::to_string(block), false);
}

int32_t PRN_REC_FIELD_END(void) { return put("block end", false); }

int32_t PRN_REC_FIELD(int32_t field, const uint8_t* text) {
  return put("  " + std::to_string(field) + " " + text_of(text), true);
}

int32_t PRN_ONE_FIELD(int32_t field, const uint8_t* text) {
  return put("field " + std::to_string(field) + " " + text_of(text), false);
}

int32_t PRN_ONE_FIELD_PAGE(int32_t field, const uint8_t* text) {
  return put("page field " + std::to_string(field) + " " + text_of(text), false);
}

int32_t PRN_ONE_FIELD_DRFT(int32_t field, const SHEET_PICTURE* picture) {
  if (picture == nullptr) return 1;
  return put("picture " + std::to_string(field) + " " + trimmed(text_of(picture->name)) + " " +
                 std::to_string(picture->width) + " " + std::to_string(picture->height),
             false);
}

bool ST_OF_NULL(const uint8_t* text) {
  if (text == nullptr) return true;
  const std::string_view s = qor::pstr_view(text);
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ') continue;
    // 0x81 0x40 is the double-byte space of code page 932. Both bytes are skipped together, so 81
    // 40 20 counts as blank, while a lone 0x81 at the end does not.
    if (c == 0x81 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x40) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

}  // extern "C"
