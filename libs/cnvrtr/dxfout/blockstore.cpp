// Block work files of the DXF writer.
#include "dxfout/blockstore.h"

#include <algorithm>

#include "core/workfile.h"
#include "dxfout/output.h"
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
  all_.shrink_to_fit();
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
  const qor::PStr n(path());
  if (!L_FSTAT(n.raw())) return;
  int32_t h = 0;
  if (PAS_RESET(&h, n.raw()) != 0) return;
  // The text's room is kept from one reading to the next (the join reads
  // the file twice) and given back when the file is removed.
  std::string& all = all_;
  all.resize(size_t(std::max(FILESIZE(n.raw()), 0)));
  const int32_t rc = all.empty() ? 0 : PAS_READ(h, all.data(), int32_t(all.size()));
  PAS_CLOSE(h);
  if (rc != 0) {
    all.clear();
    return;
  }
  // Lines end in CR LF; a last line without one counts too.
  for (size_t p = 0; p < all.size(); ++lines_) {
    size_t e = all.find("\r\n", p);
    if (e == std::string::npos) e = all.size();
    p = e + 2;
  }
  reading_ = true;
}

std::string_view BlockStore::next_line() {
  size_t e = all_.find("\r\n", at_);
  if (e == std::string::npos) e = all_.size();
  const std::string_view line(all_.data() + at_, e - at_);
  at_ = std::min(e + 2, all_.size());
  return line;
}

bool BlockStore::get(std::string& groupe, std::string& data) {
  if (!reading_ || next_ + 2 > lines_) return false;
  groupe.assign(next_line());
  data.assign(next_line());
  next_ += 2;
  return true;
}

void BlockStore::get_finish() {
  all_.clear();
  at_ = 0;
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
