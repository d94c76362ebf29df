// The link of the SXF import converter to the SXF library, loaded at run
// time: kind 1 (feature-comment files) loads "common_lib", kind 2 (part 21
// files) "common_lib_AP202", each found as lib<name>.so in the program
// folder, else in its subfolder "SXFLIB".
//
// Loading makes the process's work folder (<temporary folder>/y_sxf/<pid>/)
// current for the load and the open call, so that the library writes its
// log there; the old current folder comes back on every path. The work
// folder and the library's log are removed when the link is released
// (`release`, the destructor), and at once after a failed open, after the
// log lines were kept (`log_lines`).
//
// Results: the library's own (0, negative codes) or the loader's codes
// below. No C++ exception leaves the library: one caught at a call gives
// kException.
#pragma once

#include <common_lib/common_lib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sxfimprt {

namespace fs = std::filesystem;

constexpr int kAlreadyLoaded = 800001;
constexpr int kBadKind = 800002;
constexpr int kLibraryMissing = 800003;
constexpr int kLoadFailed = 800004;
constexpr int kEntryMissing = 800005;
constexpr int kException = 800006;
constexpr int kNotLoaded = 800007;

class SxfLibrary {
 public:
  // `program_folder` empty: the folder of the running program.
  explicit SxfLibrary(fs::path program_folder = {});
  ~SxfLibrary();
  SxfLibrary(const SxfLibrary&) = delete;
  SxfLibrary& operator=(const SxfLibrary&) = delete;

  // Loads the library of `kind` and opens the file; `texts` receives the
  // four 257-byte texts of the open (file name, author, organisation,
  // system). 0 when the file is open; a negative result or kException
  // unloads the library again.
  int open(const std::string& sxf_path, int kind, double tolerance, double angle_tolerance,
           double divide, int level, char (*texts)[sxf::kOpenTextBytes] = nullptr);

  int read_table(int table, void* record, int* end);
  int read_assembly(int kind, void** record, int* end);
  int read_feature(char* name, void** feature, int* end);
  int delete_feature(char* name, void** feature);
  int delete_assembly(int kind, void** record);
  // Closes the file and unloads the library.
  int close();

  // Bounded walks: each calls `fn` for every record the library hands out
  // and stops at the end flag. A library that never sets it is cut off
  // after more calls than the file has bytes (every record needs at least
  // one): the walk then answers -10003, as for a file that breaks the
  // rules. Otherwise the walk answers 0, or the first of -10001 .. -10003
  // or a loader code; other negative results are passed over.
  int each_table_record(int table, void* record, const std::function<void(int code)>& fn);
  int each_assembly(int kind, const std::function<void(int number, void* record)>& fn);
  int each_feature(const std::function<void(const char* name, void* feature)>& fn);

  bool loaded() const { return handle_ != nullptr; }
  int kind() const { return kind_; }
  const fs::path& work_folder() const { return work_; }
  // The library's log lines (code page 932, no line ends), read from its
  // log file, or the lines kept when the file was removed.
  std::vector<std::string> log_lines() const;
  // Unloads the library and removes its log and the work folder.
  void release();

 private:
  struct Entries;
  int load(int kind);
  void unload();
  void restore_folder();
  void remove_work();
  uint64_t read_bound() const;

  fs::path program_folder_;
  fs::path work_;
  fs::path saved_cwd_;
  bool cwd_changed_ = false;
  void* handle_ = nullptr;
  int kind_ = 0;
  uint64_t file_bytes_ = 0;
  Entries* e_ = nullptr;
  std::vector<std::string> kept_log_;
};

// The folder of the running program (host path).
fs::path program_folder();

// The name of the library's log file for a kind ("out.log", "outAP202.log").
const char* library_log_name(int kind);

}  // namespace sxfimprt
