// Line-type registry, the names of "DXFLTYPE.TXT" and the LTYPE table.
#include "dxfout/ltype.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/logfile.h"
#include "dxfout/output.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

// Gives each line kind a name for the entities and later writes the LTYPE table that defines those
// names. LTYPE_RESET comes first, then LTYPE_LOAD, which reads the names of "DXFLTYPE.TXT" and
// strikes unknown ones from the shared conditions. LTYPE_BUFF_PUT then answers from the conditions
// or from the registry of generated types, adding to it as needed. LTYPE_ADD_PUT comes last, into
// an open output file, since it writes the registry as it stands and completes the dotted entries
// while doing so.
std::vector<ltype_dat> g_ltypes;        // LTYPE_DAT
int16_t g_ltype_no[7] = {};            // LTYPE_NO of line kinds 1..6
std::vector<std::string> g_file_names;  // NMTBL
bool g_full_logged = false;

// One group pair of the file: the two lines as read and the code and value
// with every blank removed.
struct Pair {
  std::string code, data;    // CODE, DATA
  std::string code2, data2;  // CODE2, DATA2
};

std::string no_blanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::string cut32(std::string_view s) { return std::string(s.substr(0, qor::safe_cut(s, 32))); }

// The pairs of "DXFLTYPE.TXT"; empty when the file is missing. A code line
// below "0" or above "999" stands alone.
std::vector<Pair> read_pairs() {
  std::vector<Pair> pairs;
  qor::PStr name(qor::dirs::folder(8) + kLtypeFile);
  if (!L_FSTAT(name.raw())) return pairs;
  const int32_t size = FILESIZE(name.raw());
  std::string bytes(size > 0 ? size_t(size) : 0, '\0');
  int32_t h = 0;
  if (PAS_RESET(&h, name.raw()) != 0) return pairs;
  // A failed read leaves no bytes, so it ends like a missing file: no pairs.
  if (size > 0 && PAS_READ(h, bytes.data(), size) != 0) bytes.clear();
  PAS_CLOSE(h);
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    // A last line without a line end still counts, and the CR is dropped below, so both LF and CR
    // LF files are read.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    from = end + 1;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    Pair p;
    p.code2 = lines[i];
    p.code = no_blanks(p.code2);
    // Compared as text, not as numbers: an empty line sorts below "0" and a word such as "LTYPE"
    // above "999", so both are skipped without taking the next line as their value.
    if (p.code < "0" || p.code > "999") continue;
    if (i + 1 < lines.size()) p.data2 = lines[++i];
    p.data = no_blanks(p.data2);
    pairs.push_back(std::move(p));
  }
  return pairs;
}

// True for versions above AC1009, the ones that get handles, subclass markers and the 74 groups.
bool r13() { return GETDXFVERSION() > kAC1009; }

void put(int32_t& rtn, std::string_view code, std::string_view value) {
  // DXF_FILE_WRITE sets its status afresh on each call; given rtn directly, a later success would
  // wipe out an earlier failure.
  int32_t st = 0;
  DXF_FILE_WRITE(st, std::string(code) + "\r\n" + std::string(value));
  keep_failure(rtn, st);
}

void handle(int32_t& rtn) {
  // Must start at 0, because HANDLENOPUT returns without touching it up to AC1009.
  int32_t st = 0;
  HANDLENOPUT(st);
  keep_failure(rtn, st);
}

void record_head(int32_t& rtn, std::string_view name) {
  put(rtn, "  0", "LTYPE");
  handle(rtn);
  if (r13()) {
    put(rtn, "100", "AcDbSymbolTableRecord");
    put(rtn, "100", "AcDbLinetypeTableRecord");
  }
  put(rtn, "  2", name);
}

// Start of the definition `style` (upper case) among the pairs: the index
// behind its name pair, or npos. Blanks do not count on either side, so a
// name the conditions kept with its blanks finds its definition.
size_t find_definition(const std::vector<Pair>& pairs, const std::string& style) {
  const std::string want = no_blanks(style);
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].code == "2" && qor::upper_sjis(cut32(pairs[i].data)) == want) return i + 1;
  return std::string::npos;
}

