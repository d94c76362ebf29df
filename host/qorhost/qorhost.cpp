// qorhost: the stand-in of the outside host. It opens or creates a
// workspace, serves the base system's servers over the session's socket,
// starts a task by name with its task type, sends it the starter's messages
// from a file, prints the answers, and ends every process it started.
// Command line and file formats: docs/host.md.
#include <array>
#include <signal.h>
#include <time.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "convert.h"
#include "host_answers.h"
#include "interrupt.h"
#include "measure.h"
#include "message_file.h"
#include "pdf.h"
#include "road_data.h"
#include "road_report.h"
#include "sheet_command.h"
#include "sheet_select.h"
#include "sheet_task.h"
#include "sheets.h"
#include "sima_report.h"
#include "spool_report.h"
#include "task_end.h"
#include "task_params.h"
#include "task_report.h"
#include "terminal_out.h"
#include "workspace_template.h"
#include "task_window.h"
#include "tty_lease.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/session.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "qcore/writer_lock.h"
#include "dfaccess/dfaccess.h"
#include "hwydat/hwydat.h"
#include "oplogsrv/oplogsrv.h"
#include "sima/file_check.h"
#include "y4dbcal/server.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4tqdap/y4tqdap.h"
#include "y4newosg/y4newosg.h"
#include "y4windca/y4windca.h"

namespace fs = std::filesystem;

namespace {

constexpr const char kUsage[] =
    "usage: qorhost --workspace DIR [--init] [--from TEMPLATE] [--bin DIR] [COMMAND]\n"
    "  run NAME [FIELD=VALUE]... [--type N] [--part N] [--send FILE] [--recv N]... [--command KIND[:FLAG]]...\n"
    "      [--timeout MS] [--select KIND:ID,ID,...]... [--pick ID,ID,...] [--work-sheets NUMBER,...]\n"
    "      [--input-sheets NUMBER,...]\n"
    "      [--mode ITEM=VALUE]... [--sheet NAME:NUMBER]... [--sysmem SLOT=FILE]...\n"
    "      [--drawing PATH] [--view WxH [--png FILE] [--device-log FILE]] [--pause-after N] [--tty | --window]\n"
    "  run NAME --help   list the fields of the task's parameter record\n"
    "  sheet NAME --events FILE [--timeout MS]   play the sheet task for NAME\n"
    "  convert EXPORT [VALUE]... [--x] [--drawing PATH]   run one export of the converter\n"
    "  print SHEET ITEM   show the list a task wrote: item ITEM of the stored sheet SHEET\n"
    "  pdf DOCUMENT PDF [--pages FIRST[-LAST]] [--printer NAME]   print a sheet document to a PDF file\n"
    "  road-file ROUTE sections|records FILE   file a route's planned sections or road records from a text\n"
    "  road-show ROUTE sections|records   show them in the same form\n"
    "  road-route ROUTE   make ROUTE ('B:\\ROAD\\NAME') the current route of the road programs\n"
    "  sheet-file FORM NUMBER FILE   file sheet NUMBER on FORM from the text file FILE (UTF-8)\n"
    "  sheet-show NUMBER   show the stored sheet NUMBER as such a text\n"
    "  sheet-file 図郭 FILE, sheet-show 図郭   the map sheets of the cadastral map, the same way\n"
    "  sheet-template FORM   the fields of FORM, for a text of one's own\n"
    "  serve          serve the servers until interrupted\n"
    "Without a command the workspace is only opened (with --init: made from the template).\n"
    "  --bin DIR      the program folder \"A:\" for this run alone (with --init: the one the workspace keeps)\n"
    "  -h, --help     show this usage\n";

fs::path self_dir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : p.parent_path();
}

void print_answer(int index, const nubex::Bytes& b) {
  std::printf("recv %d: %zu byte%s:", index, b.size(), b.size() == 1 ? "" : "s");
  for (uint8_t c : b) std::printf(" %02X", c);
  if (b.size() == 1) std::printf(" (%d)", static_cast<int>(b[0]));
  if (b.size() == 2) std::printf(" (%d)", qor::ld_i16(b.data()));
  if (b.size() == 4) std::printf(" (%d)", qor::ld_i32(b.data()));
  std::printf("\n");
}

// Ends every process left below the host: the host is their reaper, so
// tasks and servers whose starters ended come back to it.
void end_descendants() {
  for (int round = 0; round < 50; ++round) {
    std::vector<pid_t> kids;
    if (DIR* d = ::opendir("/proc")) {
      while (dirent* e = ::readdir(d)) {
        pid_t pid = static_cast<pid_t>(std::atoi(e->d_name));
        if (pid <= 0) continue;
        std::ifstream st("/proc/" + std::string(e->d_name) + "/stat");
        std::string s;
        std::getline(st, s);
        size_t close = s.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(s.substr(close + 2));
        char state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == ::getpid()) kids.push_back(pid);
      }
      ::closedir(d);
    }
    if (kids.empty()) return;
    // All of them at once, so that a stop takes a second however many
    // there are: SIGTERM, then SIGKILL to those still there after it.
    for (pid_t k : kids) ::kill(k, SIGTERM);
    for (int waited = 0; waited < 1000 && !kids.empty(); waited += 10) {
      std::erase_if(kids, [](pid_t k) { return qor::proc::wait(k, 0) != -1 || ::kill(k, 0) != 0; });
      if (!kids.empty()) ::usleep(10000);
    }
    for (pid_t k : kids) qor::proc::terminate(k, 0);
  }
}

