#include "dxfin/drawcalls.h"
#include "dxfin/pairs.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "cnvtext/cnvtext.h"
#include "core/entry.h"
#include "core/progress.h"
#include "dxfin/ahead.h"
#include "dxfin/cut_lines.h"
#include "dxfin/line_rule.h"
#include "dxfin/values.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {

using namespace ahead;

namespace {

using rule::ChunkLines;
using rule::find_byte;
using rule::kLineKeep;

// A line as read: at most kLineKeep bytes of it kept, a CR before the line
// end dropped, a line of a UTF-8 file taken into code page 932 (a line
// that is no UTF-8 stays as it is), then cut to 255 bytes.
// A UTF-8 line that long is cut before a character first: cut inside one
// (here, or where a line running over the read buffer was gathered) it
// would be no UTF-8 and stay as it is.
size_t utf8_whole(std::string_view s, size_t keep) {
  size_t lead = keep;
  while (lead > 0 && keep - lead < 4 && (static_cast<unsigned char>(s[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return keep;
  const auto c = static_cast<unsigned char>(s[lead - 1]);
  const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return lead - 1 + len > keep ? lead - 1 : keep;
}

// Where a thread making pairs ahead notes the lines it cuts (null: in the
// register of cut lines at once).
thread_local std::vector<std::pair<std::string, size_t>>* t_cuts = nullptr;

void cook_line(std::string_view body, bool cr, bool utf8, std::string& s) {
  size_t keep = std::min(body.size(), kLineKeep);
  if (utf8 && keep == kLineKeep) keep = utf8_whole(body, keep);
  s.assign(body.substr(0, keep));
  if (cr && !s.empty() && s.back() == '\r') s.pop_back();
  if (utf8) cnvtext::dxf_utf8_to_cp932(s, s);
  if (s.size() > kDxfLineMax) {
    const size_t bytes = s.size();
    s.resize(qor::safe_cut(s, kDxfLineMax, qor::LeadSet::Ext));
    if (t_cuts != nullptr)
      t_cuts->emplace_back(s, bytes);
    else
      cut_line_note(s, bytes);
  }
}

// One line of `fp` (cook_line); `bytes` gets the bytes it took in the
// file, its line end included.
bool read_file_line(std::FILE* fp, std::string* line, size_t* bytes, bool utf8 = false) {
  if (fp == nullptr) return false;
  // getline finds the line end in the stream's buffer; its buffer is kept
  // for the next line, and freed when the thread ends.
  struct Room {
    char* raw = nullptr;
    size_t room = 0;
    ~Room() { std::free(raw); }
  };
  static thread_local Room kept;
  char*& raw = kept.raw;
  const ssize_t got = ::getline(&raw, &kept.room, fp);
  if (got <= 0) return false;
  size_t n = static_cast<size_t>(got);
  size_t body = n;  // the line without its LF
  if (raw[body - 1] == '\n') --body;
  const bool cr = body > 0 && raw[body - 1] == '\r';  // the last byte before the line end
  cook_line(std::string_view(raw, body), cr, utf8, *line);  // its room is used again line after line
  if (bytes != nullptr) *bytes = n;
  return true;
}

// Opens a file for reading line by line: the stream is used by one
// caller at a time (no locking per line) and reads 64 KB at a time.
std::FILE* open_lines(const char* host) {
  std::FILE* fp = std::fopen(host, "rb");
  if (fp != nullptr) {
    __fsetlocking(fp, FSETLOCKING_BYCALLER);
    std::setvbuf(fp, nullptr, _IOFBF, size_t(64) << 10);
  }
  return fp;
}

// The lines of the DXF file as the pair rule takes them, with what the
// reading has learnt of the file on the way (its text's encoding).
struct LineSource {
  ChunkLines lines;
  // Text of files of version AC1021 and later is UTF-8: the header's
  // $ACADVER (its value within the two lines after the name) switches the
  // lines after it over.
  int version_lines = 0;
  bool utf8 = false;
  std::string cooked;  // a line that had to be converted or cut
};

struct DxfInput;

struct DxfInput : LineSource {
  // The reader's (on a line of memory of its own).
  alignas(128) DxfReadState st;
  std::string name;
  bool by_lines = false;  // a line was handed out: no reading ahead
  ReadAhead ahead;
};
DxfInput g_in;


// Follows the lines up to the version: sets `utf8` from the value of
// $ACADVER ("AC1021" and later).
void note_version(LineSource& in, std::string_view line) {
  if (in.version_lines == 0) {  // only a line whose first byte past its blanks is '$' names one
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || line[i] != '$') return;
  }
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
  bool view(std::string_view* line) override { return DXF_FILE_VIEW(line); }
};
DxfFileLines g_file_lines;

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Whether `s` holds a tab or a blank (eight bytes at a time).
bool any_blank(std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const char* p = s.data();
  size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, 8);
    const uint64_t b = w ^ (kOnes * ' '), t = w ^ (kOnes * '\t');
    if ((((b - kOnes) & ~b) | ((t - kOnes) & ~t)) & kHighs) return true;
  }
  for (size_t i = 0; i < n; ++i)
    if (is_blank(p[i])) return true;
  return false;
}

// any_blank of a text that lies in a room of whole words (a set of the
// pair's lines: kDxfLineMax + 1 bytes from a word's start): its last word
// is read whole and the bytes past the text left out.
bool any_blank_in_room(std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  static_assert((kDxfLineMax + 1) % 8 == 0);
  const char* p = s.data();
  for (size_t left = s.size(); left > 0; p += 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, 8);
    const uint64_t b = w ^ (kOnes * ' '), t = w ^ (kOnes * '\t');
    uint64_t hit = (((b - kOnes) & ~b) | ((t - kOnes) & ~t)) & kHighs;
    if (left < 8) {
      hit &= (uint64_t{1} << (left * 8)) - 1;  // the bytes of the text only
      left = 0;
    } else {
      left -= 8;
    }
    if (hit != 0) return true;
  }
  return false;
}

void strip_blanks(std::string_view s, std::string& out) {
  if (!any_blank(s)) {  // most values have none: taken whole
    out.assign(s);
    return;
  }
  out.clear();
  for (char c : s)
    if (!is_blank(c)) out.push_back(c);
}

// `s` without tabs and blanks into `to` (room for s.size() bytes).
std::string_view strip_into(char* to, std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!is_blank(c)) to[n++] = c;
  return std::string_view(to, n);
}

