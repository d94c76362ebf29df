// Block work files of the DXF writer.
#include "dxfout/blockstore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/workfile.h"
#include "dxfout/output.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {
constexpr size_t kNotNoted = static_cast<size_t>(-1);
}  // namespace

void BlockText::clear() {
  text.clear();
  marks_.clear();
  long_pair_ = false;
  made_ = 0;
}

BlockText& block_text() {
  static BlockText b;
  b.clear();
  return b;
}

void BlockText::noted(size_t before) { made_ = made_ == before ? text.size() : kNotNoted; }

void BlockText::noted(int code, std::string_view value, size_t before) {
  if (made_ != before) {
    made_ = kNotNoted;
    return;
  }
  // A value holding a line end of its own reads back as more lines.
  if (value.find("\r\n") != std::string_view::npos) {
    made_ = kNotNoted;
    return;
  }
  made_ = text.size();
  // The pair as one output line: code, CR LF, value.
  if (text.size() - before - 2 > 253) long_pair_ = true;
  if (code == 0 || code == 2) marks_.emplace_back(code == 0, value);
}

void BlockText::line(int code, std::string_view value) {
  const size_t before = text.size();
  append_group(text, code, value);
  noted(code, value, before);
}

// Values of codes 0 and 2 come as texts: the store reads any other.
void BlockText::integer(int code, int32_t value) {
  const size_t before = text.size();
  append_group(text, code, value);
  if (code == 0 || code == 2) made_ = kNotNoted;
  noted(before);
}

void BlockText::real(int code, double value) {
  const size_t before = text.size();
  append_group(text, code, value);
  if (code == 0 || code == 2) made_ = kNotNoted;
  noted(before);
}

void BlockText::handle() {
  if (GETDXFVERSION() > kAC1009) line(5, HANDLENOTO16STR(NEXTHANDLENOGET()));
}

void BlockText::entity(std::string_view name, std::string_view layer) {
  line(0, name);
  handle();
  if (GETDXFVERSION() > kAC1009) line(100, "AcDbEntity");
  line(8, layer);
}

void BlockText::begin(const std::string& name, int32_t flags, std::string_view x, std::string_view y) {
  entity("BLOCK");
  if (GETDXFVERSION() > kAC1009) line(100, "AcDbBlockBegin");
  line(2, name);
  integer(70, flags);
  line(10, x);
  line(20, y);
  line(3, name);
  line(1, "");
}

void BlockText::end() {
  entity("ENDBLK");
  if (GETDXFVERSION() > kAC1009) line(100, "AcDbBlockEnd");
}

std::string BlockStore::path() const {
  qor::PStr dir;
  TEMPDIRECTORYGET(dir.raw());
  return dir.str() + file_;
}

void BlockStore::write_held() {
  if (held_.empty()) return;
  if (appending_) {
    if (PAS_WRITE(handle_, held_.data(), int32_t(held_.size())) != 0) plain_ = false;
    spilled_ = true;
  }
  held_.clear();
}

void BlockStore::close_append() {
  write_held();
  if (appending_) PAS_CLOSE(handle_);
  appending_ = false;
  append_path_.clear();
}

void BlockStore::track_reset() {
  plain_ = true;
  made_ = false;
  spilled_ = false;
  held_.clear();
  value_next_ = false;
  head_ = false;
  code_.clear();
  names_.clear();
}

void BlockStore::track(const std::string& text) {
  if (!plain_) return;
  if (text.empty()) return;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
    plain_ = false;
    return;
  }
  // The code line of the pair being read: the one a text before this one
  // ended with, then lines of this text.
  std::string_view code = code_;
  const char* const base = text.data();
  const size_t size = text.size();
  size_t at = 0;
  while (at < size) {
    // The next CR LF (there is one: the text ends in CR LF); lines are
    // short, so looked for byte by byte.
    size_t end = at;
    while (base[end] != '\r' || base[end + 1] != '\n') ++end;
    const std::string_view line(base + at, end - at);
    at = end + 2;
    if (!value_next_) {
      code = line;
      value_next_ = true;
      continue;
    }
    value_next_ = false;
    // The pair is written as one line of at most 253 bytes before its end.
    if (code.size() + 2 + line.size() > 253) {
      plain_ = false;
      return;
    }
    // Codes 0 and 2 ("  0", "  2") tested byte by byte: most lines are neither.
    if (code.size() == 3 && code[0] == ' ' && code[1] == ' ') {
      if (code[2] == '0') head_ = line == "BLOCK";
      else if (head_ && code[2] == '2') names_.emplace_back(line);
    }
  }
  if (value_next_ && code.data() != code_.data()) code_.assign(code);
}

void BlockStore::track_noted(const BlockText& b) {
  if (!plain_ || b.text.empty()) return;
  if (b.long_pair_) {
    plain_ = false;
    return;
  }
  for (const auto& [code0, value] : b.marks_) {
    if (code0) head_ = value == "BLOCK";
    else if (head_) names_.push_back(value);
  }
}

void BlockStore::remove() {
  track_reset();  // the blocks held are dropped
  close_append();
  get_finish();
  const qor::PStr n(path());
  if (L_FSTAT(n.raw())) FILEDEL(n.raw());
}

