// The get face: one sequence per process. The worker thread walks the
// metafile's records; each record's shape is handed to the caller before
// the worker may take the next, and a shape with items waits until the
// caller has pulled its last item. The hand-over is private to the
// sequence (a mutex and a condition), so no other process or sequence
// can meet it.
#include "y4mfserv/get.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clipboard/clipboard.h"
#include "colors.h"
#include "interp.h"
#include "metafile/lookup.h"
#include "metafile/player.h"
#include "metafile/wmf.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace mfs {

namespace {

constexpr size_t kLineMax = 254;  // bytes of one clipboard text line

struct Get {
  // metafile source
  std::string emf;
  MetaHeader head;
  Interp interp;
  std::thread worker;
  std::mutex mu;
  std::condition_variable cv;
  bool grant = true;   // the worker may take the next record
  bool ready = false;  // a shape waits for the caller
  bool done = false, stop = false;
  int32_t counter = 1;
  int pulling = 0;  // kind whose items are being pulled (6, 16, 31), or 0
  size_t cursor = 0;
  // text source
  bool text = false;
  std::vector<std::string> lines;
  size_t next_line = 0;
  bool end_told = false;

  ~Get() {
    {
      std::lock_guard<std::mutex> l(mu);
      stop = true;
    }
    cv.notify_all();
    if (worker.joinable()) worker.join();
  }
};

std::unique_ptr<Get> g_get;

void walk(Get* s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s->emf.data());
  const size_t size = s->emf.size();
  size_t at = 0;
  while (at + 8 <= size) {
    const uint32_t type = qor::ld_u32(p + at), len = qor::ld_u32(p + at + 4);
    // a record that lies about its size ends the sequence
    if (len < 8 || len % 4 != 0 || len > size - at) break;
    {
      std::unique_lock<std::mutex> l(s->mu);
      s->cv.wait(l, [&] { return s->grant || s->stop; });
      if (s->stop) return;
      s->grant = false;
    }
    s->interp.record(p + at, len);
    {
      std::lock_guard<std::mutex> l(s->mu);
      s->ready = true;
    }
    s->cv.notify_all();
    if (type == 14) break;  // end of the metafile
    at += len;
  }
  {
    std::unique_lock<std::mutex> l(s->mu);
    // the last shape is handed over before the end is told
    s->cv.wait(l, [&] { return s->grant || s->stop; });
    s->done = true;
  }
  s->cv.notify_all();
}

// Clipboard text as lines: a carriage return, a line feed, or the two
// together end a line; a tab is a blank and any other control character
// a question mark; a line keeps its first 254 bytes (never half a
// character).
std::vector<std::string> text_lines(const std::string& t) {
  std::vector<std::string> out;
  std::string line;
  bool have = false;
  size_t i = 0;
  auto end_line = [&] {
    out.push_back(line);
    line.clear();
    have = false;
  };
  while (i < t.size() && t[i] != '\0') {
    const uint8_t c = uint8_t(t[i]);
    if (c == '\r' || c == '\n') {
      end_line();
      i += c == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    have = true;
    const size_t len = qor::is_lead(c, qor::LeadSet::Cp932) && i + 1 < t.size() && t[i + 1] != '\0' ? 2 : 1;
    if (line.size() + len <= kLineMax) {
      if (len == 2) line.append(t, i, 2);
      else line.push_back(c == '\t' ? ' ' : c < 0x20 || c == 0x7F ? '?' : char(c));
    }
    i += len;
  }
  if (have) end_line();
  return out;
}

int32_t open(const char* name, const metafile::ColorTable& pen, const metafile::ColorTable& paint, int32_t owner) {
  g_get.reset();
  auto s = std::make_unique<Get>();
  const std::string n = name ? name : "";
  if (!n.empty()) {
    const std::string upper = qor::upper_sjis(n);
    if (!metafile::read_file(n.c_str(), s->emf)) return -1;
    // any other name is a Windows metafile, read as an enhanced one
    if (upper.find(".EMF") == std::string::npos) s->emf = metafile::wmf_to_emf(s->emf);
  } else {
    if (!qor_clip_open(owner)) return -1;
    std::string text;
    const int64_t me = qor_clip_get(QOR_CF_ENHMETAFILE, nullptr, 0);
    if (me > 0) {
      s->emf.resize(size_t(me));
      qor_clip_get(QOR_CF_ENHMETAFILE, s->emf.data(), s->emf.size());
    } else {
      const int64_t mt = qor_clip_get(QOR_CF_TEXT, nullptr, 0);
      if (mt < 0) {
        qor_clip_close();
        return -1;
      }
      text.resize(size_t(mt));
      qor_clip_get(QOR_CF_TEXT, text.data(), text.size());
      s->text = true;
    }
    qor_clip_close();
    if (s->text) {
      s->lines = text_lines(text);
      g_get = std::move(s);
      return 0;
    }
  }
  if (!read_header(s->emf, s->head) || s->head.records == 0) return -1;
  s->interp.reset(pen, paint, s->head, metafile::RefDevice::current());
  Get* raw = s.get();
  s->worker = std::thread(walk, raw);
  g_get = std::move(s);
  return 0;
}

int32_t text_shape(Get& s, uint8_t* out) {
  if (s.next_line >= s.lines.size()) {
    if (s.end_told) return -1;
    s.end_told = true;
    return 100;
  }
  // the colour field (2 .. 5) is left as the caller had it
  std::memset(out + 6, 0, kShapeBytes - 6);
  qor::st_i16(out, 7);
  qor::st_i32(out + 38, 500);
  qor::st_i32(out + 42, 1000);
  qor::st_i32(out + 55, -550 * int32_t(s.next_line));
  qor::st_i32(out + 79, 24);
  const std::string& l = s.lines[s.next_line];
  std::memcpy(out + 83, l.data(), std::min<size_t>(l.size(), 256));
  ++s.next_line;
  return int32_t(s.next_line * 100 / s.lines.size());
}

// The next item of the shape being pulled.
template <class F>
int32_t pull(int kind, size_t count, F copy) {
  Get* s = g_get.get();
  if (!s || s->text) return -1;
  std::lock_guard<std::mutex> l(s->mu);
  if (s->pulling != kind) return -1;
  if (s->cursor >= count) {
    s->pulling = 0;
    s->grant = true;
    s->cv.notify_all();
    return -1;
  }
  copy(s->cursor++);
  if (s->cursor < count) return 0;
  s->pulling = 0;
  s->grant = true;
  s->cv.notify_all();
  return 1;
}

}  // namespace

}  // namespace mfs

