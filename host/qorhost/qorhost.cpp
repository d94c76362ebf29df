// qorhost: the stand-in of the outside host. It opens or creates a
// workspace, serves the base system's servers over the session's socket,
// starts a task by name with its task type, sends it the starter's messages
// from a file, prints the answers, and ends every process it started.
// Command line and file formats: docs/host.md.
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

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "dfaccess/dfaccess.h"
#include "oplogsrv/oplogsrv.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace fs = std::filesystem;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: qorhost --workspace DIR [--init] [--from TEMPLATE] [--bin DIR] [COMMAND]\n"
               "  run NAME [--type N] [--part N] [--send FILE] [--recv N]... [--command KIND[:FLAG]]...\n"
               "      [--timeout MS] [--select KIND:ID,ID,...]... [--drawing PATH]\n"
               "  serve          serve the servers until interrupted\n");
}

std::atomic<bool> g_stop{false};
void on_signal(int) { g_stop = true; }

fs::path self_dir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path(".") : p.parent_path();
}

// One message of the send file; false with `err` on a bad line.
bool parse_message(const std::string& line, std::string& out, std::string& err) {
  std::istringstream in(line);
  std::string kind;
  in >> kind;
  out.clear();
  auto rest = [&] {
    std::string r;
    std::getline(in, r);
    if (!r.empty() && r[0] == ' ') r.erase(0, 1);
    return r;
  };
  auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
  if (kind == "hex") {
    std::string b;
    while (in >> b) {
      char* end = nullptr;
      long v = std::strtol(b.c_str(), &end, 16);
      if (*end || v < 0 || v > 255) {
        err = "bad hex byte " + b;
        return false;
      }
      out += static_cast<char>(v);
    }
    return true;
  }
  if (kind == "text" || kind == "text8" || kind == "text15") {
    size_t width = kind == "text8" ? 8 : kind == "text15" ? 15 : 0;
    if (!width) {
      if (!(in >> width) || width == 0 || width > 65536) {
        err = "text needs a width";
        return false;
      }
    }
    std::string cp = qor::utf8_to_cp932(rest());
    std::string field(width, ' ');
    qor::put_fixed(field.data(), width, cp);
    out = field;
    return true;
  }
  if (kind == "pstr") {  // length byte and text
    std::string cp = qor::utf8_to_cp932(rest());
    size_t n = qor::safe_cut(cp, 255);
    out += static_cast<char>(n);
    out += cp.substr(0, n);
    return true;
  }
  std::string v;
  if (!(in >> v)) {
    err = "missing value";
    return false;
  }
  try {
    if (kind == "i8" || kind == "u8") {
      int8_t x = static_cast<int8_t>(std::stol(v, nullptr, 0));
      put(&x, 1);
    } else if (kind == "i16") {
      int16_t x = static_cast<int16_t>(std::stol(v, nullptr, 0));
      put(&x, 2);
    } else if (kind == "i32") {
      int32_t x = static_cast<int32_t>(std::stoll(v, nullptr, 0));
      put(&x, 4);
    } else if (kind == "f32") {
      float x = std::stof(v);
      put(&x, 4);
    } else if (kind == "f64") {
      double x = std::stod(v);
      put(&x, 8);
    } else {
      err = "unknown field kind " + kind;
      return false;
    }
  } catch (...) {
    err = "bad number " + v;
    return false;
  }
  return true;
}

