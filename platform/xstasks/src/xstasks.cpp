// The stand-in tasks of the field-book input: answers from the workspace's
// settings, every request logged.
#include "xstasks/xstasks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace xstasks {

namespace {

// Each run_ function serves one exchange: it opens the channel with CTSKOPN, reads the tag and the
// spare byte through head(), then its own fields in a fixed order with fixed byte sizes, and picks
// its answer from the settings. The log line is written before the answer is sent, so the request
// is on record even when sending fails. The result is 0 when the whole answer went out and 1
// otherwise; a channel that does not open leaves no log line.
std::string fixed3(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// A missing or empty key, and text that std::stod rejects by throwing, all give the fallback.
double get_real(const char* program, const char* key, double fallback) {
  const auto v = qor::ini::get(settings_file(), program, key);
  if (!v || v->empty()) return fallback;
  try {
    return std::stod(*v);
  } catch (...) {
    return fallback;
  }
}

// A key that is present but empty counts as not set.
bool has(const char* program, const char* key) {
  const auto v = qor::ini::get(settings_file(), program, key);
  return v && !v->empty();
}

// The tag and the 0 byte every exchange starts with, as the log shows them.
bool head(TCB& tcb, std::string& line) {
  char tag[8] = {};
  uint8_t spare = 0;
  if (C_RECV(&tcb, tag, 8) != 0 || C_RECV(&tcb, &spare, 1) != 0) return false;
  // The tag has no terminating 0, so its length is given; it is taken as code page 932 and logged
  // as UTF-8.
  line += " tag \"" + qor::cp932_to_utf8(std::string_view(tag, 8)) + "\" spare " + std::to_string(spare);
  return true;
}

// Returns 1 so that a task can end with it directly as its exit code.
int incomplete(const char* program) {
  qor::append_run_log(kLogName, std::string(program) + " incomplete");
  return 1;
}

}  // namespace

std::string settings_file() { return (qor::Workspace::settings_dir() / "xstasks.ini").string(); }

bool set(const std::string& program, const std::string& key, const std::string& value) {
  return qor::ini::write_string(settings_file(), program.c_str(), key.c_str(), value.c_str());
}

int run_calc() {
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  std::string line = "XSCALC01";
  uint8_t flag = 0;
  if (!head(tcb, line) || C_RECV(&tcb, &flag, 1) != 0) return incomplete("XSCALC01");
  const uint8_t answer = uint8_t(qor::ini::get_int(settings_file(), "XSCALC01", "answer", 0));
  qor::append_run_log(kLogName, line + " flag " + std::to_string(flag) + " -> " + std::to_string(answer));
  return C_SEND(&tcb, &answer, 1) == 0 ? 0 : 1;
}

int run_list() {
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  std::string line = "XSDRAW01";
  uint8_t kind = 0, icons[81] = {};
  double distance = 0;
  int32_t station = 0;
  float plus = 0;
  // The chain stops at the first field that does not arrive. Its order and sizes are the
  // exchange's layout: 1, 8, 4, 4 and 81 bytes after the head.
  if (!head(tcb, line) || C_RECV(&tcb, &kind, 1) != 0 || C_RECV(&tcb, &distance, 8) != 0 ||
      C_RECV(&tcb, &station, 4) != 0 || C_RECV(&tcb, &plus, 4) != 0 || C_RECV(&tcb, icons, 81) != 0)
    return incomplete("XSDRAW01");
  line += " kind " + std::to_string(kind) + " distance " + fixed3(distance) + " station " +
          std::to_string(station) + " plus " + fixed3(plus) + " icons " + std::to_string(icons[0]);
  int16_t code = 7;
  // The station key decides whether anything was chosen; distance, plus or code set without it
  // have no effect. With station=7 alone, a sent distance of 20.000 goes back unchanged and the
  // code is 0.
  if (has("XSDRAW01", "station")) {
    distance = get_real("XSDRAW01", "distance", distance);
    station = int32_t(get_real("XSDRAW01", "station", station));
    plus = float(get_real("XSDRAW01", "plus", plus));
    code = int16_t(qor::ini::get_int(settings_file(), "XSDRAW01", "code", 0));
  }
  qor::append_run_log(kLogName, line + " -> distance " + fixed3(distance) + " station " + std::to_string(station) +
                                    " plus " + fixed3(plus) + " code " + std::to_string(code));
  const bool ok = C_SEND(&tcb, &distance, 8) == 0 && C_SEND(&tcb, &station, 4) == 0 &&
                  C_SEND(&tcb, &plus, 4) == 0 && C_SEND(&tcb, &code, 2) == 0;
  return ok ? 0 : 1;
}

int run_pick() {
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  std::string line = "SYMBPICK";
  uint8_t mode = 0, icons[17] = {};
  int16_t second = 0, symbol = 0;
  if (!head(tcb, line) || C_RECV(&tcb, &mode, 1) != 0 || C_RECV(&tcb, icons, 17) != 0 ||
      C_RECV(&tcb, &second, 2) != 0 || C_RECV(&tcb, &symbol, 2) != 0)
    return incomplete("SYMBPICK");
  line += " mode " + std::to_string(mode) + " icons " + std::to_string(icons[0]) + " second " +
          std::to_string(second) + " symbol " + std::to_string(symbol);
  // Stays -1, with the sent symbol, when no choice is set; second goes back as it came in both
  // cases.
  int8_t result = -1;
  if (has("SYMBPICK", "symbol")) {
    symbol = int16_t(qor::ini::get_int(settings_file(), "SYMBPICK", "symbol", 0));
    result = 0;
  }
  qor::append_run_log(kLogName, line + " -> second " + std::to_string(second) + " symbol " + std::to_string(symbol) +
                                    " result " + std::to_string(result));
  const bool ok = C_SEND(&tcb, &second, 2) == 0 && C_SEND(&tcb, &symbol, 2) == 0 && C_SEND(&tcb, &result, 1) == 0;
  return ok ? 0 : 1;
}

int run_convert_recorder() {
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  std::string line = "XSLEVCNV";
  uint8_t all = 0;
  double from = 0, to = 0;
  int32_t mode = 0;
  if (!head(tcb, line) || C_RECV(&tcb, &all, 1) != 0 || C_RECV(&tcb, &from, 8) != 0 ||
      C_RECV(&tcb, &to, 8) != 0 || C_RECV(&tcb, &mode, 4) != 0)
    return incomplete("XSLEVCNV");
  const uint8_t answer = uint8_t(qor::ini::get_int(settings_file(), "XSLEVCNV", "answer", 0));
  // The fields after the tag and the spare byte as they came.
  uint8_t bytes[21];
  // The fields are put back together at offsets 0, 1, 9 and 17, which fills the 21 bytes without
  // gaps, as they were received.
  bytes[0] = all;
  std::memcpy(bytes + 1, &from, 8);
  std::memcpy(bytes + 9, &to, 8);
  std::memcpy(bytes + 17, &mode, 4);
  std::string hex;
  for (uint8_t b : bytes) {
    char x[4];
    // Two digits and the closing 0 fit in x; a little-endian 20.0 shows as 0000000000003440.
    std::snprintf(x, sizeof x, "%02x", b);
    hex += x;
  }
  qor::append_run_log(kLogName, line + " all " + std::to_string(all) + " from " + fixed3(from) + " to " +
                                    fixed3(to) + " mode " + std::to_string(mode) + " bytes " + hex + " -> " +
                                    std::to_string(answer));
  return C_SEND(&tcb, &answer, 1) == 0 ? 0 : 1;
}

}  // namespace xstasks