// What a stop signal ends: the processes below the host, whose changes to
// the lent drawing are not written back any more.
void stop_run() {
  y4dbcal::stop_writing_back();
  end_descendants();
}

// The task has ended (it is left unreaped, so that its exit code can still
// be read). A task that has ended is no longer alive to signal: kill(pid, 0)
// would still succeed on it.
bool ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

// Hands a command to a resident task: the kind goes to the task's command
// area, its command event is signalled, and once the task has raised its
// semaphore (it took the command) the flag is set and the semaphore cleared.
// Kinds outside 1..6 are not taken by the task: only the event is sent.
bool send_command(pid_t pid, int kind, int flag, int timeout_ms) {
  int64_t until = 0;
  {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    until = ts.tv_sec * 1000LL + ts.tv_nsec / 1000000 + timeout_ms;
  }
  auto now = [] {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
  };
  int16_t no = 0;
  while (no == 0 && now() < until) {
    for (auto& t : nubex::tasks())
      if (t.pid == pid) no = t.task_no;
    if (no == 0 && ended(pid)) return false;
    if (no == 0) ::usleep(2000);
  }
  if (no == 0) return false;
  uint8_t* area = nubex::task_command_area(no);
  if (!area) return false;
  qor::st_i16(area + kTaskCmdKind, static_cast<int16_t>(kind));
  int32_t ev = 0;
  std::string name = "SEM_CMD_" + std::to_string(no);
  if (OPENSEM(name.c_str(), &ev) != 0) return false;
  int32_t sem = nubex::task_semaphore(no);
  nubex::event_signal(ev);
  if (kind < 1 || kind > 6) {
    // A kind the task does not serve has no answer: wait until the task has
    // taken the event and read the kind, so that the next command does not
    // overwrite it first.
    while (nubex::event_wait(ev, 0)) {
      if (now() >= until || ended(pid)) return false;
      ::usleep(1000);
    }
    ::usleep(20000);
    return true;
  }
  while (!nubex::semaphore_is_set(sem)) {
    if (now() >= until || ended(pid)) return false;
    ::usleep(1000);
  }
  area[kTaskCmdFlag] = static_cast<uint8_t>(flag);
  nubex::semaphore_clear(sem);
  return true;
}

// Lends the drawing `suite_path` to the tasks, creating an empty one (the
// smallest size class) when it does not exist yet. The host holds it open
// for writing until it ends: a drawing another process holds so is not
// lent (`holder` gets that process).
bool lend_drawing(const std::string& suite_path, bool& held, pid_t& holder) {
  qor::HostPath hp = qor::host_path(suite_path);
  std::error_code ec;
  if (!hp.ok()) return false;
  held = !qor::claim_for_writing(hp.path, &holder);
  if (held) return false;
  fs::create_directories(hp.path.parent_path(), ec);
  // A drawing that is there is only looked at (opened protected, nothing
  // written back); a new one is made and closed whole.
  const bool there = fs::is_regular_file(hp.path, ec);
  dfa_dbcb cb{};
  if (db_open_ex(&cb, suite_path.c_str(), 0, there ? 1 : 0) != 0) return false;
  if (there) db_not_update();
  db_close(&cb);
  ::setenv("QOR_LENT_DRAWING", suite_path.c_str(), 1);
  return true;
}

// The drawing windows the task had the host take, after the lent drawing's
// window 1 when there is one.
void list_windows(bool lent) {
  std::ifstream in(qor::session_log_path(y4windca::kWindowList));
  std::string line;
  int n = lent ? 1 : 0;
  while (std::getline(in, line))
    if (!line.empty()) std::printf("drawing window %d: %s\n", ++n, qorhost::terminal_text(line).c_str());
}

// The number of elements of a drawing file, -1 when it cannot be read.
long count_elements(const std::string& suite_path) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, suite_path.c_str(), 0, 1) != 0) return -1;
  long n = 0;
  int32_t id = 0;
  db_head(&cb);
  while (db_rtn(&cb, &id) == 0) {
    ++n;
    db_skp(&cb);
  }
  db_close(&cb);
  return n;
}

// The folder of the host's session (qcore/session.h), noted as the host's
// own and removed when the host ends.
class SessionFolder {
 public:
  explicit SessionFolder(bool on) {
    if (!on) return;
    dir_ = qor::session_run_dir();
    if (dir_ == qor::Workspace::run_dir()) dir_.clear();
    if (!dir_.empty()) qor::own_path(dir_);
  }
  ~SessionFolder() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  SessionFolder(const SessionFolder&) = delete;
  SessionFolder& operator=(const SessionFolder&) = delete;