void copy_definition(int32_t& rtn, const std::vector<Pair>& pairs, size_t at, const std::string& style) {
  record_head(rtn, style);
  const bool v13 = r13();
  bool after49 = false;
  for (size_t i = at; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    // The next code 0 opens another record, which ends this definition.
    if (p.code == "0") break;
    // record_head has already written this record's own handle and subclass markers.
    if (p.code == "5" || p.code == "100") continue;
    if (!v13) {
      static const char* const dropped[] = {"9", "44", "45", "46", "50", "74", "75", "340"};
      if (std::any_of(std::begin(dropped), std::end(dropped), [&](const char* c) { return p.code == c; }))
        continue;
    }
    // Above AC1009 a dash length (49) has to be followed by a 74; where the file has none, a 0 is
    // put in. Two 49 groups in a row come out as 49, 74, 49, 74, the last 74 after the loop.
    if (after49 && p.code != "74") put(rtn, " 74", "     0");
    put(rtn, p.code2, p.data2);
    after49 = v13 && p.code == "49";
  }
  if (after49) put(rtn, " 74", "     0");
}

// The pattern groups of a generated line type.
void pattern(int32_t& rtn, ltype_dat& e) {
  // Bounds the count to the ten lengths an entry holds.
  int n = std::clamp<int>(e.segcnt, 0, 10);
  auto dash = [&](double v) {
    put(rtn, " 49", real_str(v));
    if (r13()) put(rtn, " 74", "     0");
  };
  switch (e.lno) {
    case 1:
      // LTYPE_BUFF_PUT registers dotted lines without lengths; the real pattern is stored in the
      // entry here. From then on a search with a count of 0 no longer matches it, so names must
      // not be asked for after the table is written.
      e.segcnt = 2;
      e.segs[0] = e.segs[1] = 0.5f;
      n = 2;
      [[fallthrough]];
    case 2:
    case 3:
    case 4: {
      // Kinds 2, 3 and 4 have a set number of lengths (2, 4 and 6), whatever segcnt says.
      const int fixed = e.lno == 3 ? 4 : e.lno == 4 ? 6 : 2;
      double sum = 0;
      for (int j = 0; j < fixed; ++j) sum += e.segs[j];
      put(rtn, " 73", GRPSTR6(fixed));
      put(rtn, " 40", real_str(sum));
      // Odd positions are gaps and go out negative: lengths 3 and 1 give a total of 4, then 3 and
      // -1.
      for (int j = 0; j < fixed; ++j) dash(j % 2 ? -double(e.segs[j]) : double(e.segs[j]));
      return;
    }
    case 5:
    case 6: {
      if (n == 0) break;
      double sum = 0;
      for (int j = 0; j < n; ++j) sum += e.segs[j];
      put(rtn, " 73", GRPSTR6(n));
      put(rtn, " 40", real_str(sum));
      for (int j = 0; j + 1 < n; j += 2) {
        dash(e.segs[j]);
        dash(-double(e.segs[j + 1]));
      }
      return;
    }
    default:
      break;
  }
  // Solid lines, and kinds 5 and 6 without lengths, get a pattern of no elements.
  put(rtn, " 73", "     0");
  put(rtn, " 40", "0.0");
}

const char* description(int lno) {
  switch (lno) {
    case 1: return "点線";
    case 2: return "破線";
    case 3: return "一点鎖線";
    case 4: return "二点鎖線";
    case 5: return "三点鎖線";
    case 6: return "拡張線";
    default: return "実線";
  }
}

std::string name_of(const ltype_dat& e) { return std::string(qor::pstr_view(e.ltype_name)); }

ltype_dat make_entry(const std::string& name, int lno, int segcnt, const float* segs) {
  ltype_dat e{};
  qor::pstr_set(e.ltype_name, name, 32);
  e.lno = int16_t(lno);
  e.segcnt = uint8_t(segcnt);
  // Copies ten floats whatever segcnt is, so `segs` must point to that many.
  std::memcpy(e.segs, segs, sizeof e.segs);
  return e;
}

