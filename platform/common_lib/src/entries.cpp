// The entries of the SXF library. Compiled once per build: SXF_AP202 set
// gives the part 21 library with "_AP202" after each base name, unset the
// feature-comment library.
#include <common_lib/common_lib.h>

#include "drawing.h"
#include "readers.h"

#include <qcore/text.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <memory>
#include <utility>
#include <new>

#if SXF_AP202
// Here the second argument is dropped: `SXF_ENTRY(SXFopen, SXFopen_part21)` becomes
// `SXFopen_AP202`. In the other build it becomes `SXFopen_part21`, so the two libraries export no
// name in common.
#define SXF_ENTRY(base, plain) base##_AP202
#define SXF_LOG_NAME "outAP202.log"
#else
#define SXF_ENTRY(base, plain) plain
#define SXF_LOG_NAME "out.log"
#endif

namespace {

using namespace sxf;
using namespace sxf::lib;

// Files larger than this are refused as not readable (the whole file is
// held in memory while it is read).
constexpr std::streamoff kMaxFileBytes = std::streamoff{1} << 30;

// Everything that lives as long as one open file. `current` points into `drawing.assemblies`, so
// no assembly may be added once reading has begun. `handed` is a list so that a feature stays at
// its address while others are added or handed back.
struct State {
  Drawing drawing;
  size_t table_cursor[8] = {};
  size_t assembly_cursor[4] = {};
  Assembly* current = nullptr;  // the assembly last read
  size_t feature_cursor = 0;
  // Features handed out and not handed back yet, with their assembly.
  std::list<std::pair<const Assembly*, Feature>> handed;
};

// The one open file; null means none is open, and the reading entries then answer `kNotOpen`.
std::unique_ptr<State> g_state;

void write_log(const Drawing& d) {
  // Replaces the log of the previous open. Binary mode keeps the "\r\n" below as written. If the
  // log cannot be created, the open goes on without it.
  std::FILE* f = std::fopen(SXF_LOG_NAME, "wb");
  if (!f) return;
  for (const auto& line : d.log) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputs("\r\n", f);
  }
  std::fclose(f);
}

void copy_text(char* buf, const std::string& s) {
  // A null buffer means the caller does not want this text; any other must have room for
  // `kOpenTextBytes`.
  if (!buf) return;
  size_t n = qor::safe_cut(s, kOpenTextBytes - 1);
  std::memcpy(buf, s.data(), n);
  buf[n] = '\0';
}

int open_file(const char* path, char* t1, char* t2, char* t3, char* t4) {
  // The previous file is let go before anything can fail, so pointers from it end here and a
  // failed open leaves no file open.
  g_state.reset();
  for (char* t : {t1, t2, t3, t4})
    if (t) t[0] = '\0';
  if (!path) return kCannotOpen;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return kCannotOpen;
  // The stream was opened at its end, so its position is the file's size.
  std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) return kCannotOpen;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return kCannotOpen;
  auto st = std::make_unique<State>();
#if SXF_AP202
  int rc = read_part21(std::move(bytes), st->drawing);
#else
  int rc = read_feature_comments(bytes, st->drawing);
#endif
  // Written before the result is looked at, so a refused file also leaves its log lines.
  write_log(st->drawing);
  if (rc != 0) return rc;
  copy_text(t1, st->drawing.texts[0]);
  copy_text(t2, st->drawing.texts[1]);
  copy_text(t3, st->drawing.texts[2]);
  copy_text(t4, st->drawing.texts[3]);
  // Handed over only when all went well. Moving the pointer leaves the state itself where it is.
  g_state = std::move(st);
  return kOk;
}