 private:
  fs::path dir_;
};

// The host's report at a task's end: why it failed (its last message, or
// the causes its docs give), what it did not find, which lists it wrote.
void report_run(const qorhost::Options& opt, bool failed, int32_t failed_result,
                const std::vector<std::string>& missing, const qorhost::StoredSheets& before,
                const std::vector<qorhost::InputSheet>& inputs) {
  auto say = [](const std::string& cp932) { std::printf("%s\n", qorhost::terminal_text(cp932).c_str()); };
  const std::string name = qorhost::bare_name(opt.name);
  if (failed) {
    const std::string message = qorhost::last_task_message();
    const std::string causes = failed_result ? qorhost::failure_causes(opt.name, failed_result) : std::string();
    if (!message.empty())
      say("the task's last message: " + message);
    else if (!causes.empty())
      say(name + " showed no message; its docs give as the causes of result " + std::to_string(failed_result) +
          ": " + causes);
  }
  for (const auto& line : missing) say(line);
  std::vector<int32_t> skip;
  for (const auto& in : inputs) skip.push_back(in.number);
  std::string workspace;
  if (!qor::utf8_to_cp932(opt.workspace, workspace)) workspace = opt.workspace;
  const qorhost::StoredSheets after = qorhost::stored_sheets();
  for (const auto& line : qorhost::lists_written(before, after, skip, workspace)) say(line);
  for (const auto& line : qorhost::tables_written(before, after, skip, workspace)) say(line);
}

