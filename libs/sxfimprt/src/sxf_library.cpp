// Run-time link to the SXF library.
#include <sxfimprt/sxf_library.h>

#include <qcore/owner.h>
#include <qcore/paths.h>

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>

namespace sxfimprt {

// load() stores this table in e_ after every name has been found, so a method that has checked
// handle_ can call through any pointer without a null test.
struct SxfLibrary::Entries {
  sxf::OpenFn open = nullptr;
  sxf::ReadTableFn read_table = nullptr;
  sxf::ReadAssemblyFn read_assembly = nullptr;
  sxf::ReadFeatureFn read_feature = nullptr;
  sxf::DeleteFeatureFn delete_feature = nullptr;
  sxf::DeleteAssemblyFn delete_assembly = nullptr;
  sxf::CloseFn close = nullptr;
  sxf::WriteTableFn write_table = nullptr;
  sxf::WriteAssemblyFn write_assembly = nullptr;
  sxf::WriteFeatureFn write_feature = nullptr;
  sxf::PopMsgFn pop_msg = nullptr;
};

namespace {

// The link names the running program's own file, whatever folder it was started from. If it cannot
// be read, the current folder stands in.
fs::path self_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path temporary_folder() {
  if (qor::Workspace::is_open()) {
    auto hp = qor::host_path("C:\\TEMP\\");
    if (hp.ok()) return hp.path;
  }
  std::error_code ec;
  fs::path t = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : t;
}

// Calls into the library: an exception that leaves it becomes kException.
template <class F>
int call(F f) {
  try {
    return f();
  } catch (...) {
    return kException;
  }
}

// The second half is a range test, so it depends on the numeric order of the constants from
// kAlreadyLoaded to kNotLoaded. A negative code outside this set does not stop the each_ loops:
// they skip the record and read on.
bool is_library_error(int rc) {
  return rc == sxf::kCannotOpen || rc == sxf::kNotExchange || rc == sxf::kBreaksRules ||
         (rc >= kAlreadyLoaded && rc <= kNotLoaded);
}

}  // namespace

const char* library_log_name(int kind) { return kind == 2 ? "outAP202.log" : "out.log"; }

SxfLibrary::SxfLibrary(fs::path program_folder)
    : program_folder_(program_folder.empty() ? self_folder() : std::move(program_folder)) {}

SxfLibrary::~SxfLibrary() { release(); }

// On success the process is left standing in the work folder, and open() moves it back after the
// library's own open call. On a failure after that move, the folder is restored and the work
// folder removed, with handle_ still null.
int SxfLibrary::load(int kind) {
  if (handle_) return kAlreadyLoaded;
  if (kind != 1 && kind != 2) return kBadKind;
  const std::string file = kind == 1 ? "libcommon_lib.so" : "libcommon_lib_AP202.so";
  std::error_code ec;
  fs::path path = program_folder_ / file;
  if (!fs::is_regular_file(path, ec)) path = program_folder_ / "SXFLIB" / file;
  if (!fs::is_regular_file(path, ec)) return kLibraryMissing;
  // Made absolute before the chdir below: a relative program folder would otherwise be looked up
  // inside the work folder.
  path = fs::absolute(path, ec);

  // The process id keeps the logs of runs going on at the same time apart.
  work_ = temporary_folder() / "y_sxf" / std::to_string(::getpid());
  // Noted as this process's: a run that is killed leaves the folder to a
  // later run to remove (qcore/owner.h).
  qor::own_path(work_);
  fs::create_directories(work_, ec);
  saved_cwd_ = fs::current_path(ec);
  // The folder is changed only when the old one is known, so that restore_folder() has somewhere
  // to go back to.
  if (!ec && ::chdir(work_.c_str()) == 0) cwd_changed_ = true;

  // RTLD_NOW makes an unresolved function fail here and not in the middle of a read. RTLD_LOCAL
  // keeps the library's names from serving other libraries loaded later.
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    restore_folder();
    remove_work();
    return kLoadFailed;
  }
  auto* e = new Entries;
  const bool ap = kind == 2;
  // Kind 2 appends _AP202 to the base name and kind 1 takes the plain name: open is SXFopen_AP202
  // for 2 and SXFopen_part21 for 1.
  auto sym = [&](const char* base, const char* plain) {
    std::string name = ap ? std::string(base) + "_AP202" : std::string(plain);
    return ::dlsym(h, name.c_str());
  };
  bool all = true;
  auto get = [&](auto& slot, const char* base, const char* plain) {
    void* p = sym(base, plain);
    if (!p) all = false;
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(p);
  };
  get(e->open, "SXFopen", "SXFopen_part21");
  get(e->read_table, "SXFread_table", "SXFread_table");
  get(e->read_assembly, "SXFread_assembly_name", "SXFread_assembly_name");
  get(e->read_feature, "SXFread_next_feature", "SXFread_next_feature");
  get(e->delete_feature, "SXFdelete_feature", "SXFdelete_feature");
  get(e->delete_assembly, "SXFdelete_assembly", "SXFdelete_assembly");
  get(e->close, "SXFclose", "SXFclose_part21");
  get(e->write_table, "SXFwrite_table", "SXFwrite_table");
  get(e->write_assembly, "SXFwrite_assembly_name", "SXFwrite_assembly_name");
  get(e->write_feature, "SXFwrite_next_feature", "SXFwrite_next_feature");
  get(e->pop_msg, "SXFPopMsg", "SXFPopMsg");
  // handle_ and e_ are not set yet, so unload() would find nothing and both are freed by hand.
  if (!all) {
    delete e;
    ::dlclose(h);
    restore_folder();
    remove_work();
    return kEntryMissing;
  }
  handle_ = h;
  e_ = e;
  kind_ = kind;
  return 0;
}

