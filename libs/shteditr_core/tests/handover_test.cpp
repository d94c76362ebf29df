// The editor's command line and the hand-over to a running editor.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "fake_ui.h"
#include "qortest/tempdir.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "shteditr_core/handover.h"
#include "y4nubexd/nubex.h"

using namespace shted;

namespace {

// The running editor as the hand-over sees it: it notes each request, and the test sets in answer
// what the sender is told, 0 for opened and 1 for refused.
struct Editor : HandOverTarget {
  std::vector<std::pair<std::string, std::string>> opened;
  int fronts = 0;
  int32_t answer = 0;
  int32_t OpenDocument(const std::string& file, const std::string& caption) override {
    opened.emplace_back(file, caption);
    return answer;
  }
  void BringToFront() override { ++fronts; }
};

// A second start in a thread of its own while the editor serves.
HandOverResult second_start(HandOverServer& editor_side, Editor& editor, const StartParams& p, int32_t* answer) {
  HandOverResult r = HandOverResult::kFailed;
  std::atomic<bool> done{false};
  HandOverServer own;
  // The sender waits for the editor's reply, so it needs a thread of its own; called from the
  // serving thread, it would wait for a reply that nobody is there to give.
  std::thread start([&] {
    r = StartOrHandOver(p, own, 5000, answer);
    done = true;
  });
  while (!done) {
    editor_side.ServePending(editor, 2000);
    usleep(1000);
  }
  // r is a plain variable; the join makes the thread's write visible before it is returned, and
  // own outlives the thread.
  start.join();
  return r;
}

// A bare client for sending bytes that the real sender would not send. SOCK_SEQPACKET keeps
// message boundaries, so one send arrives as one message.
int connect_raw() {
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un sa{};
  sa.sun_family = AF_UNIX;
  const std::string path = HandOverSocketPath();
  // No terminator is copied; the zeroed sockaddr_un already supplies it.
  std::memcpy(sa.sun_path, path.data(), path.size());
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  return fd;
}

// Maps the block both sides share; the caller gives it back with release_shared_block and the same
// size.
HandOverBlock* block() {
  return static_cast<HandOverBlock*>(
      nubex::shared_block(kHandOverBlockName, sizeof(HandOverBlock), true, nubex::BlockScope::kWorkspace));
}

}  // namespace

TEST(HandOver, CommandLine) {
  // Options count in either case and may stand between the names. The first plain argument is the
  // file, the second the caption; a third is ignored, as is the unknown /x.
  StartParams p = ParseCommandLine({"/d", "B:\\A.CSF", "見積書", "third", "/BC:\\BINDER\\IDX.INI", "/h1234", "/x"});
  EXPECT_EQ(p.FileName, "B:\\A.CSF");
  EXPECT_EQ(p.Caption, "見積書");
  EXPECT_EQ(p.BinderPath, "C:\\BINDER\\IDX.INI");
  EXPECT_TRUE(p.NewInstance);
  EXPECT_EQ(p.OwnerWindow, 1234);
  // Options without a usable value leave the defaults: an empty path, and owner 0 for letters as
  // well as for a number too large for the field.
  p = ParseCommandLine({"/B", "/Habc", "/H99999999999", "/"});
  EXPECT_EQ(p.BinderPath, "");
  EXPECT_FALSE(p.NewInstance);
  EXPECT_EQ(p.OwnerWindow, 0);
  EXPECT_EQ(p.FileName, "");
  p = ParseCommandLine({"/H-5"});
  EXPECT_EQ(p.OwnerWindow, 0);
}

TEST(HandOver, BlockFieldsCutWholeAndGarbageReadSafely) {
  HandOverBlock b;
  // Filled with non-zero bytes, so that a terminator found later must have been written by
  // FillHandOver.
  std::memset(&b, 0xFF, sizeof b);
  // 300 bytes of file name, a caption of 21 double-byte characters.
  std::string caption;
  for (int i = 0; i < 21; ++i) caption += "帳";
  FillHandOver(b, std::string(300, 'F'), caption);
  std::string file, cap;
  ReadHandOver(b, file, cap);
  // The field has 256 bytes, one of them for the closing zero, so 255 of the 300 bytes remain.
  EXPECT_EQ(file, std::string(255, 'F'));
  // The caption field has 41 bytes: 21 characters would need 42, so the last one is dropped whole
  // rather than halved.
  EXPECT_EQ(cap.size(), 40u);  // twenty whole characters
  EXPECT_EQ(b.Caption[40], 0);
  // A block without any zero reads up to the end of each field.
  std::memset(&b, 'x', sizeof b);
  ReadHandOver(b, file, cap);
  EXPECT_EQ(file.size(), 256u);
  EXPECT_EQ(cap.size(), 41u);
}

