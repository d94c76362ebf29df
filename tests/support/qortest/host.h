// The host qorhost on a workspace of its own in a temporary folder: the
// workspace made with `--init`, runs of the host (or of any program) with
// their output caught and a time limit, and a serving host that is ended
// with the object. The programs come from the build's program folder
// (QOR_BIN), the default workspace from the sources (QOR_SOURCE).
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qcore/clock.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/session.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"

namespace qortest {

class HostWorkspace {
 public:
  HostWorkspace() : bin_(variable("QOR_BIN")), src_(variable("QOR_SOURCE")) {}
  ~HostWorkspace() {
    if (server_ > 0) qor::proc::terminate(server_, 2000);
    if (opened_) qor::Workspace::close();
  }
  HostWorkspace(const HostWorkspace&) = delete;
  HostWorkspace& operator=(const HostWorkspace&) = delete;

  const std::string& bin() const { return bin_; }
  // The temporary folder, for the test's own files; the workspace is in it.
  const std::filesystem::path& dir() const { return dir_.path(); }
  std::filesystem::path root() const { return dir_.path() / "ws"; }

  // The default workspace of the sources; empty when there is none.
  std::filesystem::path shipped() const {
    std::filesystem::path p = std::filesystem::path(src_) / "share" / "workspace";
    return !src_.empty() && std::filesystem::is_directory(p) ? p : std::filesystem::path();
  }

  // The default workspace without its sample survey (the files that
  // share/workspace-survey.txt lists): the tests file points, books and
  // sheets of their own. Copied into the temporary folder once.
  std::filesystem::path base() {
    namespace fs = std::filesystem;
    const fs::path from = shipped();
    if (from.empty()) return from;
    const fs::path to = dir() / "base-template";
    if (fs::exists(to)) return to;
    fs::copy(from, to, fs::copy_options::recursive);
    std::string list = read_file(from.parent_path() / "workspace-survey.txt");
    for (size_t at = 0; at < list.size();) {
      size_t end = list.find('\n', at);
      if (end == std::string::npos) end = list.size();
      if (end > at) fs::remove(to / list.substr(at, end - at));
      at = end + 1;
    }
    return to;
  }

  // Makes the workspace with the build's program folder, copied from
  // `from` (nothing copied when it is empty: an empty template).
  Run init(const std::filesystem::path& from) {
    if (bin_.empty()) return {-1, "QOR_BIN is not set", 0};
    std::filesystem::path tmpl = from;
    if (tmpl.empty()) {
      tmpl = dir() / "empty-template";
      std::filesystem::create_directories(tmpl);
    }
    return host({"--init", "--bin", bin_, "--from", tmpl.string()});
  }
  Run init() { return init(base()); }

  // Opens the workspace in this process as well, until the object ends.
  bool open() {
    opened_ = qor::Workspace::open(root(), false);
    return opened_;
  }

  // The command line of qorhost on this workspace.
  std::vector<std::string> argv(const std::vector<std::string>& args) const {
    std::vector<std::string> v{bin_ + "/qorhost", "--workspace", root().string()};
    v.insert(v.end(), args.begin(), args.end());
    return v;
  }

  // Runs a program with its standard output caught; past `limit_ms` it is
  // ended and the code is -1.
  Run run(const std::vector<std::string>& argv, const Env& env = {}, int limit_ms = 30000) {
    RunOptions o;
    o.env = env;
    o.limit_ms = limit_ms;
    return run_program(argv, o);
  }
  Run host(const std::vector<std::string>& args, const Env& env = {}, int limit_ms = 30000) {
    return run(argv(args), env, limit_ms);
  }

  // Writes a file into the temporary folder and gives its path.
  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = dir() / name;
    write_file(p, bytes);
    return p;
  }

  // Starts `qorhost serve` and waits (up to ten seconds) until every named
  // server runs; the workspace must be open in this process. The host is
  // ended with the object.
  bool serve(const std::vector<std::string>& servers, const Env& env = {}) {
    qor::proc::SpawnOptions opt;
    opt.env = env;
    server_ = qor::proc::spawn(argv({"serve"}), opt);
    if (server_ <= 0) return false;
    for (int i = 0; i < 200; ++i) {
      bool all = true;
      for (const auto& s : servers) all = all && nubex::server_running(s);
      if (all) return true;
      qor::sleep_ms(50);
    }
    return false;
  }

 private:
  static std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
  }

  TempDir dir_;
  std::string bin_, src_;
  pid_t server_ = -1;
  bool opened_ = false;
};

// The key of a host session at work in the workspace open in this process
// (its folder run/sessions/<key>, its host still running); empty while
// there is none.
inline std::string running_host_session() {
  std::error_code ec;
  const std::filesystem::path dir = qor::Workspace::run_dir() / "sessions";
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    qor::Owner o;
    const std::string key = it->path().filename().string();
    if (qor::parse_owner_tag(key, o) && qor::owner_alive(o)) return key;
  }
  return {};
}

// While it lives, the base system's calls of this process reach the state
// of the host session `key` (its task table, its system memory), as a
// process of that session would: a test raising the stop flag of a host's
// task, or reading what it left.
class InSession {
 public:
  explicit InSession(const std::string& key) {
    if (const char* old = std::getenv("QOR_SESSION")) old_ = old, had_ = true;
    if (!key.empty()) qor::set_session_key(key.c_str());
  }
  ~InSession() {
    qor::set_session_key(had_ ? old_.c_str() : nullptr);
  }
  InSession(const InSession&) = delete;
  InSession& operator=(const InSession&) = delete;

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace qortest