// `s` copied into `to` (room for s.size() bytes).
std::string_view copy_into(char* to, std::string_view s) {
  if (!s.empty()) std::memcpy(to, s.data(), s.size());
  return std::string_view(to, s.size());
}

// A line as its source hands it out, as cook_line would make it (no
// UTF-8): where it lies when it needs no cut, else cut into `room`.
std::string_view cooked_view(std::string_view body, bool cr, std::string& room) {
  if (body.size() <= kDxfLineMax + (cr ? 1 : 0)) {
    if (cr) body.remove_suffix(1);
    return body;
  }
  cook_line(body, cr, false, room);
  return room;
}

}  // namespace

namespace rule {

// The group code of a code line without blanks (VALINT's reading): plain
// digits are read at once, anything else as VALINT reads it.
int32_t code_number(std::string_view code) {
  int32_t n = 0;
  if (code.empty() || code.size() > 9) {
    cnvtext::read_int(code, n);
    return n;
  }
  for (char c : code) {
    if (c < '0' || c > '9') {
      n = 0;
      cnvtext::read_int(code, n);
      return n;
    }
    n = n * 10 + (c - '0');
  }
  return n;
}

// A line of the DXF file as cook_line makes it (no UTF-8), without its
// blanks, into `out`: a line that needs no cut is taken where it lies.
void stripped_line(std::string_view body, bool cr, std::string& line, std::string& out) {
  if (body.size() > kDxfLineMax) {
    cook_line(body, cr, false, line);
    strip_blanks(line, out);
    return;
  }
  if (cr) body.remove_suffix(1);  // `cr`: the line's last byte is a CR
  strip_blanks(body, out);
}

// Whether a value line reads "EOF" once stripped_line has made it.
bool reads_eof(std::string_view body, bool cr, std::string& line, std::string& value) {
  if (body.size() > kDxfLineMax) {
    stripped_line(body, cr, line, value);
    return value == "EOF";
  }
  if (cr) body.remove_suffix(1);  // `cr`: the line's last byte is a CR
  size_t k = 0;
  for (char c : body) {
    if (is_blank(c)) continue;
    if (k == 3 || c != "EOF"[k]) return false;
    ++k;
  }
  return k == 3;
}

// A code line of at most three digits among its blanks (the common case),
// read where it lies: the number of digits and `number`; 0 for a line of
// blanks only, -1 for any other line (read by the rule in full).
int short_code(std::string_view body, bool cr, int32_t* number) {
  if (body.size() > kDxfLineMax) return -1;
  if (cr) body.remove_suffix(1);  // `cr`: the line's last byte is a CR
  int digits = 0;
  int32_t n = 0;
  for (char c : body) {
    if (c == ' ' || c == '\t') continue;
    if (c < '0' || c > '9' || ++digits > 3) return -1;
    n = n * 10 + (c - '0');
  }
  *number = n;
  return digits;
}

// Whether a code line without blanks sorts byte-wise from "0" to "999"
// (a common prefix putting the shorter first): one to three digits always
// do.
bool code_in_range(std::string_view code) {
  const size_t n = code.size();
  if (n >= 1 && n <= 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  return code.compare("0") >= 0 && code.compare("999") <= 0;
}

}  // namespace rule

namespace {

using rule::code_in_range;
using rule::code_number;
using rule::reads_eof;
using rule::short_code;
using rule::stripped_line;

// `s` without its leading and trailing tabs and blanks.
std::string_view trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The next line of the DXF file as the pair rule takes it (converted
// from UTF-8 or cut where it must be) and the bytes it took in the file.
bool file_line(LineSource& in, std::string_view* line, size_t* bytes) {
  std::string_view body;
  bool cr = false;
  if (!in.lines.next(&body, &cr, bytes)) return false;
  if (in.utf8) {
    cook_line(body, cr, true, in.cooked);
    *line = in.cooked;
  } else {
    *line = cooked_view(body, cr, in.cooked);
    note_version(in, *line);
  }
  return true;
}

}  // namespace

// The pair rule over the lines of `src` (READ_DXF_PAIR of a source that
// made no pairs ahead): a template so that the read-ahead thread's own
// lines are read without a call through the source for each line.
template <class Lines>
bool DxfPair::read_lines(Lines& src) {
  // The lines are copied into the set of lines the pair's views do not
  // name, and the views move over only when the pair is whole: a source
  // that ends leaves the pair as it was (its value too). A line's view
  // lasts only until the next line of the source: the code line is copied
  // before the value line is read.
  auto& set = lines_[at_ ^ 1];
  std::string_view line, ctext, vline;
  int32_t number = 0;
  for (;;) {
    if (!src.view(&line)) return false;
    line = line.substr(0, kDxfLineMax);  // a source's lines are never longer
    // The code without its blanks, and its number while it is all digits.
    char* to = set[1];
    size_t n = 0;
    uint32_t digits = 0;
    bool plain = true;
    for (char c : line) {
      if (is_blank(c)) continue;
      to[n++] = c;
      const uint32_t d = static_cast<unsigned char>(c) - uint32_t{'0'};
      plain = plain && d <= 9;
      digits = digits * 10 + d;
    }
    ctext = std::string_view(to, n);
    if (plain && n >= 1 && n <= 3) {
      number = static_cast<int32_t>(digits);
    } else {
      if (!code_in_range(ctext)) continue;
      number = code_number(ctext);
    }
    line = copy_into(set[0], line);
    if (!src.view(&vline)) return false;
    vline = copy_into(set[2], vline.substr(0, kDxfLineMax));
    break;
  }
  const int16_t group = static_cast<int16_t>(number);
  // The value lies in the pair's own room: taken whole, trimmed as a
  // part of it, or copied without its blanks when it has any.
  std::string_view v = vline;
  const bool text = ctext.size() == 1 && ctext[0] == '1';  // group 1 keeps every blank
  if (!text && dxf_keeps_blanks(group))
    v = trimmed(vline);
  else if (!text && any_blank_in_room(vline))
    v = strip_into(set[3], vline);
  // Names of layers, blocks, line types and styles (not the text chunks
  // of group 3) take their "\U+" and "\M+" escapes as the texts do.
  if ((group == 2 || group == 6 || group == 7 || group == 8) &&
      v.find('\\') != std::string_view::npos) {  // a name without a backslash has no escape
    std::string& room = names_[at_ ^ 1];
    room = cnvtext::dxf_unicode_escapes(v);
    v = room;
  }
  code = group;
  value = v;
  number_kind = 0;
  at_ ^= 1;
  raw_code = line;
  code_text = ctext;
  raw_value = vline;
  return true;
}

namespace {

// The records of one part as a thread makes them, batch by batch, each
// handed on to the reader once full; the lines cut on the way are noted
// with the batch being filled.
class PartWriter {
 public:
  PartWriter(ReadAhead& to, ReadAhead::Part& part) : to_(to), part_(part) { t_cuts = &out_.cuts; }
  ~PartWriter() { t_cuts = nullptr; }
  PartWriter(const PartWriter&) = delete;
  PartWriter& operator=(const PartWriter&) = delete;