bool copy_template(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    std::fprintf(stderr, "qorhost: no workspace template at %s\n", from.c_str());
    return false;
  }
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  if (ec) {
    std::fprintf(stderr, "qorhost: cannot copy %s: %s\n", from.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// The files of --sysmem read whole; false, said on standard error, when
// one cannot be read or is empty.
bool read_sysmem(const qorhost::Options& opt, std::vector<std::string>& sysmem_bytes) {
  std::error_code ec;
  for (const auto& [slot, file] : opt.sysmem) {
    std::ifstream in;
    if (fs::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof()) bytes.clear();
    if (!in.is_open() || bytes.empty()) {
      std::fprintf(stderr, "qorhost: --sysmem %X=%s: cannot put the file into system memory\n",
                   unsigned(slot), file.c_str());
      return false;
    }
    sysmem_bytes.push_back(std::move(bytes));
  }
  return true;
}

// The workspace at `root` made (--init, from the template `tmpl`) or
// opened, its program folder mapped and, when made, its CAD systems set,
// its report printed and the sample's sheets filed. False, said on
// standard error, when it cannot be used.
bool open_workspace(const qorhost::Options& opt, const fs::path& tmpl, const fs::path& root) {
  std::error_code ec;
  std::string err;
  const bool existed = fs::is_directory(root / "settings", ec);
  if (opt.init) {
    fs::create_directories(root, ec);
    if (!copy_template(tmpl, root)) return false;
  } else if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "qorhost: no workspace at %s; qorhost --workspace %s --init makes one\n", root.c_str(),
                 opt.workspace.c_str());
    return false;
  }
  if (!qor::Workspace::open(root, opt.init)) {
    std::fprintf(stderr, "qorhost: cannot open the workspace %s%s\n", root.c_str(),
                 opt.init ? "" : (" (qorhost --workspace " + opt.workspace + " --init makes one)").c_str());
    return false;
  }
  // The program folder "A:": --init keeps it with the workspace (the
  // host's own, or --bin's); a --bin of a later run names it for that run
  // alone, the workspace keeps what it had.
  if (opt.init || !opt.bin.empty()) {
    fs::path b = opt.bin.empty() ? self_dir() : fs::absolute(opt.bin, ec);
    if (!(opt.init ? qor::Workspace::map_drive('A', b) : qor::Workspace::map_drive_for_run('A', b))) {
      std::fprintf(stderr, "qorhost: cannot map A: to %s\n", b.c_str());
      return false;
    }
  }
  if (opt.init && !qorhost::set_cad_systems()) {
    std::fprintf(stderr, "qorhost: cannot set the CAD system conditions of the workspace %s\n", root.c_str());
    return false;
  }
  if (opt.init) {
    for (const auto& line : qorhost::init_report(root, tmpl, qor::Workspace::drive_root('A'), existed))
      std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  // A current road route that an older workspace kept as a host path.
  if (std::string note; !hwydat::take_kept_route(note))
    std::fprintf(stderr, "qorhost: %s (qorhost --workspace %s --init makes B:\\ROAD\\ROUTE1 the current route)\n",
                 note.c_str(), root.c_str());
  else if (!note.empty())
    std::fprintf(stderr, "qorhost: %s\n", note.c_str());
  // The sample's input sheets, kept as text in the template.
  if (opt.init && !qorhost::file_workspace_sheets(err)) {
    std::fprintf(stderr, "qorhost: cannot file the workspace's sheets: %s\n", err.c_str());
    return false;
  }
  return true;
}

// The servers of the session started: the host's own and the hosted ones
// (a `serve` host's are shared with the workspace); those the converter
// reaches in process are registered here too and named in `in_process`.
void serve_session(const qorhost::Options& opt, std::vector<std::unique_ptr<nubex::Listener>>& listeners,
                   std::vector<std::string>& in_process) {
  auto serve = [&](const std::string& n, std::shared_ptr<nubex::Server> s) {
    // A server that a `serve` host shares with the workspace is used as it
    // is; but the host's own drawing is served by the host that lends it.
    if (opt.command != "serve" && nubex::server_shared(n) && !(n == y4dbcal::kServerName && !opt.drawing.empty())) {
      std::fprintf(stderr, "qorhost: server %s is served for the workspace; left to it\n", n.c_str());
      return false;
    }
    auto l = std::make_unique<nubex::Listener>();
    if (l->start(n, std::move(s))) {
      listeners.push_back(std::move(l));
      return true;
    }
    std::fprintf(stderr, "qorhost: server %s is already served\n", n.c_str());
    return false;
  };
  // The CAD host's measuring commands, run by the tasks through "Nubex".
  qorhost::serve_measuring_commands();
  serve("Nubex", nubex::nubex_server());
  for (auto& h : nubex::hosted_servers()) {
    auto s = h.make();
    // The converter runs inside the host: it reaches the host's servers in
    // process, the tasks it starts over the socket.
    if (serve(h.name, s) && opt.command == "convert") {
      nubex::register_server(h.name, s);
      in_process.push_back(h.name);
    }
  }
}

// A task started by name (`run`): the sheets its records name opened, its
// messages sent, its answers and commands taken, its end, its reports and
// its sheets stored back. 3 when it cannot start or a sheet does not open,
// else 0 or 1 (a step failed); `answered_failure` set when the task said it
// failed or ended with a code other than 0.
int run_task(const qorhost::Options& opt, qorhost::TaskRecord& task_record, bool readable_record,
             size_t record_sheets, std::vector<std::string> msgs, const fs::path& root,
             const std::string& drawing_suite, bool& answered_failure) {
  int rc = 0;
  std::error_code ec;
  // A program the program folder does not hold: where it is, or the
  // names nearest to it.
  if (nubex::program_path(opt.name).empty()) {
    std::fprintf(stderr, "qorhost: %s\n",
                 qorhost::unknown_program(opt.name, qor::Workspace::drive_root('A')).c_str());
    return 3;
  }
  nubex::set_part_no(opt.part);
  // The drawing windows the task has the host take (y4windca) start anew.
  fs::remove(qor::session_log_path(y4windca::kWindowList), ec);
  nubex::TaskStart start;
  start.program = opt.name;
  start.task_type = opt.type;
  start.own_id = "QORHOST";
  TCB tcb;
  pid_t pid = 0;
  // The sheets the task's records name: opened before it starts, written
  // back when it has ended.
  std::vector<std::array<uint8_t, 24>> parts;
  // What the task will not find (an empty selection, an input sheet that
  // is not there) and the sheets as they were, for the report at its end.
  const qorhost::StoredSheets sheets_before = qorhost::stored_sheets();
  qorhost::InputNeeds needs;
  for (size_t i = 0; readable_record && i < task_record.sheets.size(); ++i)
    if (task_record.sheet_input[i])
      needs.sheets.push_back({task_record.sheets[i].first, task_record.sheets[i].second});
  needs.kind = task_record.selection_kind;
  needs.form = qorhost::input_form(opt.name);
  needs.item = qorhost::input_item(opt.name, needs.item_holds);
  needs.tables = qorhost::needed_tables(opt.name);
  const std::vector<std::string> missing =
      readable_record ? qorhost::missing_input(qorhost::bare_name(opt.name), needs, sheets_before)
                      : std::vector<std::string>();
  qorhost::forget_task_messages();
  for (const auto& [name, number] : opt.sheets) {
    std::string cp;
    parts.emplace_back();
    const int result =
        qor::utf8_to_cp932(name, cp) ? qorhost::open_sheet(cp, number, parts.back().data()) : -1;
    std::printf("sheet %s %d: result %d part", name.c_str(), number, result);
    for (uint8_t b : parts.back()) std::printf(" %02X", b);
    std::printf("\n");
    if (result != 0) return 3;
  }
  if (readable_record) {
    qorhost::fill_sheet_parts(task_record, {parts.begin() + long(record_sheets), parts.end()});
    msgs = task_record.messages;
  }
  // --tty: the task's console is this terminal; without --timeout the host
  // waits for it as long as the user takes.
  qorhost::TtyLease lease;
  if (opt.tty) {
    ::setenv("QOR_CONSOLE", "tty", 1);
    lease.begin();
    // A stop gives the terminal back too.
    qorhost::end_run_on_stop([&lease] {
      stop_run();
      lease.end(false);
    });
  }
  // --window: the task's console in the host's window.
  if (opt.window && !qorhost::lend_console_socket()) {
    std::fprintf(stderr, "qorhost: --window: no socket for the task's console\n");
    return 3;
  }
  const bool person = opt.tty || opt.window;  // a person answers the task
  int wait_ms = person && !opt.timeout_given ? -1 : opt.timeout_ms;
  // A SIMA load: what the stores hold is told when it has ended.
  const bool sima_load = qorhost::bare_name(opt.name) == "SIMAXCHG";
  // The print jobs of the task's printouts are named when it has ended.
  const qorhost::SpoolWatch spool(qor::Workspace::run_dir() / y4tqdap::kSpoolFolder);
  const fs::path open_sections = qor::session_log_path(sima::kOpenSectionNote);
  if (sima_load) fs::remove(open_sections, ec);
  int32_t r = nubex::start_task(start, &tcb, &pid);
  if (opt.window) qorhost::console_socket_lent();
  if (r != 0) {
    std::fprintf(stderr, "qorhost: cannot start %s (status %d)\n", opt.name.c_str(), r);
    return 3;
  }
  if (opt.tty) lease.hold_report();
  std::printf("started %s\n", opt.name.c_str());
  for (size_t i = 0; i < msgs.size(); ++i) {
    r = P_SEND(&tcb, msgs[i].data(), static_cast<int32_t>(msgs[i].size()));
    if (r != 0) {
      std::printf("send %zu: status %d\n", i + 1, r);
      rc = 1;
      break;
    }
  }
  const auto& recvs = opt.recvs;
  int32_t failed_result = 0;  // the failure the task answered, 0 for none
  for (size_t i = 0; rc == 0 && i < recvs.size(); ++i) {
    nubex::Bytes b;
    r = nubex::receive(&tcb, b, wait_ms);
    if (r != 0) {
      std::printf("recv %zu: status %d (%s)\n", i + 1, r,
                  r == 1 ? "the task has ended" : "no answer in time");
      rc = 1;
      break;
    }
    print_answer(static_cast<int>(i + 1), b);
    // What the task's result says, when its answer carries one.
    int32_t code = 0;
    bool failed = false;
    std::string text;
    if (qorhost::task_result(opt.name, i, std::string(b.begin(), b.end()), code, failed, text)) {
      std::printf("result %d: %s\n", code, qorhost::terminal_text(text).c_str());
      answered_failure = answered_failure || failed;
      if (failed) failed_result = code;
    }
    if (static_cast<int>(b.size()) != recvs[i]) {
      std::printf("recv %zu: expected %d bytes\n", i + 1, recvs[i]);
      rc = 1;
    }
  }
  if (person && recvs.empty()) {
    // Every answer the task gives until it ends.
    nubex::Bytes b;
    for (int i = 1; rc == 0 && nubex::receive(&tcb, b, wait_ms) == 0; ++i) print_answer(i, b);
  }
  const auto& commands = opt.commands;
  for (size_t i = 0; rc == 0 && i < commands.size(); ++i) {
    if (!send_command(pid, commands[i].first, commands[i].second, opt.timeout_ms)) {
      std::printf("command %zu: the task took no command\n", i + 1);
      rc = 1;
    } else {
      std::printf("command %zu: kind %d flag %d taken\n", i + 1, commands[i].first,
                  commands[i].second);
    }
  }
  const int code = qorhost::end_task(&tcb, pid, wait_ms);
  if (code < 0) rc = 1;
  // A task that ends with a code other than 0 failed, whatever it answered.
  if (code > 0) answered_failure = true;
  spool.report();
  if (sima_load) qorhost::report_open_sections(open_sections);
  if (sima_load && !qorhost::report_sima_load(qorhost::stored_figures(), root, opt.drawing,
                                              root / "run" / "SIMADRAW.MSG"))
    rc = 1;
  // What a road program took by default or could not find, from what it stored.
  if (code >= 0) qorhost::report_road_task(qorhost::bare_name(opt.name), drawing_suite);
  for (size_t i = 0; i < parts.size(); ++i) {
    const int result = qorhost::store_sheet(parts[i].data(), opt.sheets[i].second);
    std::printf("sheet %s %d: stored with result %d\n", opt.sheets[i].first.c_str(),
                opt.sheets[i].second, result);
    if (result != 0) rc = 1;
  }
  // A task the host had to end failed too: its last message says why.
  report_run(opt, answered_failure || code < 0, failed_result, missing, sheets_before, needs.sheets);
  list_windows(!opt.drawing.empty());
  if (opt.tty) {
    qorhost::end_run_on_stop(stop_run);
    lease.end(code == 0);
  }
  return rc;
}

// What is refused where the command line or the task's fields give a host
// path for a suite path (the suite path meant); empty when none is.
std::string host_path_refusal(const qorhost::Options& opt, const qorhost::TaskRecord& task_record) {
  std::error_code ec;
  const fs::path ws_root = fs::absolute(opt.workspace, ec);
  std::vector<std::pair<std::string, std::string>> paths;  // what, value
  if (!opt.drawing.empty()) paths.emplace_back("--drawing", opt.drawing);
  if (opt.command == "convert")
    for (const auto& v : opt.values) paths.emplace_back("convert " + opt.name, v);
  if (opt.command == "pdf") {
    paths.emplace_back("pdf", opt.pdf_document);
    paths.emplace_back("pdf", opt.pdf_file);
  }
  for (const auto& [field, value] : task_record.paths)
    paths.emplace_back("run " + opt.name + ": field " + field, value);
  for (const auto& [what, value] : paths)
    if (std::string answer; qorhost::host_path_given(value, ws_root, answer)) return what + ": " + answer;
  return {};
}

// The commands that need no server (the sheets' text, a printout, a
// route's files, a sheet document to PDF, the workspace alone): their exit
// code, -1 for any other command.
int local_command(const qorhost::Options& opt, const qorhost::RoadText& road_text, const qorhost::PdfJob& pdf_job,
                  const std::string& drawing_suite) {
  if (opt.command == "sheet-file")
    return qorhost::sheet_file_command(opt.sheet_form, opt.sheet_number, opt.sheet_text_file);
  if (opt.command == "sheet-show") return qorhost::sheet_show_command(opt.sheet_form, opt.sheet_number);
  if (opt.command == "sheet-template") return qorhost::sheet_template_command(opt.sheet_form);
  if (opt.command == "print") {
    std::vector<std::string> lines;
    if (!qorhost::sheet_lines(opt.print_sheet, opt.print_item, lines)) {
      std::fprintf(stderr, "qorhost: sheet %d has no item %d\n", int(opt.print_sheet), int(opt.print_item));
      return 3;
    }
    const bool tty = ::isatty(STDOUT_FILENO) == 1;
    for (const auto& line : lines)
      std::printf("%s\n", qorhost::terminal_text(tty ? qorhost::line_for_terminal(line) : line).c_str());
    return 0;
  }
  // A route's design from text and back, and the current route: the road
  // database's files only, no server.
  if (opt.command == "road-file") return qorhost::road_file(opt.road_route, opt.road_kind, road_text);
  if (opt.command == "road-show") return qorhost::road_show(opt.road_route, opt.road_kind);
  if (opt.command == "road-route") return qorhost::road_route(opt.road_route);
  // A sheet document to PDF, as an outside caller of the sheet utility
  // library does it: no server is needed.
  if (opt.command == "pdf") return qorhost::run_pdf(pdf_job);
  if (opt.command.empty()) {
    // Only the workspace and the lent drawing: its element count.
    if (!opt.drawing.empty()) {
      const long n = count_elements(drawing_suite);
      if (n >= 0) std::printf("drawing %s: %ld elements\n", opt.drawing.c_str(), n);
    }
    return 0;
  }
  return -1;
}

// The view as it shows at the task's end written to `png` (when given)
// and the device log closed; false when the picture cannot be written.
bool view_written(const qorhost::Options& opt, const fs::path& png) {
  bool ok = true;
  // What the view shows when the task has ended.
  if (!png.empty()) {
    if (osgw_write_png(osgw_window_surface(1, 0), png.c_str())) {
      std::printf("view written to %s\n", png.c_str());
    } else {
      std::printf("view: cannot write %s\n", png.c_str());
      ok = false;
    }
  }
  if (!opt.device_log.empty()) osgw_device_log(nullptr);
  return ok;
}

}  // namespace