bool read_messages(const std::string& file, std::vector<std::string>& msgs) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "qorhost: cannot read %s\n", file.c_str());
    return false;
  }
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    ++no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view t = qor::trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::string msg, err;
    if (!parse_message(std::string(t), msg, err)) {
      std::fprintf(stderr, "qorhost: %s:%d: %s\n", file.c_str(), no, err.c_str());
      return false;
    }
    msgs.push_back(msg);
  }
  return true;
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
    for (pid_t k : kids) qor::proc::terminate(k, 1000);
  }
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
// smallest size class) when it does not exist yet.
bool lend_drawing(const std::string& suite_path) {
  qor::HostPath hp = qor::host_path(suite_path);
  std::error_code ec;
  if (!hp.ok()) return false;
  fs::create_directories(hp.path.parent_path(), ec);
  dfa_dbcb cb{};
  if (db_open_ex(&cb, suite_path.c_str(), 0, 0) != 0) return false;
  db_close(&cb);
  ::setenv("QOR_LENT_DRAWING", suite_path.c_str(), 1);
  return true;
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

}  // namespace

int main(int argc, char** argv) {
  std::string workspace, from, bin, command, name, send_file, drawing;
  bool init = false;
  int32_t type = 0, part = 0;
  int timeout_ms = 10000;
  std::vector<int> recvs;
  std::vector<std::pair<int, int>> commands;  // kind, flag
  std::vector<std::pair<int, std::vector<int32_t>>> selections;  // buffer, operation ids
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    try {
      if (a == "--workspace") workspace = next();
      else if (a == "--init") init = true;
      else if (a == "--from") from = next();
      else if (a == "--bin") bin = next();
      else if (a == "--type") type = std::stoi(next());
      else if (a == "--part") part = std::stoi(next());
      else if (a == "--send") send_file = next();
      else if (a == "--recv") recvs.push_back(std::stoi(next()));
      else if (a == "--timeout") timeout_ms = std::stoi(next());
      else if (a == "--command") {
        std::string c = next();
        size_t colon = c.find(':');
        int kind = std::stoi(c.substr(0, colon));
        int flag = colon == std::string::npos ? 1 : std::stoi(c.substr(colon + 1));
        commands.push_back({kind, flag});
      }
      else if (a == "--drawing") drawing = next();
      else if (a == "--select") {
        // KIND:ID,ID,... : the user picked these operation records.
        std::string c = next();
        size_t colon = c.find(':');
        if (colon == std::string::npos) throw std::invalid_argument(c);
        std::vector<int32_t> ids;
        for (size_t p = colon + 1; p < c.size();) {
          size_t comma = c.find(',', p);
          if (comma == std::string::npos) comma = c.size();
          ids.push_back(static_cast<int32_t>(std::stol(c.substr(p, comma - p))));
          p = comma + 1;
        }
        int kind = std::stoi(c.substr(0, colon));
        if (kind < 0 || kind > 255) throw std::out_of_range(c);
        selections.push_back({kind, std::move(ids)});
      }
      else if (a == "run" && command.empty()) {
        command = a;
        name = next();
      } else if (a == "serve" && command.empty()) command = a;
      else {
        usage();
        return 2;
      }
    } catch (...) {
      usage();
      return 2;
    }
  }
  if (workspace.empty()) {
    usage();
    return 2;
  }

  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction sa{};
  sa.sa_handler = on_signal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  std::error_code ec;
  fs::path root = fs::absolute(workspace, ec);
  if (init) {
    fs::path tmpl = from.empty() ? self_dir() / ".." / "share" / "workspace" : fs::path(from);
    if (!from.empty() || fs::is_directory(tmpl, ec)) {
      fs::create_directories(root, ec);
      if (!copy_template(tmpl, root)) return 3;
    }
  }
  if (!qor::Workspace::open(root, init)) {
    std::fprintf(stderr, "qorhost: cannot open the workspace %s\n", root.c_str());
    return 3;
  }
  if (init || !bin.empty()) {
    fs::path b = bin.empty() ? self_dir() : fs::absolute(bin, ec);
    if (!qor::Workspace::map_drive('A', b)) {
      std::fprintf(stderr, "qorhost: cannot map A: to %s\n", b.c_str());
      return 3;
    }
  }
  for (const auto& [kind, ids] : selections) oplogsrv::fill_selection(static_cast<uint8_t>(kind), ids);
  if (!drawing.empty()) {
    // The drawing the host has open and lends to its tasks ("********");
    // a new one is made when the file is not there.
    std::string suite = qor::utf8_to_cp932(drawing);
    if (!lend_drawing(suite)) {
      std::fprintf(stderr, "qorhost: cannot open the drawing %s\n", drawing.c_str());
      return 3;
    }
  }
  if (command.empty()) return 0;

  // The servers of the session.
  std::vector<std::unique_ptr<nubex::Listener>> listeners;
  auto serve = [&](const std::string& n, std::shared_ptr<nubex::Server> s) {
    auto l = std::make_unique<nubex::Listener>();
    if (l->start(n, std::move(s)))
      listeners.push_back(std::move(l));
    else
      std::fprintf(stderr, "qorhost: server %s is already served\n", n.c_str());
  };
  serve("Nubex", nubex::nubex_server());
  for (auto& h : nubex::hosted_servers()) serve(h.name, h.make());

  int rc = 0;
  if (command == "serve") {
    std::printf("serving %zu server%s in %s\n", listeners.size(), listeners.size() == 1 ? "" : "s",
                root.c_str());
    std::fflush(stdout);
    while (!g_stop) ::usleep(50000);
  } else {
    std::vector<std::string> msgs;
    if (!send_file.empty() && !read_messages(send_file, msgs)) return 2;
    nubex::set_part_no(part);
    nubex::TaskStart start;
    start.program = name;
    start.task_type = type;
    start.own_id = "QORHOST";
    TCB tcb;
    pid_t pid = 0;
    int32_t r = nubex::start_task(start, &tcb, &pid);
    if (r != 0) {
      std::fprintf(stderr, "qorhost: cannot start %s (status %d)\n", name.c_str(), r);
      return 3;
    }
    std::printf("started %s\n", name.c_str());
    for (size_t i = 0; i < msgs.size(); ++i) {
      r = P_SEND(&tcb, msgs[i].data(), static_cast<int32_t>(msgs[i].size()));
      if (r != 0) {
        std::printf("send %zu: status %d\n", i + 1, r);
        rc = 1;
        break;
      }
    }
    for (size_t i = 0; rc == 0 && i < recvs.size(); ++i) {
      nubex::Bytes b;
      r = nubex::receive(&tcb, b, timeout_ms);
      if (r != 0) {
        std::printf("recv %zu: status %d (%s)\n", i + 1, r,
                    r == 1 ? "the task has ended" : "no answer in time");
        rc = 1;
        break;
      }
      print_answer(static_cast<int>(i + 1), b);
      if (static_cast<int>(b.size()) != recvs[i]) {
        std::printf("recv %zu: expected %d bytes\n", i + 1, recvs[i]);
        rc = 1;
      }
    }
    for (size_t i = 0; rc == 0 && i < commands.size(); ++i) {
      if (!send_command(pid, commands[i].first, commands[i].second, timeout_ms)) {
        std::printf("command %zu: the task took no command\n", i + 1);
        rc = 1;
      } else {
        std::printf("command %zu: kind %d flag %d taken\n", i + 1, commands[i].first,
                    commands[i].second);
      }
    }
    std::fflush(stdout);
    TSKCLS(&tcb);
    int code = qor::proc::wait(pid, timeout_ms);
    if (code < 0) {
      qor::proc::terminate(pid);
      std::printf("task did not end in time; ended by the host\n");
      rc = 1;
    } else {
      std::printf("task ended with code %d\n", code);
    }
  }
  if (!drawing.empty()) {
    long n = count_elements(qor::utf8_to_cp932(drawing));
    if (n >= 0) std::printf("drawing %s: %ld elements\n", drawing.c_str(), n);
  }
  for (auto& l : listeners) l->stop();
  end_descendants();
  if (nubex::end_notices() > 0) std::printf("end notices: %d\n", nubex::end_notices());
  std::fflush(stdout);
  return rc;
}