// Runs a body and turns an allocation failure into "cannot open".
template <class F>
int guarded(F f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    g_state.reset();
    return kCannotOpen;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int SXF_ENTRY(SXFopen, SXFopen_part21)(
    char* path, int mode, double tolerance, double angle_tolerance, double divide, int level,
    int kind, char* t1, char* t2, char* t3, char* t4) {
  return guarded([&] { return open_file(path, t1, t2, t3, t4); });
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFread_table, SXFread_table)(int table, void* record, int* end) {
  if (!g_state) return kNotOpen;
  if (table < 1 || table > 7 || !record || !end) return kBreaksRules;
  auto& t = g_state->drawing.tables[table];
  size_t& c = g_state->table_cursor[table];
  // At the end the cursor stays put, so further calls keep answering the end. Each table has its
  // own cursor, and only a new open starts it again.
  if (c >= t.size()) {
    *end = 1;
    return 0;
  }
  *end = 0;
  // The cursor moves on before the record is judged, so after an unreadable record the next call
  // gets the one behind it.
  const std::vector<uint8_t>& r = t[c++];
  if (r.empty()) return kBreaksRules;  // a record the file did not give whole
  std::memcpy(record, r.data(), r.size());
  int first = (table == kUserColours || table == kUserLineKinds) ? 17 : 1;
  // `c` already counts this record: for the first user colour it is 1, giving 17 + 1 - 1 = 17, the
  // code `Builder` answered.
  return first + static_cast<int>(c) - 1;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFread_assembly_name, SXFread_assembly_name)(
    int kind, void** record, int* end) {
  if (!g_state) return kNotOpen;
  if (kind < 1 || kind > 3 || !record || !end) return kBreaksRules;
  auto& list = g_state->drawing.assemblies[kind];
  size_t& c = g_state->assembly_cursor[kind];
  // Forgotten even when the list has ended, so that `SXFread_next_feature` then answers the end
  // and not features of an earlier assembly.
  g_state->current = nullptr;
  g_state->feature_cursor = 0;
  if (c >= list.size()) {
    *end = 1;
    *record = nullptr;
    return 0;
  }
  *end = 0;
  Assembly& a = list[c++];
  // From here on `SXFread_next_feature` reads this assembly. The record handed out is the
  // drawing's own storage, not a copy, and goes with the open file.
  g_state->current = &a;
  *record = a.record.data();
  return a.number;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFread_next_feature, SXFread_next_feature)(
    char* name, void** feature, int* end) {
  if (!g_state) return kNotOpen;
  if (!feature || !end) return kBreaksRules;
  Assembly* a = g_state->current;
  if (!a) {
    *end = 1;
    *feature = nullptr;
    if (name) name[0] = '\0';
    return 0;
  }
  Feature next;
  if (!next_feature(g_state->drawing, *a, g_state->feature_cursor, next)) {
    *end = 1;
    *feature = nullptr;
    if (name) name[0] = '\0';
    return 0;
  }
  *end = 0;
  // Stored first and bound afterwards, since the pointers that `bind` writes must lead to the
  // stored feature's arrays.
  g_state->handed.emplace_back(a, std::move(next));
  Feature& f = g_state->handed.back().second;
  if (name) {
    size_t n = f.name.size() < kFeatureNameBytes - 1 ? f.name.size() : kFeatureNameBytes - 1;
    std::memcpy(name, f.name.data(), n);
    name[n] = '\0';
  }
  *feature = f.bind();
  return 1;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFdelete_feature, SXFdelete_feature)(char* name, void** feature) {
  if (!g_state) return kNotOpen;
  if (!feature) return kBreaksRules;
  auto& handed = g_state->handed;
  for (auto it = handed.end(); it != handed.begin();) {  // the last handed out first
    --it;
    // The pointer handed out is the start of the structure's bytes, which is what identifies the
    // feature. A pointer that matches none frees nothing, yet is still set to null.
    if (!it->second.bytes.empty() && *feature == it->second.bytes.data()) {
      handed.erase(it);  // its storage goes now; the feature is not handed out again
      break;
    }
  }
  *feature = nullptr;
  return 0;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFdelete_assembly, SXFdelete_assembly)(int kind, void** record) {
  if (!g_state) return kNotOpen;
  if (!record) return kBreaksRules;
  Assembly* a = g_state->current;
  // Only the assembly last read can be released; for any other the call just clears the caller's
  // pointer.
  if (a && a->kind == kind && *record == a->record.data()) {
    a->features.clear();
    a->features.shrink_to_fit();
    a->members.clear();
    a->members.shrink_to_fit();
    // Features of this assembly still in the caller's hands are freed as well, so their pointers
    // end here. The assembly's record stays.
    g_state->handed.remove_if([&](const auto& h) { return h.first == a; });
  }
  *record = nullptr;
  return 0;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFclose, SXFclose_part21)() {
  if (!g_state) return kNotOpen;
  // Frees the drawing and every feature not handed back, so all pointers handed out end here.
  g_state.reset();
  return 0;
}

__attribute__((visibility("default"))) int SXF_ENTRY(SXFwrite_table, SXFwrite_table)(int, void*) {
  return kNotSupported;
}
__attribute__((visibility("default"))) int SXF_ENTRY(SXFwrite_assembly_name, SXFwrite_assembly_name)(int, void*) {
  return kNotSupported;
}
__attribute__((visibility("default"))) int SXF_ENTRY(SXFwrite_next_feature, SXFwrite_next_feature)(char*, void*) {
  return kNotSupported;
}
__attribute__((visibility("default"))) int SXF_ENTRY(SXFPopMsg, SXFPopMsg)(char**, int*, char**) {
  return kNotSupported;
}

}  // extern "C"
