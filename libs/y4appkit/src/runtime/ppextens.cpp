// Module PPEXTENS: run-time wrappers for dates, files, folders, drives,
// program start and text-file appends.
#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "y4appkit/runtime.h"
#include "y4cstdrv/y4cstdrv.h"
#include "y4nubexd/nubex.h"

namespace {

qor::HostPath host_of(const uint8_t* name) { return qor::host_path(qor::pstr_view(name)); }

std::string_view skip_blanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

void local_now(std::tm& tm, long& usec) {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  time_t t = tv.tv_sec;
  ::localtime_r(&t, &tm);
  usec = tv.tv_usec;
}

}  // namespace

namespace y4appkit::rt {

bool append_line(const uint8_t* name, const char* line, size_t length) {
  qor::HostPath hp = host_of(name);
  if (!hp.ok()) return false;
  int fd = ::open(hp.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::string out(line, length);
  out += "\r\n";
  bool ok = ::write(fd, out.data(), out.size()) == ssize_t(out.size());
  ::close(fd);
  return ok;
}

}  // namespace y4appkit::rt

extern "C" {

void GET_DATE_YMD(int32_t* year, int32_t* month, int32_t* day) {
  std::tm tm{};
  long usec = 0;
  local_now(tm, usec);
  *year = tm.tm_year + 1900;
  *month = tm.tm_mon + 1;
  *day = tm.tm_mday;
}

void GET_TIME_HMS(int32_t* hour, int32_t* minute, int32_t* second, int32_t* fraction) {
  std::tm tm{};
  long usec = 0;
  local_now(tm, usec);
  *hour = tm.tm_hour;
  *minute = tm.tm_min;
  *second = tm.tm_sec;
  *fraction = int32_t(usec / 10000);
}

void DELETE_FILE(const uint8_t* name) {
  qor::HostPath hp = host_of(name);
  if (hp.ok()) ::unlink(hp.path.c_str());
}

void RENAME_FILE(const uint8_t* old_name, const uint8_t* new_name) {
  qor::HostPath from = host_of(old_name), to = host_of(new_name);
  if (from.ok() && to.ok()) std::rename(from.path.c_str(), to.path.c_str());
}

void EXIT_PROGRAM(int32_t code) {
  std::fflush(nullptr);
  std::exit(code);
}

bool FILE_EXISTS(const uint8_t* name) {
  qor::HostPath hp = host_of(name);
  std::error_code ec;
  return hp.ok() && qor::fs::is_regular_file(hp.path, ec);
}

bool DIR_EXISTS(const uint8_t* path) {
  std::string p(qor::pstr_view(path));
  int32_t drive = p.size() >= 2 && p[1] == ':' ? uint8_t(p[0]) : _cGetDrive();
  char saved[Y4CSTDRV_DIR_SIZE];
  if (_cGetDir(drive, saved) != 0) return false;
  bool ok = _cSetDir(p.c_str()) == 0;
  _cSetDir(saved);
  return ok;
}

void SET_CUR_DRIVE(uint8_t drive) { qor::set_current_drive(char(drive)); }

uint8_t GET_CUR_DRIVE(void) { return uint8_t(_cGetDrive()); }

void DEL_HEAD_BLANKS(uint8_t* text) {
  std::string rest(skip_blanks(qor::pstr_view(text)));
  qor::pstr_set(text, rest);
}

void START_PROGRAM(const uint8_t* command_line, int32_t* result) {
  *result = 0;
  std::string_view line = skip_blanks(qor::pstr_view(command_line));
  size_t blank = line.find(' ');
  std::string_view program = line.substr(0, blank);
  std::string_view args = blank == std::string_view::npos ? std::string_view() : skip_blanks(line.substr(blank));
  std::string exe = nubex::program_path(program);
  if (exe.empty()) return;
  std::vector<std::string> argv{exe};
  while (!args.empty()) {
    size_t end = args.find(' ');
    argv.emplace_back(args.substr(0, end));
    args = end == std::string_view::npos ? std::string_view() : skip_blanks(args.substr(end));
  }
  pid_t pid = qor::proc::spawn(argv);
  *result = pid > 0 ? int32_t(pid) : 0;
}

void APPEND_TEXT_LINE(const uint8_t* name, const uint8_t* text) {
  std::string_view t = qor::pstr_view(text);
  y4appkit::rt::append_line(name, t.data(), t.size());
}

void APPEND_TEXT_INT(const uint8_t* name, const uint8_t* text, int32_t value) {
  char num[16];
  std::snprintf(num, sizeof num, "%6d", value);
  std::string line(qor::pstr_view(text));
  line += ' ';
  line += num;
  y4appkit::rt::append_line(name, line.data(), line.size());
}

void APPEND_TEXT_REAL(const uint8_t* name, const uint8_t* text, double value) {
  // The run-time's floating form in 14 characters: sign place, one digit,
  // five decimals and a four-digit exponent.
  char num[40];
  std::snprintf(num, sizeof num, "%.5E", value);
  std::string s = num;  // "1.50000E+00", "-1.50000E-123", "INF"
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string exp = s.substr(e + 2);
    s = s.substr(0, e + 2) + std::string(exp.size() < 4 ? 4 - exp.size() : 0, '0') + exp;
  }
  char field[48];
  std::snprintf(field, sizeof field, "%14s", s.c_str());
  std::string line(qor::pstr_view(text));
  line += ' ';
  line += field;
  y4appkit::rt::append_line(name, line.data(), line.size());
}

}  // extern "C"
