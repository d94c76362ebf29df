// Modules ODN_MAR2, ODN_MARK and PART_CHK: the symbol code table held in
// memory for a run, with its lookups, and the parts check. A code table
// longer than the 200 entries of a table fills the table and no further.
#include <cstring>
#include <string>
#include <string_view>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "y4gr_zus/y4gr_zus.h"
#include "y4nubexd/y4nubexd.h"

namespace road {

namespace {

// Holds the symbol code table in memory in two forms and searches them by number, by group and
// part, or by the code at the front of a text. KIGOU_DB_INIT fills mar2 and OUDAN_KIGOU_FILE_INIT
// fills mark, both through load; the lookups read only these arrays and find nothing until the
// matching init has run. The arrays are used from entry 1, and the counts bound every search.
// EPARTS_CHECK guards the loading: when the parts file is not available, the count becomes 0.
struct Tables {
  KIGO_CODE_REC mar2[kKigoTable + 1] = {};
  int32_t mar2_count = 0;
  OUDAN_KIGOU_REC mark[kKigoTable + 1] = {};
  int32_t mark_count = 0;
};

Tables g_t;

// Loads the code records into `put` (entry i, record of index i).
template <class Put>
int32_t load(Put put) {
  if (EPARTS_CHECK() != 0) return 0;
  int32_t count = 0;
  bool going = OUDAN_KIGO_START();
  const int32_t max = OUDAN_KIGO_MAX_GET();
  for (int32_t i = 1; going && i <= kKigoTable; ++i) {
    KIGO_CODE_REC rec{};
    OUDAN_KIGO_MENORY_GET(i, &rec);
    // The count grows for skipped records too, so an entry's index equals its record's index: if
    // record 3 has another usage, entry 3 is not written and record 4 still goes to entry 4.
    ++count;
    if (rec.usage == 1 || rec.usage == 2) put(count, rec);
    if (max <= i) going = false;
  }
  OUDAN_KIGO_END();
  return count;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

// A number off the front of the text: digits, one point; ok when a digit
// was read.
bool read_real(std::string& text, double& value) {
  value = 0;
  bool any = false, decimals = false;
  double weight = 0.1;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      any = true;
      // In "12.5" the digits before the point build 1, then 12, and the 5 adds 5 * 0.1. The weight
      // drops tenfold for each further decimal.
      if (decimals) value += (c - '0') * weight, weight /= 10;
      else value = value * 10 + (c - '0');
    } else if (c == '.' && !decimals) {
      decimals = true;
    } else {
      // A second point stops the number just as a letter does, so "1.2.3" gives 1.2 and leaves
      // ".3".
      break;
    }
  }
  // Without a digit the text is left whole, even if a point was passed, so the caller can still
  // use it as a remark.
  if (any) text.erase(0, i);
  return any;
}

void split(std::string text, std::string& code, double& v1, double& v2, std::string& remark) {
  code.clear(), remark.clear();
  v1 = v2 = 0;
  const size_t slash = text.find('/');
  // Text before a slash is the remark: "ABC/HBR1.5W2" splits into remark "ABC", code "HBR", v1 =
  // 1.5 and v2 = 2.
  if (slash != std::string::npos) {
    remark = text.substr(0, slash);
    text.erase(0, slash + 1);
  }
  if (text.size() >= 2) {
    const bool side = text.size() > 2 && std::string_view("ELRS").find(text[2]) != std::string_view::npos;
    code = text.substr(0, side ? 3 : 2);
    text.erase(0, code.size());
  }
  // MM, RMS and RME take no values; what follows them is not read as a number.
  if (code != "MM" && code != "RMS" && code != "RME" && read_real(text, v1) && !text.empty() && text[0] == 'W') {
    text.erase(0, 1);
    read_real(text, v2);
  }
  // Without a slash, the text left behind the values becomes the remark; with one, the leftover is
  // dropped.
  if (slash == std::string::npos && !text.empty()) remark = text;
}

}  // namespace

// Gives 0 when the parts file is there, 1 when no path could be made or its drive is not ready,
// and 3 when the path is unusable or names no regular file.
int32_t EPARTS_CHECK() {
  uint8_t name[16], full[256] = {};
  qor::pstr_set(name, "EPART01.GRP", 15);
  MAKE_PAT_FNM(name, full);
  const std::string path(qor::pstr_view(full));
  if (path.empty() || !DEVREADY(path[0])) return 1;
  const qor::HostPath hp = qor::host_path(path);
  std::error_code ec;
  return hp.ok() && qor::fs::is_regular_file(hp.path, ec) ? 0 : 3;
}

void KIGOU_DB_INIT() {
  g_t.mar2_count = load([](int32_t i, const KIGO_CODE_REC& r) { g_t.mar2[i] = r; });
}
void KIGOU_DB_DONE() {}