int SxfLibrary::open(const std::string& sxf_path, int kind, double tolerance, double angle_tolerance,
                     double divide, int level, char (*texts)[sxf::kOpenTextBytes]) {
  if (handle_) return kAlreadyLoaded;
  kept_log_.clear();
  std::error_code ec;
  // Resolved before load() changes the current folder. A size that cannot be read counts as 0 and
  // is no failure here; the library's open call decides about the file.
  fs::path full = fs::absolute(fs::path(sxf_path), ec);
  auto size = fs::file_size(full, ec);
  file_bytes_ = ec ? 0 : size;
  int rc = load(kind);
  if (rc != 0) return rc;
  std::string path = full.string();
  char local[4][sxf::kOpenTextBytes] = {};
  // The library gets four text buffers even when the caller wants none.
  char (*t)[sxf::kOpenTextBytes] = texts ? texts : local;
  for (int i = 0; i < 4; ++i) t[i][0] = '\0';
  rc = call([&] { return e_->open(path.data(), 0, tolerance, angle_tolerance, divide, level, kind, t[0], t[1], t[2], t[3]); });
  restore_folder();
  // The log has to be copied before remove_work() deletes it; log_lines() then answers from the
  // copy. A result of zero or more leaves the library loaded for the read calls.
  if (rc == kException || rc < 0) {
    kept_log_ = log_lines();
    unload();
    remove_work();
  }
  return rc;
}

int SxfLibrary::read_table(int table, void* record, int* end) {
  if (!handle_) return kNotLoaded;
  return call([&] { return e_->read_table(table, record, end); });
}

int SxfLibrary::read_assembly(int kind, void** record, int* end) {
  if (!handle_) return kNotLoaded;
  return call([&] { return e_->read_assembly(kind, record, end); });
}

int SxfLibrary::read_feature(char* name, void** feature, int* end) {
  if (!handle_) return kNotLoaded;
  return call([&] { return e_->read_feature(name, feature, end); });
}

int SxfLibrary::delete_feature(char* name, void** feature) {
  if (!handle_) return kNotLoaded;
  return call([&] { return e_->delete_feature(name, feature); });
}

int SxfLibrary::delete_assembly(int kind, void** record) {
  if (!handle_) return kNotLoaded;
  return call([&] { return e_->delete_assembly(kind, record); });
}

