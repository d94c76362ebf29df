// The document store: documents of this process by context, dumped as text
// into the output folder when output.
#include "y4cdclep/document.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace y4cdclep {

namespace {

namespace fs = std::filesystem;

struct Cell {
  int16_t item;
  std::string text;
};

struct Row {
  int32_t block = 0;
  int page = 1;
  std::vector<Cell> cells;
};

struct Document {
  std::string form, name, temp;
  int rows_per_page = kDefaultRows;
  std::map<int16_t, std::pair<int32_t, int32_t>> groups;
  std::map<int16_t, std::string> fields;
  // The drawings the figure groups took: their bytes, by item.
  std::map<int16_t, std::string> drawings;
  std::vector<Row> rows;
  int page = 1;
  int rows_on_page = 0;
  bool row_open = false;
  Row current;
  bool closed = false;
};

std::mutex g_mutex;
std::map<int32_t, Document> g_docs;
int32_t g_next = 1;
std::string g_last_closed;

Document* open_doc(const int32_t* context) {
  if (context == nullptr) return nullptr;
  auto it = g_docs.find(*context);
  return it == g_docs.end() || it->second.closed ? nullptr : &it->second;
}

Document* closed_doc(const std::string& temp) {
  const std::string& t = temp.empty() ? g_last_closed : temp;
  for (auto& [id, d] : g_docs)
    if (d.closed && d.temp == t) return &d;
  return nullptr;
}

void load_form(Document& d) {
  const fs::path file = qor::Workspace::settings_dir() / "y4cdclep.ini";
  const std::string sec = "form." + qor::upper_sjis(d.form);
  d.rows_per_page = std::clamp(qor::ini::get_int(file, sec, "rows", kDefaultRows), 1, 32767);
  for (const std::string& key : qor::ini::keys(file, sec)) {
    if (key.size() < 7 || qor::upper_sjis(key.substr(0, 6)) != "GROUP.") continue;
    const int item = std::atoi(key.c_str() + 6);
    const std::string value = qor::ini::get_or(file, sec, key, "");
    int w = 0, h = 0;
    if (item < 1 || item > 32767 || std::sscanf(value.c_str(), "%d,%d", &w, &h) != 2) continue;
    d.groups[int16_t(item)] = {w, h};
  }
}

std::string utf8(std::string_view s) { return qor::cp932_to_utf8(s); }

std::string dump(const Document& d, bool first, bool second, int32_t device, uint8_t m1,
                 uint8_t m2) {
  std::ostringstream o;
  o << "DOCUMENT " << utf8(d.name) << "\nFORM " << utf8(d.form) << "\n";
  for (const auto& [item, text] : d.fields) {
    auto g = d.groups.find(item);
    if (g != d.groups.end())
      o << "GROUP " << item << " " << g->second.first << " " << g->second.second << " "
        << (d.drawings.contains(item) ? group_path(d.name, item).filename().string()
                                      : utf8(text))
        << "\n";
    else
      o << "FIELD " << item << " " << utf8(text) << "\n";
  }
  int page = 0;
  for (const Row& r : d.rows) {
    if (r.page != page) o << "PAGE " << (page = r.page) << "\n";
    o << "ROW " << r.block << "\n";
    for (const Cell& c : r.cells) o << "CELL " << c.item << " " << utf8(c.text) << "\n";
  }
  o << "OUTPUT " << int(first) << " " << int(second) << " " << device << " " << int(m1) << " "
    << int(m2) << "\n";
  return o.str();
}

bool write_whole(const fs::path& path, const std::string& data) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  qor::FileReplacement r;
  if (!r.begin(path, ".tmp")) return false;
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(r.fd(), p, left);
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return r.commit();
}

// Closes an open document: an open row is ended.
void close_doc(int32_t id, Document& d) {
  if (d.row_open) d.rows.push_back(std::move(d.current));
  d.row_open = false;
  d.closed = true;
  d.temp = "CDCDOC" + std::to_string(id) + ".TMP";
  g_last_closed = d.temp;
}

int32_t output(int32_t id, Document& d, bool first, bool second, int32_t device, uint8_t m1,
               uint8_t m2) {
  int32_t result = 0;
  if (first || second) {
    for (const auto& [item, bytes] : d.drawings)
      if (!write_whole(group_path(d.name, item), bytes)) result = kWriteFailed;
    if (result == 0 &&
        !write_whole(dump_path(d.name), dump(d, first, second, device, m1, m2)))
      result = kWriteFailed;
  }
  if (g_last_closed == d.temp) g_last_closed.clear();
  g_docs.erase(id);
  return result;
}

std::string text_of(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

// Every occurrence of `from` in `s` replaced by `to`, left to right; the
// replacement is not searched again.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    const size_t at = s.find(from, i);
    if (at == std::string::npos) break;
    out.append(s, i, at - i);
    out += to;
    i = at + from.size();
  }
  if (i == 0) return;
  out.append(s, i, std::string::npos);
  s = std::move(out);
}

}  // namespace

fs::path output_dir() { return qor::Workspace::root() / "output"; }

