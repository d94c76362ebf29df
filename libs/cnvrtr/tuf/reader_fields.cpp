// TUF reader: the fields of a record, read and deleted from the front of
// the record text.
#include <cmath>
#include <cstdint>
#include <string>

#include "cnvtext/cnvtext.h"
#include "core/logfile.h"
#include "qcore/text.h"
#include "tuf/reader.h"

namespace cnvrtr::tufin {

namespace {

constexpr size_t kFieldMax = 80;
constexpr size_t kNameBlanks = 16;

bool g_bad_number = false;

// The next field as a real; false (0) when none is left or it is not a
// number. The field and one comma after it are deleted either way.
bool next_real(std::string& st, double& value) {
  value = 0.0;
  const size_t first = st.find_first_not_of(' ');
  if (first == std::string::npos) {
    st.clear();
    return false;
  }
  st.erase(0, first);
  if (!st.empty() && st.front() == ',') st.erase(0, 1);
  const size_t comma = st.find(',');
  const size_t end = comma == std::string::npos ? st.size() : comma;
  const std::string field = st.substr(0, std::min(end, kFieldMax));
  st.erase(0, comma == std::string::npos ? end : end + 1);
  if (!cnvtext::read_real(field, value)) {
    note_bad_number();
    return false;
  }
  return true;
}

// The next field rounded to an integer within [lo, hi]; a value outside
// is refused without a log entry (the handlers' range rules).
bool next_int(std::string& st, double lo, double hi, int64_t& value) {
  double v = 0;
  value = 0;
  if (!next_real(st, v)) return false;
  const double r = std::round(v);
  if (r < lo || r > hi) return false;
  value = static_cast<int64_t>(r);
  return true;
}

}  // namespace

void note_bad_number() { g_bad_number = true; }

bool take_bad_number() {
  const bool was = g_bad_number;
  g_bad_number = false;
  return was;
}

void STRING_KEY_DEL(std::string& st, std::string_view key) {
  key = key.substr(0, 16);
  if (key.empty()) return;
  const size_t at = st.find(key);
  if (at != std::string::npos) st.erase(at, key.size());
}

int16_t CAHRSTRINGPOS(std::string_view ch, std::string_view st) {
  const qor::PStr c(ch);
  const qor::PStr s(st);
  return POSCHARLONGSTRING(&c.len, &s.len);
}

bool LONGREAL_VALUE_RTN(std::string& st, double& value) { return next_real(st, value); }

bool SHORTREAL_VALUE_RTN(std::string& st, float& value) {
  double v = 0;
  const bool ok = next_real(st, v);
  value = static_cast<float>(v);
  return ok;
}

bool HALF_INT_VALUE_RTN(std::string& st, int16_t& value) {
  int64_t v = 0;
  const bool ok = next_int(st, INT16_MIN, INT16_MAX, v);
  value = static_cast<int16_t>(v);
  return ok;
}

bool INT_VALUE_RTN(std::string& st, int32_t& value) {
  int64_t v = 0;
  const bool ok = next_int(st, INT32_MIN, INT32_MAX, v);
  value = static_cast<int32_t>(v);
  return ok;
}

bool UNSGN_QUAT_VALUE_RTN(std::string& st, uint8_t& value) {
  int64_t v = 0;
  if (!next_int(st, 0, 255, v)) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

void NAME_RTN(std::string& st, std::string& name) {
  trim(st);
  if (!st.empty() && st.front() == ',') {
    name.assign(kNameBlanks, ' ');
    return;
  }
  const size_t comma = st.find(',');
  if (comma == std::string::npos) {
    name.clear();
    return;
  }
  name = st.substr(0, comma);
  st.erase(0, comma + 1);
}

bool LONGSTRING_RTN(std::string& st, std::string& text) {
  text.clear();
  const size_t open = st.find('"');
  const size_t close = open == std::string::npos ? open : st.find('"', open + 1);
  if (close == std::string::npos) return false;
  text = st.substr(open + 1, close - open - 1);
  st.erase(0, close + 1);
  return true;
}

bool STRING_RTN(std::string& st, std::string& text) {
  const bool ok = LONGSTRING_RTN(st, text);
  text.resize(qor::safe_cut(text, kFieldMax, qor::LeadSet::Ext));
  st.clear();
  return ok;
}

void log_record(int32_t code, std::string_view message, std::string_view record) {
  std::string text(message);
  if (!record.empty()) text += ": " + std::string(record);
  const qor::PStr msg(text.substr(0, qor::safe_cut(text, 80, qor::LeadSet::Ext)));
  LOGOUT(code, &msg.len);
}

}  // namespace cnvrtr::tufin