// Holds the stored count to the table's size, so loops over the line kinds stay inside it.
int lknd_count(const Lknd& l) { return std::clamp<int>(l.TblMax, 0, kLkndMax); }

std::string lstyl(const LkndTbl& t) { return std::string(qor::pstr_view(t.Lstyl).substr(0, 32)); }

}  // namespace

// Restarts the numbering and lets a full registry be logged again; it has to precede LTYPE_LOAD,
// whose names and entry it would otherwise erase.
void LTYPE_RESET() {
  g_ltypes.clear();
  g_ltypes.reserve(kLtypeMax);
  std::fill(std::begin(g_ltype_no), std::end(g_ltype_no), int16_t(0));
  g_file_names.clear();
  g_full_logged = false;
}

void FILE_TABLE_MAKE() {
  g_file_names.clear();
  for (const Pair& p : read_pairs()) {
    if (int(g_file_names.size()) >= kLtypeNameMax) break;
    if (p.code == "2") g_file_names.push_back(qor::upper_sjis(cut32(p.data2)));
  }
}

bool STYLEFILEARI(const std::string& nam) {
  if (nam.empty()) return false;
  const std::string up = qor::upper_sjis(nam);
  return std::find(g_file_names.begin(), g_file_names.end(), up) != g_file_names.end();
}

void LTYPE_LOAD() {
  FILE_TABLE_MAKE();
  Lknd& l = cond_lknd();
  int n = lknd_count(l);
  for (int i = 0; i < n;) {
    if (STYLEFILEARI(lstyl(l.tbl[i]))) {
      ++i;
      continue;
    }
    // Closes the gap, and i stays put because the next entry has moved into its place. If the
    // second of three names is unknown, the third becomes the second and the count 2. The dropped
    // kind then gets a generated line type.
    std::memmove(&l.tbl[i], &l.tbl[i + 1], sizeof(LkndTbl) * size_t(n - i - 1));
    --n;
  }
  l.TblMax = int16_t(n);
  // Solid lines need this name in the table, so it is generated when the file does not offer it.
  if (!STYLEFILEARI("CONTINUOUS")) {
    const float zero[10] = {};
    g_ltypes.assign(1, make_entry("CONTINUOUS", 0, 0, zero));
  }
}

bool LINEKINDJOKENOK(int lno) {
  const Lknd& l = cond_lknd();
  // The first entry for the kind decides; one with an empty name counts as not mapped.
  for (int i = 0; i < lknd_count(l); ++i)
    if (l.tbl[i].Lkind == lno) return !lstyl(l.tbl[i]).empty();
  return false;
}

std::string SERCH_LTYPE_DATA(const float* segs, int segcnt, int lno) {
  const Lknd& l = cond_lknd();
  for (int i = 0; i < lknd_count(l); ++i)
    if (l.tbl[i].Lkind == lno) return lstyl(l.tbl[i]);
  for (const ltype_dat& e : g_ltypes) {
    if (e.lno != lno || e.segcnt != segcnt) continue;
    bool same = true;
    for (int j = 0; j < segcnt && same; ++j) same = std::fabs(double(e.segs[j]) - double(segs[j])) < 0.00001;
    if (same) return name_of(e);
  }
  return {};
}

std::string MAKE_LTYPE_NAME(int lno, int cnt) {
  static const char* const names[] = {"TENSEN", "HASEN", "TEN1SEN", "TEN2SEN", "TEN3SEN", "EXT_SEN"};
  if (lno < 1 || lno > 6) return "CONTINUOUS";
  return names[lno - 1] + std::to_string(cnt);
}

