// Block work files of the DXF writer.
#include "dxfout/blockstore.h"

#include <algorithm>

#include "core/workfile.h"
#include "dxfout/output.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

void BlockText::line(int code, std::string_view value) {
  text += GRPSTR3(code);
  text += "\r\n";
  text += value;
  text += "\r\n";
}

void BlockText::integer(int code, int32_t value) { line(code, GRPSTR6(value)); }

void BlockText::real(int code, double value) { line(code, real_str(value)); }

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

void BlockStore::close_append() {
  if (appending_) PAS_CLOSE(handle_);
  appending_ = false;
  append_path_.clear();
}

void BlockStore::remove() {
  close_append();
  get_finish();
  const qor::PStr n(path());
  if (L_FSTAT(n.raw())) FILEDEL(n.raw());
}

void BlockStore::append(const BlockText& b) {
  const std::string p = path();
  if (!appending_ || p != append_path_) {
    close_append();
    const qor::PStr n(p);
    int32_t h = 0;
    if ((L_FSTAT(n.raw()) ? PAS_APPEND(&h, n.raw()) : PAS_REWRITE(&h, n.raw())) != 0) return;
    handle_ = h;
    appending_ = true;
    append_path_ = p;
  }
  PAS_WRITE(handle_, b.text.data(), int32_t(b.text.size()));
}

void BlockStore::get_init() {
  close_append();
  get_finish();
  const std::string p = path();
  const qor::PStr n(p);
  if (!L_FSTAT(n.raw())) return;
  const qor::HostPath hp = qor::host_path(p);
  if (!hp.ok() || (in_ = std::fopen(hp.path.c_str(), "rb")) == nullptr) return;
  // Lines end in CR LF; a last line without one counts too. Counted in
  // one pass, then read one by one: the text is never held whole.
  char buf[65536];
  bool cr = false;       // the byte before was a CR
  bool partial = false;  // bytes since the last line end
  for (size_t got; (got = std::fread(buf, 1, sizeof buf, in_)) > 0;) {
    for (size_t i = 0; i < got; ++i) {
      if (buf[i] == '\n' && cr) {
        ++lines_;
        partial = false;
      } else {
        partial = true;
      }
      cr = buf[i] == '\r';
    }
  }
  if (partial) ++lines_;
  if (std::ferror(in_) || std::fseek(in_, 0, SEEK_SET) != 0) {
    get_finish();
    return;
  }
  reading_ = true;
}

bool BlockStore::next_line(std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = getc_unlocked(in_)) != EOF;) {
    any = true;
    if (c == '\r') {
      const int d = getc_unlocked(in_);
      if (d == '\n') return true;
      if (d != EOF) std::ungetc(d, in_);
    }
    line.push_back(static_cast<char>(c));
  }
  return any;
}

bool BlockStore::get(std::string& groupe, std::string& data) {
  if (!reading_ || next_ + 2 > lines_) return false;
  next_line(groupe);
  next_line(data);
  next_ += 2;
  return true;
}

void BlockStore::get_finish() {
  if (in_ != nullptr) std::fclose(in_);
  in_ = nullptr;
  lines_ = 0;
  next_ = 0;
  reading_ = false;
}

std::vector<std::string> BlockStore::names() {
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
  get_init();
  std::string g, d;
  while (get(g, d)) DXF_FILE_WRITE(rtn, g + "\r\n" + d);
  get_finish();
}

}  // namespace cnvrtr::dxfout