extern "C" {

int32_t CLIPBOARDGETINIT(const char* name, const char* pen_file, const char* paint_file, int32_t owner_choice,
                         int32_t, int32_t, int32_t, int32_t) {
  const std::string pen = metafile::read_suite_file(pen_file ? pen_file : "");
  const std::string paint = metafile::read_suite_file(paint_file ? paint_file : "");
  if (pen.empty() || paint.empty()) return -1;
  return mfs::open(name, metafile::parse_gpalet(pen), metafile::parse_hpcpaint(paint), owner_choice);
}

int32_t CLIPBOARDGETINIT_EX(const char* name, const uint8_t* pen_colors, const uint8_t* paint_colors,
                            int32_t owner_choice, int32_t, int32_t, int32_t, int32_t) {
  return mfs::open(name, mfs::from_record(pen_colors, true), mfs::from_record(paint_colors, false), owner_choice);
}

int32_t CLIPBOARDGETINITDEBUG(const char* name, int32_t owner_choice, int32_t left, int32_t bottom, int32_t right,
                              int32_t top) {
  const std::string dir = metafile::palette_folder();
  return CLIPBOARDGETINIT(name, (dir + "GPALET.FIL").c_str(), (dir + "HPCPAINT.CLR").c_str(), owner_choice, left,
                          bottom, right, top);
}

int32_t CLIPBOARDSHAPEGET_EX(uint8_t* shape) {
  mfs::Get* s = mfs::g_get.get();
  if (!s || !shape) return -1;
  if (s->text) return mfs::text_shape(*s, shape);
  std::unique_lock<std::mutex> l(s->mu);
  if (s->pulling) {  // items left unpulled: the shape is given up
    s->pulling = 0;
    s->grant = true;
    s->cv.notify_all();
  }
  s->cv.wait(l, [&] { return s->ready || s->done; });
  if (!s->ready) return -1;
  s->ready = false;
  s->interp.encode(shape);
  const int16_t kind = s->interp.kind();
  if (kind == 6 || kind == 16 || kind == 31) {
    s->pulling = kind;
    s->cursor = 0;
  } else {
    s->grant = true;
    s->cv.notify_all();
  }
  const int32_t pct = int32_t((int64_t(s->counter) + 1) * 100 / s->head.records);
  ++s->counter;
  return pct;
}

int32_t CLIPBOARDSHAPEGET(uint8_t* shape) {
  if (!shape) return -1;
  mfs::Get* s = mfs::g_get.get();
  const bool text = s && s->text;
  uint8_t full[mfs::kShapeBytes] = {};
  std::memcpy(full + 2, shape + 2, 4);  // a text shape leaves the colour as it was
  const int32_t rc = CLIPBOARDSHAPEGET_EX(full);
  if (rc < 0 || (text && qor::ld_i16(full) != 7)) return rc;  // the end of a text: untouched
  // made from the copy handed over: the worker may be on the next record
  // already
  mfs::Interp::compact_of(full, shape);
  return rc;
}

int32_t CLIPBOARDPOLYMGET(uint8_t* point8) {
  mfs::Get* s = mfs::g_get.get();
  if (!s || !point8) return -1;
  const auto& p = s->interp.points();
  return mfs::pull(6, p.size(), [&](size_t i) {
    qor::st_i32(point8, p[i][0]);
    qor::st_i32(point8 + 4, p[i][1]);
  });
}

int32_t CLIPBOARDBEZIERMGET(uint8_t* segment32) {
  mfs::Get* s = mfs::g_get.get();
  if (!s || !segment32) return -1;
  const auto& b = s->interp.segments();
  return mfs::pull(31, b.size(), [&](size_t i) {
    for (int k = 0; k < 8; ++k) qor::st_i32(segment32 + 4 * k, b[i][size_t(k)]);
  });
}

int32_t CLIPBOARDFILLMGET(uint8_t* item34) {
  mfs::Get* s = mfs::g_get.get();
  if (!s || !item34) return -1;
  const auto& f = s->interp.items();
  return mfs::pull(16, f.size(), [&](size_t i) {
    qor::st_i16(item34, f[i].kind);
    for (int k = 0; k < 8; ++k) qor::st_i32(item34 + 2 + 4 * k, f[i].v[k]);
  });
}

int32_t CLIPBOARDGETFINISH() {
  mfs::g_get.reset();
  return 0;
}

}  // extern "C"
