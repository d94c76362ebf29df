// The workspace's clipboard behind the editor's clipboard port.
#include "shteditr_core/clip_port.h"

#include "clipboard/clipboard.h"

namespace shted {

namespace {

// The clipboard open for the life of the object.
class Opened {
 public:
  // Only a return of 1 counts as open, and ok_ then means this object still owes one close.
  Opened() : ok_(qor_clip_open(0) == 1) {}
  ~Opened() {
    if (ok_) qor_clip_close();
  }
  // A copy would close the same clipboard a second time.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  explicit operator bool() const { return ok_; }
  // Closes it, writing the changes back: false when that failed.
  bool close() {
    if (!ok_) return false;
    // Cleared before the call, so the destructor does not close again even when this close fails.
    ok_ = false;
    return qor_clip_close() == 1;
  }

 private:
  bool ok_;
};

}  // namespace

bool WorkspaceClipboard::Empty() {
  Opened c;
  // The chain stops at the first failure. It ends in close() because the changes are written back
  // there, and the destructor would drop that result.
  return c && qor_clip_empty() == 1 && c.close();
}

bool WorkspaceClipboard::Put(uint32_t format, const std::string& bytes) {
  Opened c;
  return c && qor_clip_set(format, bytes.data(), bytes.size()) == 1 && c.close();
}

bool WorkspaceClipboard::Get(uint32_t format, std::string& bytes) {
  Opened c;
  if (!c) return false;
  // Asks for the size with no buffer first; the second call must then deliver exactly that many
  // bytes.
  const int64_t n = qor_clip_get(format, nullptr, 0);
  if (n < 0) return false;
  bytes.assign(size_t(n), '\0');
  return qor_clip_get(format, bytes.data(), bytes.size()) == n;
}

bool WorkspaceClipboard::Has(uint32_t format) { return qor_clip_available(format) == 1; }

std::vector<uint32_t> WorkspaceClipboard::Formats() {
  std::vector<uint32_t> out;
  Opened c;
  if (!c) return out;
  // Starts from 0 and hands each format back to get the next, until 0 ends the list.
  for (uint32_t f = qor_clip_enum(0); f != 0; f = qor_clip_enum(f)) out.push_back(f);
  return out;
}

std::string WorkspaceClipboard::FormatName(uint32_t format, int32_t cap) {
  if (cap < 1) return {};
  std::string buf(size_t(cap), '\0');
  const int32_t n = qor_clip_format_name(format, buf.data(), cap);
  if (n <= 0) return {};
  // Rebuilding from c_str() drops the zero padding after the name.
  return std::string(buf.c_str());
}

uint32_t WorkspaceClipboard::Register(const std::string& name) { return qor_clip_register(name.c_str()); }

}  // namespace shted