TEST(HandOver, SecondStartOpensItsDocumentInTheRunningEditor) {
  // Declared before the servers and so destroyed after them; the file of the shared block lies
  // inside this directory.
  qortest::TempWorkspace ws;
  HandOverServer first;
  Editor editor;
  // Nobody is listening yet, so this start becomes the editor and first now holds the socket.
  ASSERT_EQ(StartOrHandOver(ParseCommandLine({"B:\\ONE.CSF"}), first, 1000, nullptr), HandOverResult::kNoEditor);
  ASSERT_GE(first.fd(), 0);

  // A value no reply here uses, so the 0 checked below must really have come from the editor.
  int32_t answer = -7;
  EXPECT_EQ(second_start(first, editor, ParseCommandLine({"B:\\OTHER.CSF", "他の帳票"}), &answer),
            HandOverResult::kHandedOver);
  EXPECT_EQ(answer, 0);
  // Only the handed-over file is noted: the first start's own ONE.CSF did not pass through
  // OpenDocument.
  ASSERT_EQ(editor.opened.size(), 1u);
  EXPECT_EQ(editor.opened[0].first, "B:\\OTHER.CSF");
  EXPECT_EQ(editor.opened[0].second, "他の帳票");
  EXPECT_EQ(editor.fronts, 1);

  // The editor refuses (five documents open): the sender hears it.
  editor.answer = 1;
  EXPECT_EQ(second_start(first, editor, ParseCommandLine({"B:\\SIX.CSF"}), &answer), HandOverResult::kRefused);
  EXPECT_EQ(answer, 1);
  // A refused document still brings the editor to the front.
  EXPECT_EQ(editor.fronts, 2);

  // Only options: nothing reaches the editor.
  EXPECT_EQ(second_start(first, editor, ParseCommandLine({"/BX.INI"}), nullptr), HandOverResult::kHandedOver);
  EXPECT_EQ(editor.opened.size(), 2u);
  EXPECT_EQ(editor.fronts, 2);

  // /D: an editor of its own, which cannot take the user's socket.
  HandOverServer separate;
  EXPECT_EQ(StartOrHandOver(ParseCommandLine({"/d", "B:\\OWN.CSF"}), separate, 1000, nullptr),
            HandOverResult::kNoEditor);
  // A negative fd means this editor is not listening, so later starts keep going to the first one.
  EXPECT_LT(separate.fd(), 0);
  EXPECT_EQ(editor.opened.size(), 2u);
}

TEST(HandOver, StaleSocketAndBlockOfADeadEditorAreTakenOver) {
  qortest::TempWorkspace ws;
  // A dead editor: its socket file stays, nobody listens; its block holds
  // bytes of no request.
  {
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    const std::string path = HandOverSocketPath();
    std::memcpy(sa.sun_path, path.data(), path.size());
    // bind creates the socket file, and closing the descriptor does not remove it. Without a
    // listen, a connect to it is refused, just as after a crash.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ::close(fd);
    HandOverBlock* b = block();
    ASSERT_NE(b, nullptr);
    std::memset(b, 0xA5, sizeof *b);
    nubex::release_shared_block(b, sizeof *b);
  }
  HandOverServer editor_side;
  EXPECT_EQ(StartOrHandOver(ParseCommandLine({"B:\\A.CSF"}), editor_side, 1000, nullptr), HandOverResult::kNoEditor);
  ASSERT_GE(editor_side.fd(), 0);
  HandOverBlock* b = block();
  std::string file, caption;
  // Taking over also cleared the block: the 0xA5 bytes would otherwise be read as a file name and
  // a caption.
  ReadHandOver(*b, file, caption);
  nubex::release_shared_block(b, sizeof *b);
  EXPECT_EQ(file, "");
  EXPECT_EQ(caption, "");
  // 256 bytes of file name and 41 of caption, with no padding between or after them.
  EXPECT_EQ(std::filesystem::file_size(ws.root() / "run" / "shm" / kHandOverBlockName), 297u);

  // A live editor keeps its socket.
  HandOverServer another;
  EXPECT_FALSE(another.Listen());
}

TEST(HandOver, GarbageOnTheSocketIsAnsweredAndDropped) {
  qortest::TempWorkspace ws;
  HandOverServer editor_side;
  ASSERT_TRUE(editor_side.Listen());
  Editor editor;
  // Three bytes are no message: the connection is dropped.
  int fd = connect_raw();
  const char junk[3] = {1, 2, 3};
  ASSERT_EQ(::send(fd, junk, sizeof junk, 0), 3);
  // A message has 8 bytes, so this one is not counted as served.
  EXPECT_EQ(editor_side.ServePending(editor, 200), 0);
  ::close(fd);
  // An unknown message is answered -1 and does nothing.
  fd = connect_raw();
  const HandOverMsg unknown{0x1234, 0};
  ASSERT_EQ(::send(fd, &unknown, sizeof unknown, 0), 8);
  ::shutdown(fd, SHUT_WR);
  // The client has closed only its sending side: the server can see that nothing more follows, and
  // the reply can still be received.
  EXPECT_EQ(editor_side.ServePending(editor, 200), 1);
  HandOverMsg reply{};
  ASSERT_EQ(::recv(fd, &reply, sizeof reply, 0), 8);
  // The reply repeats the message number, with the result in value.
  EXPECT_EQ(reply.message, 0x1234u);
  EXPECT_EQ(reply.value, -1);
  ::close(fd);
  EXPECT_TRUE(editor.opened.empty());
  EXPECT_EQ(editor.fronts, 0);
}