// What the host sets for its task in its own session: the selections, the
// modes (kept for later runs too) and the system memory; 0, or the host's
// exit code when one is refused.
int seed_session(const qorhost::Options& opt, const std::vector<std::string>& sysmem_bytes) {
  for (const auto& [kind, ids] : opt.selections) oplogsrv::fill_selection(kind, ids);
  if (!opt.picks.empty()) oplogsrv::fill_picks(opt.picks);
  if (!opt.work_sheets.empty()) oplogsrv::fill_work_sheets(opt.work_sheets);
  if (!opt.input_sheets.empty()) {
    std::string err;
    if (!qorhost::select_input_sheets(opt.name, opt.input_sheets, err)) {
      std::fprintf(stderr, "qorhost: %s\n", err.c_str());
      return 2;
    }
  }
  for (const auto& [item, value] : opt.modes) {
    oplogsrv::set_mode_item(item, value);
    // the workspace keeps the host's modes for later runs
    oplogsrv::keep_mode_item(item, value);
  }
  for (size_t i = 0; i < opt.sysmem.size(); ++i) {
    // what another program of the session left in system memory for the task
    const auto& [slot, file] = opt.sysmem[i];
    const std::string& bytes = sysmem_bytes[i];
    if (SYS_MEM_PUT(slot, bytes.data(), int32_t(bytes.size())) != 0) {
      std::fprintf(stderr, "qorhost: --sysmem %X=%s: cannot put the file into system memory\n",
                   unsigned(slot), file.c_str());
      return 3;
    }
  }
  return 0;
}