  // A record of `kind` (a pair's, or lines only) with the bytes of its
  // lines; false once the reading is stopped.
  bool put(uint8_t kind, const DxfPair* p, const size_t* bytes, size_t n);
  // The last batch handed on: the part is made.
  void finish() { to_.hand_on(part_, std::move(out_), true); }

 private:
  char* room_for(size_t n);

  ReadAhead& to_;
  ReadAhead::Part& part_;
  ReadAhead::Batch out_;
};

// A part's lines as its thread takes them: the bytes of each line are
// noted for the pair being made, and the place of the next line kept.
class PartLines final : public DxfLines {
 public:
  PartLines(LineSource& in, int64_t at, PartWriter& to) : in_(in), to_(to), at_(at) {}
  bool read(std::string* line) override {
    std::string_view v;
    if (!view(&v)) return false;
    line->assign(v);
    return true;
  }
  bool view(std::string_view* line) override {
    size_t n = 0;
    if (stopped_ || !file_line(in_, line, &n)) return false;
    if (count_ == kHeld) {  // a long run of lines that are no pair
      stopped_ = !to_.put(kLines, nullptr, bytes_, count_);
      count_ = 0;
      if (stopped_) return false;
    }
    bytes_[count_++] = n;
    at_ += static_cast<int64_t>(n);
    return true;
  }
  // The lines taken since the last call, forgotten.
  const size_t* taken(size_t* n) {
    *n = count_;
    count_ = 0;
    return bytes_;
  }
  bool stopped() const { return stopped_; }
  // Where the next line starts in the file.
  int64_t at() const { return at_; }