TEST(HandOver, EditorInAnotherProcessThenKilled) {
  qortest::TempWorkspace ws;
  // One pipe tells the parent that the editor is listening, the other carries back the names of
  // the opened files, since the child's memory is out of the test's reach.
  int ready[2], opened[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(opened), 0);
  const pid_t editor_pid = ::fork();
  ASSERT_GE(editor_pid, 0);
  if (editor_pid == 0) {
    // The running editor: serves until it is killed, writing each document
    // it opens to the pipe.
    struct PipeEditor : HandOverTarget {
      int fd;
      int32_t OpenDocument(const std::string& file, const std::string&) override {
        const std::string line = file + "\n";
        return ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
      }
      void BringToFront() override {}
    } editor;
    editor.fd = opened[1];
    HandOverServer server;
    // Reported only after Listen, so the parent cannot start its hand-over before there is a
    // socket to connect to.
    const char ok = server.Listen() ? 'y' : 'n';
    // _exit leaves the child without running the exit handlers and test framework code it
    // inherited.
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    // Never left, so the child cannot run on into the parent's half of the test.
    for (;;) {
      pollfd p{server.fd(), POLLIN, 0};
      if (::poll(&p, 1, -1) > 0) server.ServePending(editor, 2000);
    }
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  HandOverServer second;
  EXPECT_EQ(StartOrHandOver(ParseCommandLine({"B:\\OTHER.CSF"}), second, 5000, nullptr), HandOverResult::kHandedOver);
  // Having handed its document over, this start does not become an editor itself.
  EXPECT_LT(second.fd(), 0);
  // Zeroed and read one byte short, so the text is always terminated for the comparison.
  char buf[64] = {};
  ASSERT_GT(::read(opened[0], buf, sizeof buf - 1), 0);
  EXPECT_STREQ(buf, "B:\\OTHER.CSF\n");

  // The editor dies; the next start becomes the editor on its socket.
  ::kill(editor_pid, SIGKILL);
  ::waitpid(editor_pid, nullptr, 0);
  // SIGKILL leaves the editor no chance to tidy up, and the waitpid above makes sure the process
  // is gone before this start looks for it.
  HandOverServer third;
  EXPECT_EQ(StartOrHandOver(ParseCommandLine({"B:\\THIRD.CSF"}), third, 1000, nullptr), HandOverResult::kNoEditor);
  EXPECT_GE(third.fd(), 0);
  for (int fd : {ready[0], ready[1], opened[0], opened[1]}) ::close(fd);
}

TEST(HandOver, OpeningDocumentsMissingForeignAndTheSixth) {
  qortest::TempWorkspace ws;
  shtedtest::NotingUi ui;
  {
    CdaDoc doc{};
    CdaDocInf inf{};
    inf.paper = 14, inf.paper_width = 2100, inf.paper_height = 2970;
    ASSERT_EQ(qor::cda::new_document(&doc, inf), 0);
    ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
    ASSERT_EQ(CdaSaveDoc(&doc, "B:\\GOOD.CSF"), 0);
    CdaCloseDoc(&doc);
  }
  qortest::write_file(ws.drive('B') / "FOREIGN.CSF", std::string(3000, '\x7F'));
  CdaDoc doc{};
  // The number is how many documents are already open: with 4 the fifth is still accepted, with 5
  // the next is refused before a document is opened.
  ASSERT_EQ(OpenSheetDocument(ui, 4, "B:\\GOOD.CSF", doc), 0);
  EXPECT_TRUE(ui.shown.empty());
  CdaUndoControlEnd(&doc);
  CdaCloseDoc(&doc);

  EXPECT_EQ(OpenSheetDocument(ui, 5, "B:\\GOOD.CSF", doc), 1);
  EXPECT_EQ(ui.shown.back(), "一度に作業できる帳票は５枚までです");
  EXPECT_EQ(OpenSheetDocument(ui, 0, "B:\\NONE.CSF", doc), 100);
  EXPECT_EQ(ui.shown.back(), "指定されたデータが見つかりません");
  const int32_t foreign = OpenSheetDocument(ui, 0, "B:\\FOREIGN.CSF", doc);
  EXPECT_NE(foreign, 0);
  // The exact code is left open; the box only has to show the message belonging to whatever code
  // was returned.
  EXPECT_EQ(ui.shown.back(), ErrorCodeMessage(foreign));
  EXPECT_NE(OpenSheetDocument(ui, 0, std::string(300, 'X'), doc), 0);
  // One box for each of the four failures: too many documents, missing file, foreign file and
  // overlong name.
  EXPECT_EQ(ui.shown.size(), 4u);
}