namespace {

// The output name of a document: its name in UTF-8, characters a file
// name cannot hold as "_".
std::string output_stem(const std::string& name) {
  std::string n(qor::trim(name));
  std::string safe;
  for (char c : utf8(n)) {
    const auto u = static_cast<unsigned char>(c);
    safe += (u < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr) ? '_' : c;
  }
  if (safe.empty() || safe[0] == '.') safe.insert(0, "_");
  return safe;
}

// The bytes of a drawing file named by a suite path; false when it is no
// readable file.
bool read_drawing(const std::string& suite_path, std::string& bytes) {
  if (suite_path.empty()) return false;
  const qor::HostPath p = qor::host_path(suite_path);
  std::error_code ec;
  if (!p.ok() || !fs::is_regular_file(p.path, ec)) return false;
  std::ifstream in(p.path, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  if (!in.good() && !in.eof()) return false;
  bytes = o.str();
  return true;
}

}  // namespace

fs::path dump_path(const std::string& name) { return output_dir() / (output_stem(name) + ".txt"); }

fs::path group_path(const std::string& name, int16_t item) {
  return output_dir() / (output_stem(name) + "." + std::to_string(item) + ".drw");
}

int32_t output_closed(const std::string& temp, bool first, bool second, int32_t device,
                      uint8_t m1, uint8_t m2) {
  std::lock_guard lock(g_mutex);
  Document* d = closed_doc(temp);
  if (d == nullptr) return kNoDocument;
  for (auto& [id, doc] : g_docs)
    if (&doc == d) return output(id, doc, first, second, device, m1, m2);
  return kNoDocument;
}

bool replace_closed(const std::string& temp, const fs::path& table) {
  std::lock_guard lock(g_mutex);
  Document* d = closed_doc(temp);
  if (d == nullptr || temp.empty()) return false;
  std::ifstream in(table, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t comma = qor::find_single(line, ',');
    if (comma == std::string::npos || comma == 0) continue;
    const std::string from = line.substr(0, comma), to = line.substr(comma + 1);
    for (auto& [item, text] : d->fields)
      if (!d->groups.contains(item)) replace_all(text, from, to);
    for (Row& r : d->rows)
      for (Cell& c : r.cells) replace_all(c.text, from, to);
  }
  return true;
}

}  // namespace y4cdclep

using namespace y4cdclep;

extern "C" {

int32_t CDC_CREATE_DOCUMENT(int32_t* context, const char* form, const char* name) {
  const std::string f(qor::trim(text_of(form)));
  if (context == nullptr || f.empty()) return kBadArgument;
  std::lock_guard lock(g_mutex);
  Document d;
  d.form = f;
  d.name = text_of(name);
  load_form(d);
  const int32_t id = g_next++;
  g_docs[id] = std::move(d);
  *context = id;
  return 0;
}

int32_t CDC_PUT_FIELD(int32_t* context, int16_t item, const char* text, int32_t) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  if (item < 1) return kBadArgument;
  d->fields[item] = text_of(text);
  d->drawings.erase(item);
  std::string bytes;
  if (d->groups.contains(item) && read_drawing(text_of(text), bytes))
    d->drawings[item] = std::move(bytes);
  return 0;
}

int32_t CDC_TABLE_BLOCK_START(int32_t* context, int32_t block) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  if (d->row_open) d->rows.push_back(std::move(d->current));
  if (d->rows_on_page >= d->rows_per_page) {
    ++d->page;
    d->rows_on_page = 0;
  }
  d->current = Row{block, d->page, {}};
  d->row_open = true;
  ++d->rows_on_page;
  return 0;
}

int32_t CDC_PUT_TABLE_FIELD(int32_t* context, int16_t item, const char* text, int32_t) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  if (!d->row_open || item < 1) return kBadArgument;
  d->current.cells.push_back(Cell{item, text_of(text)});
  return 0;
}

int32_t CDC_TABLE_BLOCK_END(int32_t* context) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  if (!d->row_open) return kBadArgument;
  d->rows.push_back(std::move(d->current));
  d->row_open = false;
  return 0;
}

int32_t CDC_NEXT_PAGE(int32_t* context, int32_t) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  if (d->rows_on_page > 0) {
    ++d->page;
    d->rows_on_page = 0;
  }
  return 0;
}

int32_t CDC_REMAINING_RECORDS(int32_t* context, int16_t) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  return d->rows_on_page >= d->rows_per_page ? d->rows_per_page
                                             : d->rows_per_page - d->rows_on_page;
}

int32_t CDC_GROUP_SIZE(int32_t* context, int16_t item, int32_t* width, int32_t* height) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  auto g = d->groups.find(item);
  const auto size = g == d->groups.end() ? std::pair<int32_t, int32_t>{0, 0} : g->second;
  if (width != nullptr) *width = size.first;
  if (height != nullptr) *height = size.second;
  return 0;
}

int32_t CDC_CLOSE_DOCUMENT(int32_t* context) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  close_doc(*context, *d);
  return 0;
}

int32_t CDC_TEMP_FILE_NAME(int32_t* context, char* name, int32_t size) {
  std::lock_guard lock(g_mutex);
  if (context == nullptr || name == nullptr || size < 1) return kBadArgument;
  auto it = g_docs.find(*context);
  if (it == g_docs.end() || !it->second.closed) return kNoDocument;
  const std::string& t = it->second.temp;
  const size_t n = std::min(t.size(), size_t(size - 1));
  std::memcpy(name, t.data(), n);
  name[n] = '\0';
  return 0;
}

int32_t CDC_CLOSE_OUTPUT(int32_t* context, bool first, bool second, int32_t device,
                         uint8_t mode1, uint8_t mode2) {
  std::lock_guard lock(g_mutex);
  Document* d = open_doc(context);
  if (d == nullptr) return kNoDocument;
  const int32_t id = *context;
  close_doc(id, *d);
  return output(id, *d, first, second, device, mode1, mode2);
}

}  // extern "C"