int host_main(int argc, char** argv) {
  if (qorhost::task_help_asked(argc, argv)) return 0;
  if (qor::help_asked(argc, argv, kUsage)) return 0;
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Everything the command line names is checked before the workspace is
  // touched: a bad argument leaves it as it was.
  qorhost::Options opt;
  std::string err;
  auto refuse = [&](const std::string& why) {
    qor::usage_error("qorhost", why);
    return 2;
  };
  if (!qorhost::parse_command_line(std::vector<std::string>(argv + 1, argv + argc), opt, err))
    return refuse(err);
  // A window shows the drawing's view: 800 x 600 unless --view gives one.
  if (opt.window && opt.view_width == 0) {
    opt.view_width = 800;
    opt.view_height = 600;
  }
  std::error_code ec;
  if (!opt.bin.empty() && !fs::is_directory(opt.bin, ec)) return refuse("--bin " + opt.bin + ": no such folder");
  fs::path tmpl;  // the template of --init
  if (opt.init && !qorhost::find_template(opt.from, self_dir(), tmpl, err)) return refuse(err);
  if (opt.tty && !::isatty(0)) return refuse("--tty: standard input is not a terminal");
  std::vector<std::string> msgs;
  if (opt.command == "run" && !opt.send_file.empty() && !qorhost::read_messages(opt.send_file, msgs, err))
    return refuse(err);
  // A task with a parameter record is started with its fields (FIELD=VALUE)
  // unless --send gives its messages: the record is built and checked now,
  // its sheets opened with those of --sheet.
  qorhost::TaskRecord task_record;
  size_t record_sheets = 0;  // where the record's sheets start among opt.sheets
  const bool readable_record =
      opt.command == "run" && opt.send_file.empty() && (!opt.fields.empty() || qorhost::has_task_record(opt.name));
  if (readable_record) {
    if (!qorhost::build_task_record(opt.name, opt.fields, task_record, err)) return refuse(err);
    record_sheets = opt.sheets.size();
    opt.sheets.insert(opt.sheets.end(), task_record.sheets.begin(), task_record.sheets.end());
    if (opt.recvs.empty()) opt.recvs = task_record.answers;
  }
  std::vector<qorhost::SheetStep> sheet_steps;
  if (opt.command == "sheet" && !qorhost::read_sheet_events(opt.events_file, sheet_steps, err))
    return refuse(err);
  // A host path where a suite path is wanted: the suite path meant.
  if (const std::string why = host_path_refusal(opt, task_record); !why.empty()) return refuse(why);
  std::string drawing_suite;  // the drawing's suite (code page 932) path
  if (!opt.drawing.empty()) {
    if (!qor::utf8_to_cp932(opt.drawing, drawing_suite))
      return refuse("--drawing " + opt.drawing + ": a character has no code page 932 form");
    if (qor::full_suite_path(drawing_suite).empty())
      return refuse("--drawing " + opt.drawing + ": not a drawing path");
  }
  if (opt.command == "convert" &&
      !qorhost::check_convert(opt.name, opt.values, opt.x_build, !opt.drawing.empty(), err))
    return refuse(err);
  qorhost::PdfJob pdf_job;
  if (opt.command == "pdf" && !qorhost::check_pdf(opt.pdf_document, opt.pdf_file, opt.printer, opt.pdf_first,
                                                  opt.pdf_last, pdf_job, err))
    return refuse(err);
  qorhost::RoadText road_text;
  if (opt.command == "road-file") {
    std::ifstream in(opt.road_file, std::ios::binary);
    if (!in) return refuse("road-file: cannot read " + opt.road_file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (!qorhost::parse_road_text(opt.road_kind, text, opt.road_file, road_text, err)) return refuse(err);
  }
  // What --sysmem hands the task is read with the rest of the command line,
  // before anything is claimed: a file that cannot be read refuses the
  // start with the workspace as it was.
  std::vector<std::string> sysmem_bytes;
  if (!read_sysmem(opt, sysmem_bytes)) return 3;
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  qorhost::catch_stop_signals();
  // The servers of `serve` are the workspace's, shared by every process of
  // it; any other command's host has a session of its own, whose addresses
  // it and every process below it use first.
  if (opt.command == "serve")
    qor::set_session_key(nullptr);
  else
    qor::set_session_key(qor::owner_tag(qor::self_owner()).c_str());

  const fs::path root = fs::absolute(opt.workspace, ec);
  if (!open_workspace(opt, tmpl, root)) return 3;
  // What runs that were killed left behind (work files, temporaries).
  qor::remove_paths_of_dead_owners();
  // The session's own folder goes with the host: at its end, or, when it
  // was killed, at the start of a later host (as a path of a dead owner).
  SessionFolder session_folder(opt.command != "serve");
  // The session mutex the rubber-band library serialises its changes with;
  // the library only opens it.
  nubex::create_session_mutex("SEM32_DLLCHK");
  if (!opt.drawing.empty()) {
    // The drawing the host has open and lends to its tasks ("********");
    // a new one is made when the file is not there.
    pid_t holder = 0;
    bool held = false;
    if (!lend_drawing(drawing_suite, held, holder)) {
      if (held)
        std::fprintf(stderr, "qorhost: the drawing %s is open for writing in process %d\n", opt.drawing.c_str(),
                     int(holder));
      else
        std::fprintf(stderr, "qorhost: cannot open the drawing %s\n", opt.drawing.c_str());
      return 3;
    }
  }
  // Only now, with the drawing claimed: what the host sets for its tasks
  // goes into its own session; a host refused above has changed nothing.
  const oplogsrv::State seed = opt.command == "serve" ? oplogsrv::State() : oplogsrv::load();
  if (const int code = seed_session(opt, sysmem_bytes); code != 0) return code;
  // The commands that need no server.
  if (const int code = local_command(opt, road_text, pdf_job, drawing_suite); code >= 0) return code;
  // The view window of the lent drawing's engine slot (window 1) and the
  // device log of everything drawn.
  fs::path png = opt.png.empty() ? fs::path() : fs::absolute(opt.png, ec);
  if (opt.view_width > 0) {
    if (!opt.device_log.empty() && !osgw_device_log(fs::absolute(opt.device_log, ec).c_str())) {
      std::fprintf(stderr, "qorhost: cannot write the device log %s\n", opt.device_log.c_str());
      return 3;
    }
    if (osgw_window_create(1, opt.view_width, opt.view_height) == 0) {
      std::fprintf(stderr, "qorhost: cannot make a view of %dx%d\n", opt.view_width, opt.view_height);
      return 3;
    }
  }
  // The Pause key, pressed after N drawing calls: in the host's own view
  // and, through the environment, in the tasks' views.
  if (opt.pause_after >= 0) {
    osgw_pause_after(opt.pause_after);
    ::setenv("QOR_OSG_PAUSE_AFTER", std::to_string(opt.pause_after).c_str(), 1);
  }

  // From here a stop signal ends the processes the host started and the
  // host with them.
  if (opt.command != "serve") qorhost::end_run_on_stop(stop_run);

  // The servers of the session.
  std::vector<std::unique_ptr<nubex::Listener>> listeners;
  std::vector<std::string> in_process;  // servers the converter reaches in process
  serve_session(opt, listeners, in_process);

  int rc = 0;
  bool answered_failure = false;  // the task's answer says it failed
  if (opt.command == "serve") {
    std::printf("serving %zu server%s in %s\n", listeners.size(), listeners.size() == 1 ? "" : "s",
                root.c_str());
    std::fflush(stdout);
    while (qorhost::stop_signal() == 0) ::usleep(50000);
  } else if (opt.command == "sheet") {
    rc = qorhost::play_sheet(opt, sheet_steps);
    if (rc == 3) return 3;
  } else if (opt.command == "convert") {
    // The libraries are beside the host, or in the library folder of its build.
    rc = qorhost::run_convert(opt.name, opt.values, opt.x_build, {self_dir(), self_dir() / ".." / "lib"});
  } else {
    rc = run_task(opt, task_record, readable_record, record_sheets, msgs, root, drawing_suite, answered_failure);
    if (rc == 3) return 3;
  }
  // A stop that arrived meanwhile ends the host from its own thread.
  qorhost::hold_if_stopping();
  if (opt.view_width > 0 && !view_written(opt, png)) rc = 1;
  if (!opt.drawing.empty()) {
    long n = count_elements(drawing_suite);
    if (n >= 0) std::printf("drawing %s: %ld elements\n", opt.drawing.c_str(), n);
  }
  for (auto& l : listeners) l->stop();
  // Before the libraries' own state goes at the exit.
  for (const auto& n : in_process) nubex::unregister_server(n);
  end_descendants();
  // What the session's tasks changed of the operation records and the kept
  // items goes back to the workspace (its selection buffers go with it).
  if (opt.command != "serve") oplogsrv::keep_session_changes(seed);
  if (nubex::end_notices() > 0) std::printf("end notices: %d\n", nubex::end_notices());
  std::fflush(stdout);
  return rc == 0 && answered_failure ? 4 : rc;
}

int main(int argc, char** argv) {
  // --window: the host's work runs beside the window, which lives on this
  // thread; a command line that is refused is refused without it.
  qorhost::Options opt;
  std::string err;
  bool help = false;
  for (int i = 1; i < argc; ++i) help = help || std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
  if (argc < 2 || help || !qorhost::parse_command_line(std::vector<std::string>(argv + 1, argv + argc), opt, err) || !opt.window)
    return host_main(argc, argv);
  if (!qorhost::window_ready(err)) {
    std::fprintf(stderr, "qorhost: --window: %s; the task is not started\n", err.c_str());
    return 2;
  }
  return qorhost::run_in_window("qorhost: " + opt.name, opt.workspace, [&] { return host_main(argc, argv); });
}
