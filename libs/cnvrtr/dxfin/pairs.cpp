#include "dxfin/pairs.h"

#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cnvtext/cnvtext.h"
#include "core/entry.h"
#include "core/progress.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {

namespace {

// One line of `fp`: at most 255 bytes kept, the line end dropped; `bytes`
// gets the bytes it took in the file, its line end included. A line of a
// UTF-8 file is taken into code page 932 before it is cut (a line that is
// no UTF-8 stays as it is).
bool read_file_line(std::FILE* fp, std::string* line, size_t* bytes, bool utf8 = false) {
  if (fp == nullptr) return false;
  // getline finds the line end in the stream's buffer; its buffer is kept
  // for the next line.
  static thread_local char* raw = nullptr;
  static thread_local size_t room = 0;
  const ssize_t got = ::getline(&raw, &room, fp);
  if (got <= 0) return false;
  size_t n = static_cast<size_t>(got);
  size_t body = n;  // the line without its LF
  if (raw[body - 1] == '\n') --body;
  const bool cr = body > 0 && raw[body - 1] == '\r';  // the last byte before the line end
  std::string& s = *line;  // its room is used again line after line
  s.assign(raw, std::min<size_t>(body, 4096));
  if (cr && !s.empty() && s.back() == '\r') s.pop_back();
  if (utf8) cnvtext::dxf_utf8_to_cp932(s, s);
  if (s.size() > kDxfLineMax) s.resize(qor::safe_cut(s, kDxfLineMax, qor::LeadSet::Ext));
  if (bytes != nullptr) *bytes = n;
  return true;
}

struct DxfInput {
  std::FILE* fp = nullptr;
  std::string name;
  DxfReadState st;
  // Text of files of version AC1021 and later is UTF-8: the header's
  // $ACADVER (its value within the two lines after the name) switches the
  // lines after it over.
  int version_lines = 0;
  bool utf8 = false;
};
DxfInput g_in;

// Follows the lines up to the version: sets `utf8` from the value of
// $ACADVER ("AC1021" and later).
void note_version(DxfInput& in, const std::string& line) {
  if (in.version_lines == 0 && line.find('$') == std::string::npos) return;  // no header variable
  std::string t;
  for (char c : line)
    if (c != ' ' && c != '\t') t.push_back(c);
  if (in.version_lines > 0) {
    --in.version_lines;
    if (t.size() == 6 && t.compare(0, 2, "AC") == 0) {
      in.utf8 = t.compare(2, 4, "1021") >= 0;
      in.version_lines = 0;
    }
  } else if (!in.utf8 && t == "$ACADVER") {
    in.version_lines = 2;
  }
}

class DxfFileLines : public DxfLines {
 public:
  bool read(std::string* line) override { return DXF_FILE_READ(line); }
};
DxfFileLines g_file_lines;

void strip_blanks(std::string_view s, std::string& out) {
  out.clear();
  for (char c : s)
    if (c != ' ' && c != '\t') out.push_back(c);
}

void trim_blanks(std::string_view s, std::string& out) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  out.assign(s.substr(b, e - b));
}

}  // namespace

bool dxf_keeps_blanks(int32_t code) { return code == 2 || code == 3 || code == 6 || code == 7 || code == 8; }

bool READ_DXF_PAIR(DxfLines& src, DxfPair* pair) {
  // Lines are read into buffers of their own and handed to the pair only
  // when it is whole (a source that ends leaves the pair as it was); the
  // pair's old buffers come back for the next pair.
  static thread_local std::string line, code, value, cooked;
  for (;;) {
    if (!src.read(&line)) return false;
    strip_blanks(line, code);
    // Byte-wise order, a common prefix putting the shorter first.
    if (code.compare("0") < 0 || code.compare("999") > 0) continue;
    if (!src.read(&value)) return false;
    int32_t number = 0;
    cnvtext::read_int(code, number);
    pair->code = static_cast<int16_t>(number);
    std::swap(pair->raw_code, line);
    std::swap(pair->code_text, code);
    if (pair->code_text == "1")
      cooked.assign(value);
    else if (dxf_keeps_blanks(pair->code))
      trim_blanks(value, cooked);
    else
      strip_blanks(value, cooked);
    // Names of layers, blocks, line types and styles (not the text chunks
    // of group 3) take their "\U+" and "\M+" escapes as the texts do.
    if (pair->code == 2 || pair->code == 6 || pair->code == 7 || pair->code == 8)
      cooked = cnvtext::dxf_unicode_escapes(cooked);
    std::swap(pair->value, cooked);
    std::swap(pair->raw_value, value);
    return true;
  }
}