void BlockStore::append(const BlockText& b) {
  const std::string p = path();
  if (!appending_ || p != append_path_) {
    // Texts before this one went to another file, or to none.
    if (made_ || appending_) plain_ = false;
    close_append();
    const qor::PStr n(p);
    int32_t h = 0;
    const bool existed = L_FSTAT(n.raw());
    if (existed) plain_ = false;  // bytes of its own before ours
    if ((existed ? PAS_APPEND(&h, n.raw()) : PAS_REWRITE(&h, n.raw())) != 0) {
      plain_ = false;
      return;
    }
    handle_ = h;
    appending_ = true;
    append_path_ = p;
    made_ = true;
  }
  if (held_.size() + b.text.size() > held_room_) write_held();
  held_ += b.text;
  // Whole pairs from the writers, none pending before them: their notes
  // say what the lines would.
  if (b.made_ == b.text.size() && !value_next_) track_noted(b);
  else track(b.text);
}

void BlockStore::get_init() {
  close_append();
  get_finish();
  const std::string p = path();
  const qor::PStr n(p);
  if (!L_FSTAT(n.raw())) return;
  const qor::HostPath hp = qor::host_path(p);
  if (!hp.ok() || (in_ = ::open(hp.path.c_str(), O_RDONLY | O_CLOEXEC)) < 0) return;
  if (buf_.size() != kChunk) buf_.assign(kChunk, 0);
  // Lines end in CR LF; a last line without one counts too. Counted in
  // one pass, then read one by one: the text is never held whole.
  bool cr = false;       // the byte before was a CR
  bool partial = false;  // bytes since the last line end
  bool failed = false;
  for (;;) {
    const ssize_t r = ::read(in_, buf_.data(), buf_.size());
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      failed = r < 0;
      break;
    }
    const size_t got = static_cast<size_t>(r);
    const char* buf = buf_.data();
    size_t at = 0;
    while (at < got) {
      const void* lf = std::memchr(buf + at, '\n', got - at);
      const size_t end = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - buf) : got;
      if (end > at) {
        partial = true;
        cr = buf[end - 1] == '\r';
      }
      if (lf == nullptr) break;
      // The LF: a line end after a CR, else a byte of the line.
      if (cr) {
        ++lines_;
        partial = false;
      } else {
        partial = true;
      }
      cr = false;
      at = end + 1;
    }
  }
  if (partial) ++lines_;
  if (failed || ::lseek(in_, 0, SEEK_SET) != 0) {
    get_finish();
    return;
  }
  beg_ = end_ = 0;
  reading_ = true;
}

bool BlockStore::fill() {
  for (;;) {
    const ssize_t r = ::read(in_, &buf_[end_], buf_.size() - end_);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    end_ += static_cast<size_t>(r);
    return true;
  }
}

bool BlockStore::next_line(std::string& line) {
  // Up to the next CR LF, found in the bytes held; an LF without a CR
  // before it stays in the line.
  line.clear();
  bool any = false;
  for (;;) {
    for (size_t from = beg_; from < end_;) {
      const void* lf = std::memchr(&buf_[from], '\n', end_ - from);
      if (lf == nullptr) break;
      const size_t k = static_cast<size_t>(static_cast<const char*>(lf) - buf_.data());
      if (k > beg_ && buf_[k - 1] == '\r') {
        line.append(&buf_[beg_], k - 1 - beg_);
        beg_ = k + 1;
        return true;
      }
      from = k + 1;
    }
    // No CR LF held: the bytes go to the line, a last CR waits for the
    // next bytes at the front of the buffer.
    const size_t keep = end_ > beg_ && buf_[end_ - 1] == '\r' ? 1 : 0;
    if (end_ - beg_ > keep) {
      line.append(&buf_[beg_], end_ - beg_ - keep);
      any = true;
    }
    if (keep != 0) buf_[0] = '\r';
    beg_ = 0;
    end_ = keep;
    if (!fill()) {
      if (keep != 0) {
        line.push_back('\r');
        end_ = 0;
        any = true;
      }
      return any;
    }
  }
}

bool BlockStore::get(std::string& groupe, std::string& data) {
  if (!reading_ || next_ + 2 > lines_) return false;
  next_line(groupe);
  next_line(data);
  next_ += 2;
  return true;
}

void BlockStore::get_finish() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
  beg_ = end_ = 0;
  lines_ = 0;
  next_ = 0;
  reading_ = false;
}

std::vector<std::string> BlockStore::names() {
  if (plain_ && made_) return names_;
  std::vector<std::string> out;
  get_init();
  const std::string code0 = GRPSTR3(0), code2 = GRPSTR3(2);
  std::string g, d;
  bool head = false;
  while (get(g, d)) {
    if (g == code0) head = d == "BLOCK";
    else if (head && g == code2) out.push_back(d);
  }
  get_finish();
  return out;
}

void BlockStore::copy_out(int32_t& rtn) {
  if (plain_ && made_ && !value_next_) {
    // Every pair is already the line it is written as: the blocks go out
    // as they are held, from memory when none went into the work file.
    if (!spilled_) {
      DXF_FILE_WRITE_RAW(rtn, held_);
      return;
    }
    close_append();
    const qor::HostPath hp = qor::host_path(path());
    const int fd = hp.ok() ? ::open(hp.path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd >= 0) {
      if (buf_.size() != kChunk) buf_.assign(kChunk, 0);
      bool copied = false;  // some bytes went out
      for (;;) {
        const ssize_t r = ::read(fd, buf_.data(), buf_.size());
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;  // the end, or a read that failed: the copy ends there
        DXF_FILE_WRITE_RAW(rtn, std::string_view(buf_.data(), static_cast<size_t>(r)));
        copied = true;
      }
      ::close(fd);
      if (copied) return;
    }
    // Nothing read: as the pairs read back give it.
  }
  get_init();
  std::string g, d;
  std::string pair;
  while (get(g, d)) {
    pair.assign(g);
    pair += "\r\n";
    pair += d;
    DXF_FILE_WRITE(rtn, pair);
  }
  get_finish();
}

}  // namespace cnvrtr::dxfout
