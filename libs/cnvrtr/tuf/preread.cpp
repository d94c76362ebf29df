// Pre-read of the symbol definitions at the head of a TUF file into the
// reader's record files "TUF_SYMB" and "TUF_LSYM" (work folder of the run).
#include "tuf/preread.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "core/logfile.h"
#include "core/workfile.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::tufin {

namespace {

constexpr int32_t kDefRecLen = 27;
constexpr int32_t kIdxRecLen = 4;
// Record numbers are 16-bit in the index: a definition that would reach
// past this record is not stored.
constexpr int32_t kLastRecord = 32767;
constexpr int32_t kLogTooMany = 30030;

struct Kind {
  const char* base;
  std::string dat;
  std::string idx;
};

Kind g_kind[2] = {{"TUF_SYMB", {}, {}}, {"TUF_LSYM", {}, {}}};  // [0] symbols, [1] line symbols

Kind& kind_of(bool mode) { return g_kind[mode ? 0 : 1]; }

void make_names() {
  qor::PStr dir;
  TEMPDIRECTORYGET(dir.raw());
  for (Kind& k : g_kind) {
    k.dat = dir.str() + k.base + ".DAT";
    k.idx = dir.str() + k.base + ".IDX";
  }
}

// One record written at record number `no` of a file opened for update.
bool put_record(const std::string& name, int32_t len, int32_t no, const void* rec) {
  RECFILE f{};
  const qor::PStr n(name);
  if (RECF_UPDATE(&f, n.raw(), len) != 0) return false;
  bool ok = RECF_SEEK(&f, no) == 0 && RECF_WRITE(&f, rec) == 0;
  ok = RECF_CLOSE(&f) == 0 && ok;
  return ok;
}

bool get_record(const std::string& name, int32_t len, int32_t no, void* rec) {
  if (name.empty()) return false;
  RECFILE f{};
  const qor::PStr n(name);
  if (RECF_RESET(&f, n.raw(), len) != 0) return false;
  bool ok = RECF_SEEK(&f, no) == 0 && RECF_READ(&f, rec) == 0;
  ok = RECF_CLOSE(&f) == 0 && ok;
  return ok;
}

void delete_files(const Kind& k) {
  for (const std::string* name : {&k.dat, &k.idx}) {
    if (name->empty()) continue;
    const qor::PStr n(*name);
    FILEDEL(n.raw());
  }
}

// The state of one pre-read.
struct PreRead {
  uint8_t dset = 7;  // bit 0: no definition open, bit 1: no base point, bit 2: no rectangle
  int16_t number = 0;
  std::string name;
  float bx = 0, by = 0;
  int32_t now[2] = {0, 0};    // next free record per kind
  int32_t start[2] = {0, 0};  // head of the open definition per kind
  int32_t count[2] = {0, 0};  // definitions written per kind
  bool dropped = false;       // the open definition could not be stored
  bool full_logged = false;

  int k() const { return number > 0 ? 0 : 1; }
  const Kind& files() const { return g_kind[k()]; }

  void too_many() {
    dropped = true;
    if (full_logged) return;
    full_logged = true;
    log_record(kLogTooMany, "TUF: symbol definitions beyond record 32767 not stored", name);
  }

  void begin() {
    dropped = false;
    if (now[k()] >= kLastRecord) return too_many();
    TUF_DEF_HEAD head{};
    qor::pstr_set(&head.name_len, name, 16);
    head.r1 = bx;
    head.r2 = by;
    head.count = 0;
    start[k()] = now[k()];
    put_record(files().dat, kDefRecLen, now[k()], &head);
    ++now[k()];
    const TUF_DEF_IDX idx{number, static_cast<int16_t>(start[k()])};
    put_record(files().idx, kIdxRecLen, count[k()], &idx);
  }

  void primitive(int16_t kind, const float* v, int n) {
    if (dropped) return;
    if (now[k()] > kLastRecord) return too_many();
    TUF_DEF_PRM p{};
    p.prm_kind = kind;
    for (int i = 0; i < n; ++i) p.v[i] = v[i];
    put_record(files().dat, kDefRecLen, now[k()], &p);
    ++now[k()];
  }