int32_t DXF_FILE_READ_START(const std::string& name) {
  int32_t r = 0;
  DXF_FILE_READ_END(&r);
  g_in.st = DxfReadState{};
  g_in.version_lines = 0;
  g_in.utf8 = false;
  qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return -1;
  std::FILE* fp = std::fopen(hp.path.c_str(), "rb");
  if (fp == nullptr) return -1;
  std::fseek(fp, 0, SEEK_END);
  g_in.st.fsize = std::ftell(fp);
  std::fseek(fp, 0, SEEK_SET);
  g_in.fp = fp;
  g_in.name = name;
  g_in.st.open = true;
  g_in.st.eof = g_in.st.fsize == 0;
  return 0;
}

bool DXF_FILE_WHOLE(const std::string& name) {
  BlockFile f;
  int32_t r = 0;
  BLOCK_FILE_READ_START(&f, name, &r);
  if (r != 0) return false;
  DxfPair p;
  while (READ_DXF_PAIR(f, &p))
    if (p.code == 0 && p.value == "EOF") return true;
  return false;
}

bool DXF_FILE_READ(std::string* line) {
  if (!g_in.st.open) return false;
  size_t n = 0;
  if (!read_file_line(g_in.fp, line, &n, g_in.utf8)) return false;
  if (!g_in.utf8) note_version(g_in, *line);
  g_in.st.readsize += static_cast<int64_t>(n);
  if (PROCESSDISPLAY()) DISPLAYREADRITU();
  return true;
}

void DXF_FILE_READ_END(int32_t* /*result*/) {
  if (g_in.fp != nullptr) std::fclose(g_in.fp);
  g_in.fp = nullptr;
  g_in.st.open = false;
}

void DISPLAYREADRITU() {
  if (g_in.st.fsize <= 0) return;
  const int32_t pct = static_cast<int32_t>(
      std::lround(static_cast<double>(g_in.st.readsize) / static_cast<double>(g_in.st.fsize) * 100.0));
  if (pct == g_in.st.readritu) return;
  g_in.st.readritu = pct;
  PROCESSMESSAGEDISPLAY(pct);
}

DxfLines& dxf_file() { return g_file_lines; }
const DxfReadState& dxf_read_state() { return g_in.st; }

BlockFile::~BlockFile() {
  if (fp_ != nullptr) std::fclose(fp_);
}

bool BlockFile::read(std::string* line) { return read_file_line(fp_, line, nullptr); }

void BLOCK_FILE_READ_START(BlockFile* f, const std::string& name, int32_t* result) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = nullptr;
  qor::HostPath hp = qor::host_path(name);
  if (hp.ok()) f->fp_ = std::fopen(hp.path.c_str(), "rb");
  *result = f->fp_ != nullptr ? 0 : -1;
}

void BLOCK_FILE_READ_HOST(BlockFile* f, const std::filesystem::path& host, int32_t* result) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = std::fopen(host.c_str(), "rb");
  *result = f->fp_ != nullptr ? 0 : -1;
}

bool BLOCK_FILE_READ(BlockFile* f, std::string* line) { return f->read(line); }

void BLOCK_FILE_READ_END(BlockFile* f, int32_t* result) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = nullptr;
  *result = 0;
}

bool TextLines::read(std::string* line) {
  if (pos_ >= text_.size()) return false;
  size_t e = text_.find('\n', pos_);
  if (e == std::string::npos) e = text_.size();
  std::string s = text_.substr(pos_, e - pos_);
  pos_ = e + 1;
  if (!s.empty() && s.back() == '\r') s.pop_back();
  if (s.size() > kDxfLineMax) s.resize(qor::safe_cut(s, kDxfLineMax, qor::LeadSet::Ext));
  *line = std::move(s);
  return true;
}

}  // namespace cnvrtr::dxfin
