// The extension file's write calls: each appends one record.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y1cpdb/layout.h"
#include "y1cpdb/y1cpdb.h"

namespace y1cpdb {

// An empty result is the one sign of refusal, for a null or empty path as for one host_path does
// not accept; callers test for it before opening anything.
std::string host_file(const char* suite_path) {
  if (suite_path == nullptr || *suite_path == '\0') return {};
  qor::HostPath h = qor::host_path(suite_path);
  return h.ok() ? h.path.string() : std::string();
}

namespace {

// The payload must not be empty, since fwrite answers 0 for a size of 0 and that counts as a
// failure. A write that fails partway can leave a torn record at the end, which
// PDB_TqdExData_resize cuts off.
int32_t append(const char* ext, Tag tag, const void* payload, int32_t length) {
  std::string host = host_file(ext);
  if (host.empty()) return -1;
  // Mode r+b opens only an existing file. Appending therefore never creates one without a head,
  // and PDB_Put_HeadInfo has to come first.
  FILE* f = std::fopen(host.c_str(), "r+b");
  if (f == nullptr) return -1;
  RecHead h{tag, 0, length};
  // A file shorter than a head was not started properly and gets no records.
  bool ok = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) >= static_cast<long>(sizeof(ExtHead)) &&
            std::fwrite(&h, sizeof h, 1, f) == 1 &&
            std::fwrite(payload, static_cast<size_t>(length), 1, f) == 1;
  // fclose stands first so that it runs even after a failed write; its result counts because
  // buffered bytes may reach the file only now.
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : -1;
}

// Writes the struct's memory as it is, so T must be plain data and its size must equal what
// payload_size in reader.cpp gives for the tag.
template <class T>
int32_t append(const char* ext, Tag tag, const T& rec) {
  return append(ext, tag, &rec, static_cast<int32_t>(sizeof rec));
}

// Fills the whole field: the text is cut to at most capacity - 1 bytes and the rest stays zero, so
// a terminator always remains. A null text is stored as an empty one.
void copy_text(char* out, size_t capacity, const char* text) {
  std::memset(out, 0, capacity);
  if (text == nullptr) return;
  size_t n = qor::safe_cut(std::string_view(text, std::strlen(text)), capacity - 1);
  std::memcpy(out, text, n);
}

PenRec pen_rec(int16_t number, uint8_t r, uint8_t g, uint8_t b, double width, int32_t colour_no,
               int32_t width_no) {
  PenRec p{};
  p.number = number;
  p.rgb[0] = r;
  p.rgb[1] = g;
  p.rgb[2] = b;
  p.width = width;
  p.colour_no = colour_no;
  p.width_no = width_no;
  return p;
}

// A null prm gives type 0 and six zero reals, which is how the end record is made.
int32_t hole(const char* ext, Tag tag, int32_t element, int16_t index, const PDB_HOLE_PRM* prm) {
  HoleRec h{};
  h.element = element;
  h.hole = index;
  if (prm != nullptr) {
    h.type = prm->type;
    // Copies as many bytes as the record's array has, so both arrays must keep the same size.
    std::memcpy(h.v, prm->v, sizeof h.v);
  }
  return append(ext, tag, h);
}

// The extension file lives only until its join, which reads it back at
// once, and the database it is joined to is synced when it is put in
// place: the file is replaced whole (a temporary of its own renamed over
// it) but never synced.
bool replace_scratch(const std::string& host, const void* bytes, size_t n) {
  // The process id separates processes and the counter separates calls within one. In process 812
  // the second call for P.F01 writes P.F01.part.812.1.
  static int count = 0;
  const std::string temp = host + ".part." + std::to_string(::getpid()) + "." + std::to_string(count++);
  // O_EXCL makes a leftover file of the same name an error instead of overwriting it.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = qor::write_all(fd, bytes, n);
  ok = ::close(fd) == 0 && ok;
  // The temporary lies beside its target, so the rename stays within one directory and swaps the
  // file in one step, and only after every byte was written and the close succeeded.
  ok = ok && std::rename(temp.c_str(), host.c_str()) == 0;
  // Without this a failed restart would leave its temporary in the drive's directory.
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace
}  // namespace y1cpdb

using namespace y1cpdb;

extern "C" {

// The only write call that creates the file. On an existing file it drops all records collected so
// far.
int32_t PDB_Put_HeadInfo(const char* ext, int32_t source_kind) {
  std::string host = host_file(ext);
  if (host.empty()) return -1;
  ExtHead h{};
  std::memcpy(h.magic, kExtMagic, sizeof h.magic);
  h.source_kind = source_kind;
  // A restart replaces the file whole: one that cannot be written leaves
  // the file as it was.
  return replace_scratch(host, &h, sizeof h) ? 0 : -1;
}

int32_t PDB_DEF_LAYER_Plus(const char* ext, int16_t layer, const char* name, uint8_t r, uint8_t g,
                           uint8_t b, double width) {
  LayerRec l{};
  l.layer = layer;
  l.rgb[0] = r;
  l.rgb[1] = g;
  l.rgb[2] = b;
  l.width = width;
  copy_text(l.name, sizeof l.name, name);
  return append(ext, kLayer, l);
}

int32_t PDB_ATT_SYMB_Plus(const char* ext, int32_t element, double ratio, int16_t slanted,
                          double slant, double spacing) {
  // Filled by position, so the order here must follow the fields of SymbolRec.
  SymbolRec s{element, ratio, slanted, slant, spacing};
  return append(ext, kSymbol, s);
}

int32_t PDB_ATT_LINE_Plus(const char* ext, int32_t element, int16_t count, const double* values) {
  // Count 11 is refused with nothing written, while count 0 is stored as an empty pattern and may
  // come with null values.
  if (count < 0 || count > 10 || (count > 0 && values == nullptr)) return -1;
  // Values past count stay zero.
  LinePatternRec l{};
  l.element = element;
  l.count = count;
  for (int i = 0; i < count; ++i) l.values[i] = values[i];
  return append(ext, kLinePattern, l);
}

int32_t PDB_Put_PaintPenInfo_CL(const char* ext, int16_t paint, uint8_t r, uint8_t g, uint8_t b,
                                double width, int32_t colour_no, int32_t width_no) {
  return append(ext, kPaint, pen_rec(paint, r, g, b, width, colour_no, width_no));
}

int32_t PDB_Put_PenInfo_CL(const char* ext, int16_t pen, uint8_t r, uint8_t g, uint8_t b,
                           double width, int32_t colour_no, int32_t width_no) {
  return append(ext, kPen, pen_rec(pen, r, g, b, width, colour_no, width_no));
}

// A null name is stored as an empty one, which ODB_DB_Get_TrueTypeFontName later answers as no
// face.
int32_t PDB_Put_TrueTypeFontName(const char* ext, int16_t font, const char* name) {
  FontRec f{};
  f.font = font;
  copy_text(f.name, sizeof f.name, name);
  return append(ext, kFont, f);
}

// The three hole calls differ only in their tag. The order first, next, end is up to the caller,
// as nothing here checks it.
int32_t PDB_Put_hole_prm(const char* ext, int32_t element, int16_t index, const PDB_HOLE_PRM* prm) {
  return hole(ext, kHoleFirst, element, index, prm);
}
int32_t PDB_Put_hole_prmNext(const char* ext, int32_t element, int16_t index,
                             const PDB_HOLE_PRM* prm) {
  return hole(ext, kHoleNext, element, index, prm);
}
int32_t PDB_Put_hole_prmEnd(const char* ext, int32_t element, int16_t index) {
  return hole(ext, kHoleEnd, element, index, nullptr);
}

}