  void end() {
    if (dropped) {
      // Nothing counted: the next definition of the kind takes its index
      // record, and its records are written over.
      now[k()] = start[k()];
      return;
    }
    TUF_DEF_HEAD head{};
    if (get_record(files().dat, kDefRecLen, start[k()], &head)) {
      head.count = static_cast<int16_t>(now[k()] - start[k()] - 1);
      put_record(files().dat, kDefRecLen, start[k()], &head);
    }
    ++count[k()];
  }
};

// Reads n reals from the fields; false when one is missing or not a number.
bool reals(std::string& rest, float* v, int n) {
  for (int i = 0; i < n; ++i) {
    double d = 0;
    if (!LONGREAL_VALUE_RTN(rest, d)) return false;
    v[i] = static_cast<float>(d);
  }
  return true;
}

// Keywords that end the pre-read: the figure records.
bool is_figure(std::string_view key) {
  static constexpr std::string_view kFigures[] = {"LINE",  "ARC",    "CIR",    "POLYS", "MOJI", "CMOJI",
                                                  "MARK",  "HIKI",   "SUNPO",  "ASUNPO", "CONTAS", "CLOTH",
                                                  "SYMB",  "FILLS",  "PCIR",   "BIMG",  "PIMG"};
  for (std::string_view f : kFigures)
    if (key == f) return true;
  return false;
}

// One line of the head. False when the pre-read ends here.
bool preread_line(PreRead& s, const std::string& line) {
  if (line.find("EOV") != std::string::npos) return true;
  std::string key;
  const size_t comma = qor::find_single(line, ',');
  if (comma != std::string::npos && comma >= 2) {
    key = line.substr(0, comma);
  } else if (line.find("SYMBE") != std::string::npos) {
    key = line;
  }
  std::string k;
  for (char c : key)
    if (c != ' ') k += c;
  if (is_figure(k)) return false;
  std::string rest = comma != std::string::npos && comma >= 2 ? line.substr(comma) : std::string();
  if (k == "SYMBS") {
    int32_t number = 0;
    std::string name;
    if (INT_VALUE_RTN(rest, number) && number != 0 && LONGSTRING_RTN(rest, name)) {
      s.dset &= ~1u;
      s.number = static_cast<int16_t>(number);
      name.resize(qor::safe_cut(name, 16));
      s.name = name;
    }
  } else if (k == "BPOINT" || k == "BRECT") {
    if ((s.dset & 1u) != 0 || s.dset == 0) return true;
    float v[2];
    if (!reals(rest, v, 2)) return true;
    if (k == "BPOINT") {
      s.bx = v[0];
      s.by = v[1];
      s.dset &= ~2u;
    } else {
      s.dset &= ~4u;
    }
    if (s.dset == 0) s.begin();
  } else if (k == "PLINE" || k == "PARC" || k == "PCIRC") {
    if (s.dset != 0) return true;
    const int n = k == "PLINE" ? 4 : k == "PARC" ? 6 : 3;
    float v[6] = {};
    if (!reals(rest, v, n)) return true;
    s.primitive(static_cast<int16_t>(k == "PLINE" ? 2 : k == "PARC" ? 3 : 4), v, n);
  } else if (k == "SYMBE") {
    if (s.dset != 0) return true;
    s.end();
    s.dset = 7;
  }
  return true;
}

}  // namespace

bool PREREADDEFINIT(const std::string& f_name, std::string& symbfile, std::string& lsymfile) {
  symbfile.clear();
  lsymfile.clear();
  // The run's text file: the driver opens it afresh for its own passes.
  if (!text_open(f_name)) return false;
  std::string line;
  LINESTRING_SET(line);
  const size_t ver = line.find("VER");
  double version = 0;
  if (ver == std::string::npos) {
    text_close();
    return false;
  }
  line.erase(0, ver + 3);
  if (!LONGREAL_VALUE_RTN(line, version) || std::lround(version) != 1) {
    text_close();
    return false;
  }

  make_names();
  // The look-up walks the index until a read fails: files an earlier run
  // left behind (one that ended before its clean-up) must not lend it
  // their definitions.
  delete_files(g_kind[0]);
  delete_files(g_kind[1]);
  PreRead s;
  while (read_line(line)) {
    trim(line);
    if (line.empty()) continue;
    if (!preread_line(s, line)) break;
  }
  text_close();
  // A definition still open here is not counted: its head keeps count 0.
  for (int k = 0; k < 2; ++k) {
    if (s.count[k] == 0)
      delete_files(g_kind[k]);
    else
      (k == 0 ? symbfile : lsymfile) = g_kind[k].base;
  }
  return s.count[0] > 0 || s.count[1] > 0;
}

bool PREREADDEFPRMREPBEGIN(int16_t* seekp, bool mode, int16_t symno, uint8_t* symnm, double* x0, double* y0,
                           int16_t* count) {
  const Kind& k = kind_of(mode);
  if (k.idx.empty()) return false;
  RECFILE f{};
  const qor::PStr n(k.idx);
  if (RECF_RESET(&f, n.raw(), kIdxRecLen) != 0) return false;
  TUF_DEF_IDX idx{};
  bool found = false;
  for (int32_t i = 0; RECF_SEEK(&f, i) == 0 && RECF_READ(&f, &idx) == 0; ++i) {
    if (idx.number == symno) {
      found = true;
      break;
    }
  }
  RECF_CLOSE(&f);
  if (!found) return false;
  TUF_DEF_HEAD head{};
  if (!get_record(k.dat, kDefRecLen, idx.head, &head)) return false;
  qor::pstr_set(symnm, std::string_view(reinterpret_cast<const char*>(head.name),
                                        std::min<size_t>(head.name_len, sizeof head.name)), 16);
  *x0 = head.r1;
  *y0 = head.r2;
  *count = head.count;
  *seekp = static_cast<int16_t>(idx.head + 1);
  return true;
}

bool PREREADDEFPRMREP(int16_t* seekp, bool mode, TUF_DEF_PRM* sprm) {
  if (!get_record(kind_of(mode).dat, kDefRecLen, *seekp, sprm)) return false;
  ++*seekp;
  return true;
}

void PREREADDEFPRMREPEND(int16_t, bool) {}

void PREREADDEFDELETE(bool mode) { delete_files(kind_of(mode)); }

void PREREADDEFFINISH() {
  PREREADDEFDELETE(true);
  PREREADDEFDELETE(false);
}

}  // namespace cnvrtr::tufin