std::string LTYPE_BUFF_PUT(const float* segs, int segcnt, int lno) {
  float copy[10] = {};
  segcnt = std::clamp(segcnt, 0, 10);
  std::memcpy(copy, segs, sizeof copy);
  // Lengths are ignored for kinds 0 and 1, so unmapped dotted lines share one entry, TENSEN1,
  // instead of one per pattern.
  if (lno == 0 || lno == 1) {
    std::fill(std::begin(copy), std::end(copy), 0.0f);
    segcnt = 0;
  }
  std::string name = SERCH_LTYPE_DATA(copy, segcnt, lno);
  if (!name.empty()) return name;
  if (int(g_ltypes.size()) < kLtypeMax) {
    int cnt = 0;
    // Numbered within its kind: a second broken-line pattern becomes HASEN2 even if other kinds
    // were registered in between.
    if (lno >= 1 && lno <= 6) cnt = ++g_ltype_no[lno];
    name = MAKE_LTYPE_NAME(lno, cnt);
    g_ltypes.push_back(make_entry(name, lno, segcnt, copy));
    return name;
  }
  // Full: a line type of the table stands in for the new pattern.
  if (!g_full_logged) {
    g_full_logged = true;
    qor::PStr msg("線種が" + std::to_string(kLtypeMax) + "を超えました。" + MAKE_LTYPE_NAME(lno, 0));
    LOGOUT(kLogLtypeFull, msg.raw());
  }
  for (const ltype_dat& e : g_ltypes)
    if (e.lno == lno) return name_of(e);
  // The registry is full at this point, so it has a first entry.
  return name_of(g_ltypes.front());
}

std::string LTYPE_BUFF_PUT(const ltype_rec& lt) {
  float segs[10];
  // Copied as bytes, so the position of the floats within the record does not matter.
  std::memcpy(segs, reinterpret_cast<const uint8_t*>(&lt) + offsetof(ltype_rec, segs), sizeof segs);
  return LTYPE_BUFF_PUT(segs, lt.segcnt, lt.lno);
}

int ltype_count() { return int(g_ltypes.size()); }
const ltype_dat& ltype_entry(int i) { return g_ltypes.at(size_t(i)); }

void LTYPE_ADD_PUT(int32_t& rtn) {
  const std::vector<Pair> pairs = read_pairs();
  const Lknd& l = cond_lknd();
  // The definitions to copy: each name once, and only those the file holds,
  // so that the count is that of the records written.
  std::vector<std::pair<std::string, size_t>> copies;
  for (int i = 0; i < lknd_count(l) && int(copies.size()) < kLtypeNameMax; ++i) {
    const std::string up = qor::upper_sjis(lstyl(l.tbl[i]));
    if (std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return c.first == up; })) continue;
    const size_t at = find_definition(pairs, up);
    if (at != std::string::npos) copies.emplace_back(up, at);
  }
  // This count goes out ahead of the records and has to match them: three copies and four
  // generated types make 7, or 9 above AC1009 with BYBLOCK and BYLAYER.
  const int count = (r13() ? 2 : 0) + int(copies.size()) + ltype_count();
  put(rtn, "  0", "TABLE");
  put(rtn, "  2", "LTYPE");
  handle(rtn);
  if (r13()) put(rtn, "100", "AcDbSymbolTable");
  put(rtn, " 70", GRPSTR6(count));
  if (r13()) {
    for (const char* name : {"BYBLOCK", "BYLAYER"}) {
      record_head(rtn, name);
      put(rtn, " 70", "     0");
      put(rtn, "  3", "");
      put(rtn, " 72", "    65");
      put(rtn, " 73", "     0");
      put(rtn, " 40", "0.0");
    }
  }
  for (const auto& c : copies) copy_definition(rtn, pairs, c.second, c.first);
  // Not const, because pattern fills in the dotted entries.
  for (ltype_dat& e : g_ltypes) {
    record_head(rtn, name_of(e));
    put(rtn, "  3", description(e.lno));
    put(rtn, " 70", "    64");
    put(rtn, " 72", "    65");
    pattern(rtn, e);
  }
  put(rtn, "  0", "ENDTAB");
}

}  // namespace cnvrtr::dxfout
