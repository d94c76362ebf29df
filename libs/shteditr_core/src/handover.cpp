// The editor's command line and the hand-over to a running editor.
#include "shteditr_core/handover.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "qcore/clock.h"
#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4nubexd/nubex.h"

namespace shted {

namespace {

// The ten-digit cap keeps std::stoll from overflowing in ParseCommandLine, which then applies the
// INT32_MAX limit itself: "2147483648" passes here and is dropped there. A sign, a blank or an
// empty string gives false.
bool is_decimal(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Clears the whole field before copying at most size - 1 bytes, so the text ends in a NUL and
// nothing of a longer earlier text stays behind it.
void put_field(char* field, size_t size, const std::string& text) {
  const size_t n = qor::safe_cut(text, size - 1);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), n);
}

// The path must be shorter than sun_path so that its terminating zero still fits. The empty path
// that HandOverSocketPath gives without an open workspace is refused here.
bool make_address(const std::string& path, sockaddr_un& sa) {
  sa = sockaddr_un{};
  sa.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof sa.sun_path) return false;
  std::memcpy(sa.sun_path, path.data(), path.size());
  return true;
}

// Waits until `fd` has `events` or `timeout_ms` passed.
bool wait_for(int fd, short events, int timeout_ms) {
  // The deadline is fixed once, so signals that interrupt poll cannot stretch the wait.
  const int64_t end = qor::now_ms() + timeout_ms;
  for (;;) {
    pollfd p{fd, events, 0};
    // Clamped at 0 because poll takes a negative timeout as "wait for ever".
    const int left = static_cast<int>(std::max<int64_t>(0, end - qor::now_ms()));
    const int r = ::poll(&p, 1, left);
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

// MSG_NOSIGNAL turns a write to a closed peer into a false result instead of a SIGPIPE that would
// end the process.
bool send_msg(int fd, const HandOverMsg& m) {
  return ::send(fd, &m, sizeof m, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof m);
}

// One message in `timeout_ms`; false when the peer closed, stalled or sent
// something that is no message.
bool recv_msg(int fd, HandOverMsg& m, int timeout_ms) {
  if (!wait_for(fd, POLLIN, timeout_ms)) return false;
  // SOCK_SEQPACKET keeps message borders, so one recv yields one message. A closed peer gives 0
  // bytes, which fails the size test.
  const ssize_t n = ::recv(fd, &m, sizeof m, 0);
  return n == static_cast<ssize_t>(sizeof m);
}

// A connection to the editor on the user's socket, or -1.
int connect_editor() {
  sockaddr_un sa;
  if (!make_address(HandOverSocketPath(), sa)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The texts travel in the shared block and the socket carries only requests and replies. The block
// must be filled before kMsgHandOver goes out, because the server reads it on that message.
// `answer` is set once the first reply is in, even if the activation after it fails.
HandOverResult hand_over_to(int fd, const StartParams& p, int timeout_ms, int32_t* answer) {
  auto* block = static_cast<HandOverBlock*>(nubex::shared_block(kHandOverBlockName, sizeof(HandOverBlock), true, nubex::BlockScope::kWorkspace));
  if (block == nullptr) return HandOverResult::kFailed;
  FillHandOver(*block, p.FileName, p.Caption);
  nubex::release_shared_block(block, sizeof(HandOverBlock));
  HandOverMsg reply{};
  if (!send_msg(fd, {kMsgHandOver, 0}) || !recv_msg(fd, reply, timeout_ms) || reply.message != kMsgHandOver)
    return HandOverResult::kFailed;
  if (answer != nullptr) *answer = reply.value;
  HandOverMsg front{};
  // Sent whether or not the document was opened, so a refusal also brings the editor forward. Only
  // the arrival of this reply counts, not its value.
  if (!send_msg(fd, {kMsgActivate, 0}) || !recv_msg(fd, front, timeout_ms)) return HandOverResult::kFailed;
  return reply.value == 0 ? HandOverResult::kHandedOver : HandOverResult::kRefused;
}

}  // namespace

StartParams ParseCommandLine(const std::vector<std::string>& args) {
  StartParams p;
  bool have_file = false, have_caption = false;
  for (const std::string& a : args) {
    if (!a.empty() && a[0] == '/') {
      // Setting bit 0x20 makes ASCII capitals small, so "/B" and "/b" are the same option. A lone
      // "/" gives 0 and matches none.
      const char option = a.size() > 1 ? static_cast<char>(a[1] | 0x20) : 0;
      const std::string value = a.size() > 2 ? a.substr(2) : std::string();
      if (option == 'b') p.BinderPath = value;
      else if (option == 'd') p.NewInstance = true;
      else if (option == 'h') p.OwnerWindow = is_decimal(value) && std::stoll(value) <= INT32_MAX ? std::stoi(value) : 0;
      continue;
    }
    // Flags rather than empty strings mark the filled slots: the arguments "" and "Title" give an
    // empty FileName and the Caption "Title". Further plain arguments are ignored.
    if (!have_file) {
      p.FileName = a;
      have_file = true;
    } else if (!have_caption) {
      p.Caption = a;
      have_caption = true;
    }
  }
  return p;
}

void FillHandOver(HandOverBlock& block, const std::string& file, const std::string& caption) {
  put_field(block.FileName, sizeof block.FileName, file);
  put_field(block.Caption, sizeof block.Caption, caption);
}

// strnlen stops at the field's size, so a block whose field has no NUL is still read within
// bounds.
void ReadHandOver(const HandOverBlock& block, std::string& file, std::string& caption) {
  file.assign(block.FileName, strnlen(block.FileName, sizeof block.FileName));
  caption.assign(block.Caption, strnlen(block.Caption, sizeof block.Caption));
}

// Returns 0 when opened, 1 when the window limit is reached, otherwise the library's error code.
// Each failure has already been shown to the user, and `doc` is untouched when the limit stops the
// call.
int32_t OpenSheetDocument(UiPort& ui, int32_t open_windows, const std::string& file, CdaDoc& doc) {
  if (open_windows >= kMaxDocuments) {
    ShowErrorMessage(ui, "一度に作業できる帳票は５枚までです");
    return 1;
  }
  doc = CdaDoc{};
  // The library takes paths of up to 255 bytes.
  const int32_t r = file.size() > 255 ? static_cast<int32_t>(kCdaNotFound) : CdaOpenDoc(&doc, file.c_str());
  if (r != 0) {
    ShowErrorCode(ui, r);
    return r;
  }
  // Undo recording starts only on a document that did open.
  CdaUndoControlStart(&doc);
  return 0;
}

// The user id in the name gives each user a separate socket within one workspace.
std::string HandOverSocketPath() {
  if (!qor::Workspace::is_open()) return {};
  return (qor::Workspace::run_dir() / ("shteditr-" + std::to_string(::getuid()) + ".sock")).string();
}

std::string HandOverLockPath() {
  if (!qor::Workspace::is_open()) return {};
  return (qor::Workspace::run_dir() / ("shteditr-" + std::to_string(::getuid()) + ".lock")).string();
}

// Only an object whose Listen succeeded has listen_fd_ set, so an editor that failed to claim the
// socket does not remove the file of the one that owns it.
HandOverServer::~HandOverServer() {
  if (listen_fd_ >= 0) {
    ::close(listen_fd_);
    ::unlink(path_.c_str());
  }
}

bool HandOverServer::Listen() {
  if (listen_fd_ >= 0) return true;
  const std::string path = HandOverSocketPath();
  sockaddr_un sa;
  if (!make_address(path, sa)) return false;
  // Non-blocking, so that accept4 in ServePending returns when no sender is waiting instead of
  // halting the editor.
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  if (!bound && errno == EADDRINUSE) {
    // Somebody's socket file: an editor that answers keeps it; one that
    // died left it, and this editor takes it over.
    const int other = connect_editor();
    if (other >= 0) {
      ::close(other);
      ::close(fd);
      return false;
    }
    ::unlink(path.c_str());
    // bind does not reuse an existing socket file, hence the unlink before this second try.
    bound = ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  }
  if (!bound || ::listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  // Set only once the socket listens; the destructor and ServePending take listen_fd_ >= 0 as
  // proof of that.
  listen_fd_ = fd;
  path_ = path;
  // What a dead editor's last sender left in the block is no request.
  if (auto* block = static_cast<HandOverBlock*>(nubex::shared_block(kHandOverBlockName, sizeof(HandOverBlock), true, nubex::BlockScope::kWorkspace))) {
    std::memset(block, 0, sizeof(HandOverBlock));
    nubex::release_shared_block(block, sizeof(HandOverBlock));
  }
  return true;
}

// Meant for repeated calls: it drains the waiting connections and returns the number of messages
// handled, unknown ones included. Each connection is served to its end before the next is
// accepted, and `timeout_ms` limits the wait for each message, not the whole call.
int HandOverServer::ServePending(HandOverTarget& target, int timeout_ms) {
  if (listen_fd_ < 0) return 0;
  int served = 0;
  for (;;) {
    const int c = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) {
      if (errno == EINTR) continue;
      break;  // none waiting
    }
    HandOverMsg m{};
    while (recv_msg(c, m, timeout_ms)) {
      HandOverMsg reply{m.message, 0};
      if (m.message == kMsgHandOver) {
        auto* block =
            static_cast<HandOverBlock*>(nubex::shared_block(kHandOverBlockName, sizeof(HandOverBlock), true, nubex::BlockScope::kWorkspace));
        if (block == nullptr) {
          reply.value = -1;
        } else {
          std::string file, caption;
          ReadHandOver(*block, file, caption);
          // The texts are copied out and the block released before OpenDocument runs, so the block
          // is not held while a document loads.
          nubex::release_shared_block(block, sizeof(HandOverBlock));
          reply.value = target.OpenDocument(file, caption);
        }
      } else if (m.message == kMsgActivate) {
        target.BringToFront();
      } else {
        reply.value = -1;
      }
      ++served;
      if (!send_msg(c, reply)) break;
    }
    ::close(c);
  }
  return served;
}

HandOverResult StartOrHandOver(const StartParams& params, HandOverServer& server, int timeout_ms, int32_t* answer) {
  if (!qor::Workspace::is_open()) return HandOverResult::kNoEditor;
  // The lock object lives until the function returns, so it spans both the search for an editor
  // and Listen. Releasing it in between would let two starting editors each find nobody.
  qor::FileLock lock(HandOverLockPath());
  if (!params.NewInstance) {
    const int fd = connect_editor();
    if (fd >= 0) {
      // Without a file name there is nothing to pass on: reaching the editor counts as handed
      // over, no message is sent and `answer` stays as it was.
      const HandOverResult r =
          params.FileName.empty() ? HandOverResult::kHandedOver : hand_over_to(fd, params, timeout_ms, answer);
      ::close(fd);
      return r;
    }
  }
  // The result is not needed: with NewInstance beside a running editor Listen returns false, and
  // this editor carries on without serving the socket.
  server.Listen();
  return HandOverResult::kNoEditor;
}

}  // namespace shted