 private:
  static constexpr size_t kHeld = 256;
  LineSource& in_;
  PartWriter& to_;
  size_t bytes_[kHeld] = {};
  size_t count_ = 0;
  int64_t at_ = 0;
  bool stopped_ = false;
};

char* PartWriter::room_for(size_t n) {
  if (out_.size + n > out_.room) {
    if (out_.size > 0) {
      if (!to_.hand_on(part_, std::move(out_), false)) return nullptr;
      out_ = to_.new_batch();
    } else if (to_.cancelled()) {
      return nullptr;
    }
    if (out_.size + n > out_.room) {  // no batch yet, or a record larger than one
      out_.room = std::max(n, ReadAhead::kBatch + 4096);
      out_.data = std::make_unique<char[]>(out_.room);
    }
  }
  char* at = out_.data.get() + out_.size;
  out_.size += n;
  return at;
}

bool PartWriter::put(uint8_t kind, const DxfPair* p, const size_t* bytes, size_t n) {
  const bool pair = kind == kPair;
  const bool same = pair && p->value.data() == p->raw_value.data() && p->value.size() == p->raw_value.size();
  const size_t len[4] = {pair ? p->raw_code.size() : 0, pair ? p->code_text.size() : 0,
                         pair ? p->raw_value.size() : 0, pair && !same ? p->value.size() : 0};
  bool wide = n > 255 || len[0] > 255 || len[1] > 255 || len[2] > 255 || (pair && p->value.size() > 255);
  for (size_t i = 0; i < n && !wide; ++i) wide = bytes[i] > 255;
  const size_t texts = len[0] + len[1] + len[2] + len[3];
  const bool number = pair && number_kind_of(p->code) != 0;
  const size_t head = (wide ? 1 + sizeof(WideHead) + n * sizeof(size_t) : 2 + (pair ? 6 : 0) + n) +
                      (number ? sizeof(double) : 0);
  char* to = room_for(head + texts);
  if (to == nullptr) return false;
  *to++ = static_cast<char>(kind | (same ? kSame : 0) | (wide ? kWide : 0) | (number ? kNumber : 0));
  if (wide) {
    WideHead h;
    h.code = pair ? p->code : 0;
    h.lines = static_cast<uint32_t>(n);
    for (int i = 0; i < 4; ++i) h.len[i] = static_cast<uint16_t>(i == 3 && pair ? p->value.size() : len[i]);
    std::memcpy(to, &h, sizeof h);
    to += sizeof h;
    if (n > 0) std::memcpy(to, bytes, n * sizeof(size_t));
    to += n * sizeof(size_t);
  } else {
    *to++ = static_cast<char>(n);
    if (pair) {
      const int16_t code = static_cast<int16_t>(p->code);
      std::memcpy(to, &code, 2);
      to[2] = static_cast<char>(len[0]);
      to[3] = static_cast<char>(len[1]);
      to[4] = static_cast<char>(len[2]);
      to[5] = static_cast<char>(p->value.size());
      to += 6;
    }
    for (size_t i = 0; i < n; ++i) *to++ = static_cast<char>(bytes[i]);
  }
  if (number) {
    const double v = number_of(p->code, p->value);
    std::memcpy(to, &v, sizeof v);
    to += sizeof v;
  }
  if (pair) {
    std::memcpy(to, p->raw_code.data(), len[0]);
    std::memcpy(to + len[0], p->code_text.data(), len[1]);
    std::memcpy(to + len[0] + len[1], p->raw_value.data(), len[2]);
    if (!same) std::memcpy(to + len[0] + len[1] + len[2], p->value.data(), len[3]);
  }
  return true;
}

}  // namespace

void ahead::ReadAhead::make(Part& part) {
  LineSource in;
  in.version_lines = part.in.version_lines;
  in.utf8 = part.in.utf8;
  PartWriter w(*this, part);
  PartLines src(in, part.begin, w);
  if (in.lines.open_at(fd_, part.begin)) {
    DxfPair p;
    while (src.at() < part.limit) {
      const bool got = p.read_lines(src);
      if (src.stopped()) return;
      size_t n = 0;
      const size_t* bytes = src.taken(&n);
      if (!got) {  // the end, with the lines after the last pair
        if (!w.put(kEnd, nullptr, bytes, n)) return;
        break;
      }
      if (!w.put(kPair, &p, bytes, n)) return;
    }
  } else {
    const size_t none = 0;
    if (!w.put(kEnd, nullptr, &none, 0)) return;  // no lines: the file ends here
  }
  part.next = src.at();
  part.out = LineState{in.version_lines, in.utf8};
  w.finish();
}

namespace {

}  // namespace

bool dxf_keeps_blanks(int32_t code) { return code == 2 || code == 3 || code == 6 || code == 7 || code == 8; }

bool DxfLines::view(std::string_view* line) {
  if (!read(&room_)) return false;
  *line = room_;
  return true;
}

namespace {

// A record of made pairs: the code, the lengths of the texts (as
// DxfPair::name has them), whether the value is the raw value line and
// whether its number follows (the value of a group the parameter buffer
// reads as a number, read by the thread that makes the records), then the
// texts back to back.
struct MadeHead {
  int16_t code = 0;
  uint16_t len[4] = {};
  uint8_t same = 0;
  uint8_t number = 0;
};
static_assert(sizeof(MadeHead) == 12);

}  // namespace

void made_pair_put(std::string& out, const DxfPair& p) {
  MadeHead h;
  h.code = static_cast<int16_t>(p.code);
  h.same = p.value.data() == p.raw_value.data() && p.value.size() == p.raw_value.size() ? 1 : 0;
  h.len[0] = static_cast<uint16_t>(p.raw_code.size());
  h.len[1] = static_cast<uint16_t>(p.code_text.size());
  h.len[2] = static_cast<uint16_t>(p.raw_value.size());
  h.len[3] = static_cast<uint16_t>(p.value.size());
  h.number = number_kind_of(p.code) != 0 ? 1 : 0;
  const size_t at = out.size();
  out.resize(at + sizeof h + (h.number != 0 ? sizeof(double) : 0) + h.len[0] + h.len[1] + h.len[2] +
             (h.same != 0 ? 0 : h.len[3]));
  char* to = out.data() + at;
  std::memcpy(to, &h, sizeof h);
  to += sizeof h;
  if (h.number != 0) {
    const double v = number_of(p.code, p.value);
    std::memcpy(to, &v, sizeof v);
    to += sizeof v;
  }
  std::memcpy(to, p.raw_code.data(), h.len[0]);
  to += h.len[0];
  std::memcpy(to, p.code_text.data(), h.len[1]);
  to += h.len[1];
  std::memcpy(to, p.raw_value.data(), h.len[2]);
  to += h.len[2];
  if (h.same == 0) std::memcpy(to, p.value.data(), h.len[3]);
}

void DxfPair::name(int32_t group, std::string_view texts, const uint16_t len[4], bool same) {
  const char* at = texts.data();
  raw_code = std::string_view(at, len[0]);
  code_text = std::string_view(at + len[0], len[1]);
  raw_value = std::string_view(at + len[0] + len[1], len[2]);
  value = same ? raw_value : std::string_view(at + len[0] + len[1] + len[2], len[3]);
  code = group;
  number_kind = 0;
}

bool READ_DXF_PAIR(DxfLines& src, DxfPair* pair) {
  // Pairs made ahead from the source's lines are taken as they are.
  if (src.made_ != nullptr) {
    if (src.made_ >= src.made_end_) return false;
    MadeHead h;
    std::memcpy(&h, src.made_, sizeof h);
    const char* at = src.made_ + sizeof h;
    double number = 0.0;
    if (h.number != 0) {
      std::memcpy(&number, at, sizeof number);
      at += sizeof number;
    }
    const bool same = h.same != 0;
    const size_t texts = size_t{h.len[0]} + h.len[1] + h.len[2] + (same ? 0 : h.len[3]);
    pair->name(h.code, std::string_view(at, texts), h.len, same);
    if (h.number != 0) {
      pair->number_kind = number_kind_of(h.code);
      pair->number = number;
    }
    src.made_ = at + texts;
    return true;
  }
  // The DXF file read by pairs from its start: its pairs are made ahead.
  if (&src == &g_file_lines && g_in.st.open &&
      (g_in.ahead.running() || (!g_in.by_lines && g_in.ahead.start(g_in.lines.is_open() ? g_in.lines.fd() : -1, g_in.st.fsize)))) {
    return g_in.ahead.next(pair, g_in.st);
  }
  return pair->read_lines(src);
}

int32_t DXF_FILE_READ_START(const std::string& name) {
  int32_t r = 0;
  DXF_FILE_READ_END(&r);
  g_in.st = DxfReadState{};
  cut_lines_clear();
  g_in.version_lines = 0;
  g_in.utf8 = false;
  g_in.by_lines = false;
  qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return -1;
  if (!g_in.lines.open(hp.path.c_str())) return -1;
  g_in.st.fsize = g_in.lines.size();
  g_in.name = name;
  g_in.st.open = true;
  g_in.st.eof = g_in.st.fsize == 0;
  return 0;
}

void DXF_FILE_READ_AHEAD() {
  if (g_in.st.open && !g_in.by_lines && !g_in.ahead.running()) g_in.ahead.start(g_in.lines.is_open() ? g_in.lines.fd() : -1, g_in.st.fsize);
}

bool DXF_FILE_VIEW(std::string_view* line) {
  if (!g_in.st.open || g_in.ahead.running()) return false;
  size_t n = 0;
  if (!file_line(g_in, line, &n)) return false;
  g_in.by_lines = true;
  g_in.st.readsize += static_cast<int64_t>(n);
  if (PROCESSDISPLAY()) DISPLAYREADRITU();
  return true;
}

bool DXF_FILE_READ(std::string* line) {
  std::string_view v;
  if (!DXF_FILE_VIEW(&v)) return false;
  line->assign(v);
  return true;
}

void DXF_FILE_READ_END(int32_t* /*result*/) {
  g_in.ahead.stop();
  g_in.lines.close();
  g_in.st.open = false;
}

void DISPLAYREADRITU() {
  if (g_in.st.fsize <= 0) return;
  const int32_t pct = static_cast<int32_t>(
      std::lround(static_cast<double>(g_in.st.readsize) / static_cast<double>(g_in.st.fsize) * 100.0));
  if (pct == g_in.st.readritu) return;
  g_in.st.readritu = pct;
  draw::progress(pct);
}

DxfLines& dxf_file() { return g_file_lines; }
const DxfReadState& dxf_read_state() { return g_in.st; }

BlockFile::~BlockFile() {
  if (fp_ != nullptr) std::fclose(fp_);
}

bool BlockFile::read(std::string* line) {
  if (!held_) return read_file_line(fp_, line, nullptr);
  std::string_view v;
  if (!view(&v)) return false;
  line->assign(v);
  return true;
}

bool BlockFile::view(std::string_view* line) {
  if (!held_) {
    if (!read_file_line(fp_, &line_, nullptr)) return false;
    *line = line_;
    return true;
  }
  // As a file's line: up to and without its LF, the rest of the text
  // after the last LF as a last line.
  const std::string_view t = text_;
  if (pos_ >= t.size()) return false;
  const char* at = find_byte(t.data() + pos_, t.size() - pos_, '\n');
  const size_t end = at == nullptr ? t.size() : static_cast<size_t>(at - t.data());
  const std::string_view body(t.data() + pos_, end - pos_);
  pos_ = at == nullptr ? t.size() : end + 1;
  *line = cooked_view(body, !body.empty() && body.back() == '\r', line_);
  return true;
}

void BLOCK_FILE_READ_TEXT(BlockFile* f, std::string_view text) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = nullptr;
  f->made_ = f->made_end_ = nullptr;
  f->text_ = text;
  f->held_ = true;
  f->pos_ = 0;
}

bool BLOCK_FILE_READ_HELD(BlockFile* f, const std::string& name) {
  std::string_view t;
  if (!block_text_find(name, &t)) return false;
  BLOCK_FILE_READ_TEXT(f, t);
  return true;
}

void BLOCK_FILE_READ_START(BlockFile* f, const std::string& name, int32_t* result) {
  if (BLOCK_FILE_READ_HELD(f, name)) {
    *result = 0;
    return;
  }
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = nullptr;
  f->held_ = false;
  f->made_ = f->made_end_ = nullptr;
  qor::HostPath hp = qor::host_path(name);
  if (hp.ok()) f->fp_ = open_lines(hp.path.c_str());
  *result = f->fp_ != nullptr ? 0 : -1;
}

void BLOCK_FILE_READ_HOST(BlockFile* f, const std::filesystem::path& host, int32_t* result) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->held_ = false;
  f->made_ = f->made_end_ = nullptr;
  f->fp_ = open_lines(host.c_str());
  *result = f->fp_ != nullptr ? 0 : -1;
}

bool BLOCK_FILE_READ(BlockFile* f, std::string* line) { return f->read(line); }

void BLOCK_FILE_READ_END(BlockFile* f, int32_t* result) {
  if (f->fp_ != nullptr) std::fclose(f->fp_);
  f->fp_ = nullptr;
  f->held_ = false;
  f->made_ = f->made_end_ = nullptr;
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
