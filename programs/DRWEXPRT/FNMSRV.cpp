// The file list of the deletion screen.
#include "fnmsrv.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace drwexprt::fnm {

namespace {

// One line of the deletion screen. It owns its paths, and the mark decides whether SET_FNM_ALLDEL
// deletes them.
struct Entry {
  std::string name;  // 20
  std::string date;  // 8
  int32_t size_kb = 0;
  bool mark = false;
  std::vector<std::string> paths;  // the entry's files
};

std::vector<Entry>* g_list = nullptr;
int32_t g_paths = 0;

// Maps the screen's numbering from 1 to the vector; a missing list or an index out of range gives
// nullptr, which the callers take as "do nothing".
Entry* at(int32_t index) {
  if (!g_list || index < 1 || index > static_cast<int32_t>(g_list->size())) return nullptr;
  return &(*g_list)[static_cast<size_t>(index - 1)];
}

std::string padded(std::string s, size_t width) {
  s.resize(qor::safe_cut(s, std::min(width, s.size())));
  s.resize(width, ' ');
  return s;
}

bool still_there(const std::string& path) {
  auto hp = qor::host_path(path);
  std::error_code ec;
  return hp.ok() && qor::fs::exists(hp.path, ec);
}

}  // namespace

// Puts the extension in a fixed column: "ABC.001" becomes ABC filled to 17 characters followed by
// 001, 20 in all.
std::string display_name(const std::string& path) {
  std::string name = path.substr(qor::name_start(path));
  const size_t dot = qor::find_single(name, '.');
  if (dot != std::string::npos) name = padded(name.substr(0, dot), 17) + name.substr(dot + 1);
  return padded(name, 20);
}

std::string date_text(const std::string& path) {
  int16_t y = 1900, m = 0, d = 0;
  const qor::PStr p(path);
  // When no date can be read, the text becomes "00/00/00".
  if (!FILEDATE(p.raw(), &y, &m, &d)) y = 1900, m = 0, d = 0;
  char t[16];
  std::snprintf(t, sizeof t, "%02d/%02d/%02d", (y < 2000 ? y - 1900 : y - 2000) % 100, m % 100, d % 100);
  return t;
}

// Frees a list left from an earlier run before making a new one.
void FILEDEL_INIT() {
  FILEDEL_FINI();
  g_list = new std::vector<Entry>;
  g_paths = 0;
}

void FILEDEL_FINI() {
  delete g_list;
  g_list = nullptr;
  g_paths = 0;
}

void FILE_SET(const std::string& path, const std::string& sheet_name) {
  // Files beyond either limit are dropped without a message.
  if (!g_list || static_cast<int32_t>(g_list->size()) >= kEntryMax || g_paths >= kPathMax) return;
  Entry e;
  e.name = sheet_name.empty() ? display_name(path) : padded(sheet_name, 20);
  e.date = date_text(path);
  const qor::PStr p(path);
  // Rounds up to whole KB: 1024 bytes give 1, 1025 give 2.
  e.size_kb = (FILESIZE(p.raw()) - 1) / 1024 + 1;
  e.paths.push_back(path);
  g_list->push_back(std::move(e));
  ++g_paths;
}

int32_t DSP_INF_CNT() { return g_list ? static_cast<int32_t>(g_list->size()) : 0; }

void DSP_INF_REP(int32_t index, bool& mark, std::string& name, std::string& date, int32_t& size_kb) {
  const Entry* e = at(index);
  if (!e) return;
  mark = e->mark;
  name = e->name;
  date = e->date;
  size_kb = e->size_kb;
}

void DEL_FLG_PUT(int32_t index, bool mark) {
  if (Entry* e = at(index)) e->mark = mark;
}

void DEL_FLG_ALL(bool mark) {
  if (g_list)
    for (auto& e : *g_list) e.mark = mark;
}

bool DEL_FILE_ARI() {
  if (g_list)
    for (auto& e : *g_list)
      if (e.mark) return true;
  return false;
}

// Deletes the files of the marked entries and rebuilds the list from what remains. Returns true
// only if no marked entry had to be kept.
bool SET_FNM_ALLDEL() {
  if (!g_list) return true;
  bool all = true;
  std::vector<Entry> kept;
  for (auto& e : *g_list) {
    if (e.mark) {
      bool gone = true;
      for (auto& p : e.paths) {
        const qor::PStr ps(p);
        // A failed delete counts only while the file still exists, so one that has already
        // disappeared also leaves the list.
        if (FILEDEL(ps.raw()) != 0 && still_there(p)) gone = false;
      }
      if (gone) continue;
      // An entry that could not be deleted stays listed but loses its mark, so it must be marked
      // again for another try.
      e.mark = false;
      all = false;
    }
    kept.push_back(std::move(e));
  }
  *g_list = std::move(kept);
  // Counted anew from the kept entries, because FILE_SET checks this total against its limit.
  g_paths = 0;
  for (auto& e : *g_list) g_paths += static_cast<int32_t>(e.paths.size());
  return all;
}

// Takes the drive letter from the first entry's path, or '*' when there is none.
char GET_DRIVE() {
  if (!g_list || g_list->empty() || g_list->front().paths.empty()) return '*';
  const std::string& p = g_list->front().paths.front();
  return p.empty() ? '*' : p[0];
}

}  // namespace drwexprt::fnm
