// The clipboard's C interface: one open clipboard per process.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "board.h"
#include "clipboard/clipboard.h"
#include "qcore/file_lock.h"

namespace qclip {

namespace {

struct Open {
  std::unique_ptr<qor::FileLock> lock;
  Board board;
  bool changed = false;
  int32_t owner = 0;
};

std::mutex g_mu;
std::unique_ptr<Open> g_open;

std::unique_ptr<qor::FileLock> lock_folder() {
  auto l = std::make_unique<qor::FileLock>(folder() / "lock");
  return l->held() ? std::move(l) : nullptr;
}

bool same_name(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    if (up(a[k]) != up(b[k])) return false;
  }
  return true;
}

}  // namespace

}  // namespace qclip

using qclip::g_mu;
using qclip::g_open;

extern "C" {

int32_t qor_clip_open(int32_t owner) {
  std::lock_guard<std::mutex> g(g_mu);
  if (g_open) return 1;
  auto o = std::make_unique<qclip::Open>();
  o->lock = qclip::lock_folder();
  if (!o->lock) return 0;
  o->board = qclip::read_board();
  o->owner = owner;  // taken by an empty
  g_open = std::move(o);
  return 1;
}

int32_t qor_clip_close() {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_open) return 0;
  const bool ok = !g_open->changed || qclip::write_board(g_open->board);
  g_open.reset();
  return ok ? 1 : 0;
}

int32_t qor_clip_empty() {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_open) return 0;
  g_open->board.formats.clear();
  g_open->board.owner = g_open->owner;
  ++g_open->board.sequence;
  g_open->changed = true;
  return 1;
}

int32_t qor_clip_set(uint32_t format, const void* data, uint64_t size) {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_open || format == 0 || (size && !data) || size > (uint64_t(1) << 28)) return 0;
  std::string bytes(static_cast<const char*>(data), size_t(size));
  if (std::string* f = g_open->board.find(format)) *f = std::move(bytes);
  else g_open->board.formats.emplace_back(format, std::move(bytes));
  ++g_open->board.sequence;
  g_open->changed = true;
  return 1;
}

int64_t qor_clip_get(uint32_t format, void* buf, uint64_t cap) {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_open) return -1;
  const std::string* f = g_open->board.find(format);
  if (!f) return -1;
  if (buf) std::memcpy(buf, f->data(), size_t(std::min<uint64_t>(cap, f->size())));
  return int64_t(f->size());
}

uint32_t qor_clip_enum(uint32_t after) {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_open) return 0;
  const auto& f = g_open->board.formats;
  if (after == 0) return f.empty() ? 0 : f.front().first;
  for (size_t k = 0; k + 1 < f.size(); ++k)
    if (f[k].first == after) return f[k + 1].first;
  return 0;
}

int32_t qor_clip_available(uint32_t format) {
  std::lock_guard<std::mutex> g(g_mu);
  if (g_open) return g_open->board.find(format) ? 1 : 0;
  qclip::Board b = qclip::read_board();
  return b.find(format) ? 1 : 0;
}

uint32_t qor_clip_register(const char* name) {
  if (!name || !*name || std::strlen(name) > 255) return 0;
  std::lock_guard<std::mutex> g(g_mu);
  std::unique_ptr<qor::FileLock> lock;
  qclip::Board local;
  qclip::Board* b = g_open ? &g_open->board : nullptr;
  if (!b) {
    lock = qclip::lock_folder();
    if (!lock) return 0;
    local = qclip::read_board();
    b = &local;
  }
  uint32_t next = 0xC000;
  for (const auto& [fmt, n] : b->names) {
    if (qclip::same_name(n, name)) return fmt;
    next = std::max(next, fmt + 1);
  }
  if (next > 0xFFFF) return 0;
  b->names.emplace_back(next, name);
  if (g_open) g_open->changed = true;
  else if (!qclip::write_board(local)) return 0;
  return next;
}

int32_t qor_clip_format_name(uint32_t format, char* buf, int32_t cap) {
  std::lock_guard<std::mutex> g(g_mu);
  qclip::Board local;
  const qclip::Board* b = g_open ? &g_open->board : (local = qclip::read_board(), &local);
  for (const auto& [fmt, n] : b->names)
    if (fmt == format) {
      if (buf && cap > 0) {
        const size_t len = std::min<size_t>(n.size(), size_t(cap - 1));
        std::memcpy(buf, n.data(), len);
        buf[len] = '\0';
      }
      return int32_t(n.size());
    }
  return 0;
}

int32_t qor_clip_owner() {
  std::lock_guard<std::mutex> g(g_mu);
  return g_open ? g_open->board.owner : qclip::read_board().owner;
}

uint32_t qor_clip_sequence() {
  std::lock_guard<std::mutex> g(g_mu);
  return g_open ? g_open->board.sequence : qclip::read_board().sequence;
}

}  // extern "C"
