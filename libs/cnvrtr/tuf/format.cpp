// Field formats of TUF records, built on the converter's number texts.
#include "tuf/format.h"

#include <cmath>
#include <string>

#include "cnvtext/cnvtext.h"
#include "core/logfile.h"
#include "qcore/text.h"

namespace cnvrtr::tuf {

namespace {

// Log code of a text whose double quote was replaced.
constexpr int32_t kQuoteReplaced = 30010;

std::string from_pstr(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// 10^n as the converter computes it (ROUND(e^(n ln 10))).
double power10(int n) { return static_cast<double>(EXP10(static_cast<int16_t>(n))); }

bool is_lead(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The standard line types of the SXF drafting standard: the drawing's
// Japanese name (after "$$SXF") and the English name of the TUF file.
const char* const kSxfNames[][2] = {
    {"破線", "dashed"},
    {"跳び破線", "dashed spaced"},
    {"一点長鎖線", "long dashed dotted"},
    {"二点長鎖線", "long dashed double-dotted"},
    {"三点長鎖線", "long dashed triplicate-dotted"},
    {"点線", "dotted"},
    {"一点鎖線", "chain"},
    {"二点鎖線", "chain double dash"},
    {"一点短鎖線", "dashed dotted"},
    {"一点二短鎖線", "double-dashed dotted"},
    {"二点短鎖線", "dashed double-dotted"},
    {"二点二短鎖線", "double-dashed double-dotted"},
    {"三点短鎖線", "dashed triplicate-dotted"},
    {"三点二短鎖線", "double-dashed triplicate-dotted"},
};

constexpr std::string_view kSxfPrefix = "$$SXF";

}  // namespace

// LONGREAL_TO_STR_KETA (LONGREAL_TO_STR with 5 decimals, ATTR_TO_STR with 2).
std::string real(double v, int decimals) {
  uint8_t buf[81] = {};
  REAL_TO_STR(1, static_cast<int16_t>(decimals), v, buf);
  return from_pstr(buf);
}

// ANGLE_TO_STR.
std::string angle(double v) {
  uint8_t buf[81] = {};
  ANG_TO_STR(v, 10, buf);
  return from_pstr(buf);
}

// LONGREAL_TO_INTSTR with n = 2.
std::string hundredths(float v) {
  const double scaled = std::trunc(static_cast<double>(v) * power10(2));
  return std::isfinite(scaled) ? std::to_string(static_cast<int64_t>(scaled)) : "0";
}

std::string width_hundredths(float v) {
  const float scaled = static_cast<float>(static_cast<double>(v) * power10(2));
  const double t = std::trunc(static_cast<double>(scaled));
  return std::isfinite(t) ? std::to_string(static_cast<int64_t>(t)) : "0";
}

// BOOLEAN_TO_STR.
std::string flag(bool v) { return v ? "1" : "0"; }

std::string quoted(std::string_view text) {
  std::string out = "\"";
  bool replaced = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (is_lead(c) && i + 1 < text.size()) {
      out += text.substr(i, 2);
      ++i;
    } else if (c == '"') {
      out += "\x81\x68";  // "”"
      replaced = true;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  if (replaced) {
    qor::PStr msg("TUF: double quote in text written as full-width: " + std::string(text));
    LOGOUT(kQuoteReplaced, &msg.len);
  }
  return out;
}

std::string line_type_name(std::string_view name) {
  if (name.substr(0, kSxfPrefix.size()) != kSxfPrefix) return std::string(name);
  const std::string_view rest = name.substr(kSxfPrefix.size());
  for (const auto& row : kSxfNames)
    if (rest == row[0]) return row[1];
  return std::string(rest);
}

std::string CONV_SXF_LINE_NAME(std::string_view name) {
  if (name == "continuous") return {};
  for (const auto& row : kSxfNames)
    if (name == row[1]) return std::string(kSxfPrefix) + row[0];
  return std::string(name);
}

Record& Record::field(std::string_view text) {
  line_ += ',';
  line_ += text;
  return *this;
}

void Record::write() const { write_line(line_); }

}  // namespace cnvrtr::tuf
