// The editor's start: its command line, and one editor per user. A start
// that finds an editor running hands its document over: it writes the
// file name and caption into the workspace's 297-byte shared block
// "SHAREMEM_SHTEDITR" (beside its socket, whatever the host session),
// sends the hand-over message over the user's local
// socket in the workspace's run folder, waits for the answer, then asks
// the editor to come to the front. A socket or block left by an editor
// that died is taken over by the next start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "shteditr_core/ports.h"
#include "y4cdocio/records.h"

namespace shted {

// What the command line gives: the file and its caption, /B the binder
// index, /D a separate editor, /H the window whose rectangle to take.
struct StartParams {
  std::string FileName;
  std::string Caption;
  std::string BinderPath;
  bool NewInstance = false;
  int32_t OwnerWindow = 0;  // 0 when absent or not a decimal number
};
StartParams ParseCommandLine(const std::vector<std::string>& args);

inline constexpr const char* kHandOverBlockName = "SHAREMEM_SHTEDITR";
struct QOR_PACKED HandOverBlock {
  char FileName[256];  // zero-terminated code page 932
  char Caption[41];
};
QOR_RECORD(HandOverBlock, 297);
QOR_OFFSET(HandOverBlock, Caption, 256);

// Fills the block: each text cut to its field less the terminating zero
// (never inside a double-byte character) and the rest of the field zeroed.
void FillHandOver(HandOverBlock& block, const std::string& file, const std::string& caption);
// Reads the two texts up to their zero or the end of their field.
void ReadHandOver(const HandOverBlock& block, std::string& file, std::string& caption);

// The messages of the local socket and their answers (8 bytes each way).
inline constexpr uint32_t kMsgHandOver = 0x590;  // open the block's document
inline constexpr uint32_t kMsgActivate = 0x591;  // come to the front
struct QOR_PACKED HandOverMsg {
  uint32_t message;
  int32_t value;  // the answer's result (0 done); 0 in a request
};
QOR_RECORD(HandOverMsg, 8);

// What the running editor does for a hand-over.
class HandOverTarget {
 public:
  virtual ~HandOverTarget() = default;
  // Opens a document into a new window (the five-document check and the
  // library's messages are the editor's); the answer goes back to the
  // sender, 0 when a window was made.
  virtual int32_t OpenDocument(const std::string& file, const std::string& caption) = 0;
  virtual void BringToFront() = 0;
};

// The running editor's side: the user's socket, bound for the life of the
// object. A socket file nobody answers on (an editor that died) is taken
// over.
class HandOverServer {
 public:
  ~HandOverServer();
  // Binds the user's socket and clears the block. False when another
  // editor answers on it or the socket cannot be made.
  bool Listen();
  // The listening socket, for the event loop to watch (-1 before Listen).
  int fd() const { return listen_fd_; }
  // Serves the connections waiting now, each until its sender closes it
  // (a sender that stalls is dropped after `timeout_ms`). Answers the
  // number of messages served.
  int ServePending(HandOverTarget& target, int timeout_ms = 5000);

 private:
  int listen_fd_ = -1;
  std::string path_;
};

// Results of a start that finds an editor.
enum class HandOverResult {
  kNoEditor,    // nobody answers: this start becomes the editor
  kHandedOver,  // the editor took the document (or there was none to give)
  kRefused,     // the editor answered with a non-zero result
  kFailed,      // the block could not be made or the editor did not answer
};
// The start's decision, taken under a lock file beside the socket so that
// concurrent starts take turns: when an editor answers (and /D is not
// given), a start with a file name writes the block, sends the hand-over,
// waits up to `timeout_ms` for the answer (given in `answer`) and asks the
// editor to come to the front, and a start without one does nothing.
// Otherwise this start is to become the editor: `server` listens (unless
// another editor holds the socket, as with /D) and the result is kNoEditor.
HandOverResult StartOrHandOver(const StartParams& params, HandOverServer& server, int timeout_ms = 30000,
                               int32_t* answer = nullptr);

// Opening one document for a new window (the start, a hand-over and the
// open commands): refused with "一度に作業できる帳票は５枚までです" when
// `open_windows` is five already (answer 1); a document the library cannot
// open shows the library's message and answers its code; else 0 with the
// document open in `doc` and its undo recording started. The window that
// takes `doc` owns it from then on.
inline constexpr int32_t kMaxDocuments = 5;
int32_t OpenSheetDocument(UiPort& ui, int32_t open_windows, const std::string& file, CdaDoc& doc);

// The socket's and the lock's paths for the current user in the open
// workspace.
std::string HandOverSocketPath();
std::string HandOverLockPath();

}  // namespace shted