void GET_GRP_PRT(int32_t number, int32_t& group, int32_t& part) {
  group = part = 0;
  // The sign of the number is ignored, so a reversed symbol finds the same entry. The loop runs to
  // the end, so the last match would win.
  for (int32_t i = 1; i <= g_t.mar2_count; ++i)
    if (g_t.mar2[i].no == std::abs(number)) group = g_t.mar2[i].group, part = g_t.mar2[i].part;
}

bool KNO_HA_MOJIKIGO(int32_t number) {
  bool text = false;
  for (int32_t i = 1; i <= g_t.mar2_count; ++i)
    if (g_t.mar2[i].no == std::abs(number)) {
      const uint8_t f = g_t.mar2[i].form;
      // The same three forms under which a memo carries a character parameter.
      text = f == 5 || f == 7 || f == 8;
    }
  return text;
}

void OUDAN_KIGOU_FILE_INIT() {
  g_t.mark_count = load([](int32_t i, const KIGO_CODE_REC& r) {
    OUDAN_KIGOU_REC& m = g_t.mark[i];
    m.no = r.no;
    // The sizes come from the target fields, so the source fields must be at least as long.
    std::memcpy(m.code, r.code, sizeof m.code);
    m.group = r.group, m.part = r.part;
    std::memcpy(m.name, r.name, sizeof m.name);
    std::memcpy(m.value1, r.value1, 4);
    std::memcpy(m.value2, r.value2, 4);
  });
}
void OUDAN_KIGOU_FILE_DONE() {}

int16_t OUDAN_KIGOU_FILE_CNT() { return int16_t(g_t.mark_count); }

void OUDAN_KIGOU_FILE_GET(int32_t i, OUDAN_KIGOU_REC& rec, bool& ok) {
  ok = i >= 1 && i <= g_t.mark_count;
  // An index out of range leaves the caller's rec unchanged.
  if (ok) rec = g_t.mark[i];
}

void OUDAN_KIGOU_FILE_CODENO(int32_t number, int32_t& index, uint8_t* code4, int32_t& group, int32_t& part,
                             bool& found) {
  index = group = part = 0;
  qor::pstr_set(code4, "", 4);
  // Number 0 counts as found, with index 0 and an empty code, so callers must not take found as
  // proof of a table entry.
  found = number == 0;
  if (found) return;
  for (int32_t i = 1; i <= g_t.mark_count; ++i)
    if (g_t.mark[i].no == std::abs(number)) {
      index = i, group = g_t.mark[i].group, part = g_t.mark[i].part;
      qor::pstr_set(code4, qor::pstr_view(g_t.mark[i].code), 4);
      found = true;
      return;
    }
}

void OUDAN_KIGOU_FILE_PARTS(int32_t group, int32_t part, int32_t& index, int32_t& number, uint8_t* code4,
                            bool& found) {
  index = number = 0;
  qor::pstr_set(code4, "", 4);
  found = false;
  // The sign of part is ignored but that of group is not, and the first matching entry ends the
  // search.
  for (int32_t i = 1; i <= g_t.mark_count; ++i)
    if (g_t.mark[i].group == group && g_t.mark[i].part == std::abs(part)) {
      index = i, number = g_t.mark[i].no;
      qor::pstr_set(code4, qor::pstr_view(g_t.mark[i].code), 4);
      found = true;
      return;
    }
}

void OUDAN_KIGOU_FILE_CODE(const uint8_t* text80, int32_t& index, uint8_t* code4, int32_t& group, int32_t& part,
                           double& value1, double& value2, uint8_t* remark80, bool& found) {
  found = false;
  // A null text is treated like an empty one and ends as not found.
  const std::string_view in = text80 ? qor::pstr_view(text80) : std::string_view();
  const std::string text = trimmed(in.substr(0, qor::safe_cut(in, 80)));
  std::string code, remark;
  double v1 = 0, v2 = 0;
  if (!text.empty()) {
    split(text, code, v1, v2, remark);
    for (int32_t i = 1; !code.empty() && i <= g_t.mark_count && !found; ++i)
      if (qor::pstr_view(g_t.mark[i].code) == code) {
        found = true;
        index = i, group = g_t.mark[i].group, part = g_t.mark[i].part;
      }
  }
  // Pieces split off a text with an unknown code are thrown away, so the caller gets zeros and
  // empty strings instead of a half-read result.
  if (!found) {
    index = group = part = 0;
    code.clear(), remark.clear();
    v1 = v2 = 0;
  }
  qor::pstr_set(code4, code.substr(0, qor::safe_cut(code, 4)), 4);
  // safe_cut picks the length, so that the limit of 80 does not split a double-byte character.
  qor::pstr_set(remark80, remark.substr(0, qor::safe_cut(remark, 80)), 80);
  value1 = v1, value2 = v2;
}

}  // namespace road