// The library is unloaded whatever its close call returns. The work folder stays, so log_lines()
// can still read the log until release() or a failed open removes it.
int SxfLibrary::close() {
  if (!handle_) return kNotLoaded;
  int rc = call([&] { return e_->close(); });
  unload();
  return rc;
}

// Upper limit for the each_ loops, so that they end even if the end flag is not raised. A file of
// 5000 bytes allows 6024 calls, one of unknown size 1024.
uint64_t SxfLibrary::read_bound() const { return file_bytes_ + 1024; }

// A positive result is the record's number and goes to `fn`. The end flag is tested after that, so
// a record arriving together with it still counts. The same buffer serves each call, so `fn` must
// copy what it wants to keep.
int SxfLibrary::each_table_record(int table, void* record, const std::function<void(int)>& fn) {
  int end = 0;
  for (uint64_t n = 0; n < read_bound(); ++n) {
    end = 0;
    int rc = read_table(table, record, &end);
    if (is_library_error(rc)) return rc;
    if (rc > 0) fn(rc);
    if (end) return 0;
  }
  return sxf::kBreaksRules;
}

// The records are not deleted here, unlike the features in each_feature(); delete_assembly() is a
// separate call.
int SxfLibrary::each_assembly(int kind, const std::function<void(int, void*)>& fn) {
  for (uint64_t n = 0; n < read_bound(); ++n) {
    int end = 0;
    void* rec = nullptr;
    int rc = read_assembly(kind, &rec, &end);
    if (is_library_error(rc)) return rc;
    if (rc > 0 && rec) fn(rc, rec);
    if (end) return 0;
  }
  return sxf::kBreaksRules;
}

int SxfLibrary::each_feature(const std::function<void(const char*, void*)>& fn) {
  char name[sxf::kFeatureNameBytes + 1];
  for (uint64_t n = 0; n < read_bound(); ++n) {
    int end = 0;
    void* f = nullptr;
    name[0] = '\0';
    int rc = read_feature(name, &f, &end);
    if (is_library_error(rc)) return rc;
    // Ends the name even when it fills all kFeatureNameBytes; the buffer has one byte more for
    // this.
    name[sxf::kFeatureNameBytes] = '\0';
    if (rc > 0 && f) {
      fn(name, f);
      // The feature goes back to the library as soon as `fn` returns, so `fn` must not keep the
      // pointer.
      int d = delete_feature(name, &f);
      if (is_library_error(d)) return d;
    }
    if (end) return 0;
  }
  return sxf::kBreaksRules;
}

// The file in the work folder wins; the copy kept by open() answers once the folder or the file is
// gone.
std::vector<std::string> SxfLibrary::log_lines() const {
  if (work_.empty()) return kept_log_;
  std::ifstream in(work_ / library_log_name(kind_), std::ios::binary);
  if (!in) return kept_log_;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void SxfLibrary::unload() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
  delete e_;
  e_ = nullptr;
}

// The flag is cleared even if the move fails, so a second call does not try again.
void SxfLibrary::restore_folder() {
  if (cwd_changed_) {
    if (::chdir(saved_cwd_.c_str()) != 0) {
      // the old folder went away meanwhile: nothing better to stand in
    }
    cwd_changed_ = false;
  }
}

void SxfLibrary::remove_work() {
  if (work_.empty()) return;
  std::error_code ec;
  fs::remove(work_ / library_log_name(kind_ ? kind_ : 1), ec);
  fs::remove(work_ / library_log_name(2), ec);
  fs::remove_all(work_, ec);
  // The empty path marks the folder as gone, for log_lines() and for a repeated call.
  work_.clear();
}

// The library's close call needs the entries, so it comes before unload(). Each step tests its own
// state, and a second call finds nothing left to do.
void SxfLibrary::release() {
  if (handle_) {
    call([&] { return e_->close(); });
    unload();
  }
  restore_folder();
  remove_work();
}

fs::path program_folder() { return self_folder(); }

}  // namespace sxfimprt
