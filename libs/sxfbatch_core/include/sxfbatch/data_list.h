// The conversion list: its entries in display order, the names shown for
// them, destination names, sorting, the checks before a run and the log
// files of the entries. Paths are suite paths (code page 932).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sxfbatch/entry.h"
#include "sxfbatch/types.h"

namespace sxfbatch {

// Sort keys: the column the user clicked.
enum SortKey : int { kSortSource = 1, kSortDestination = 2, kSortResult = 3 };

// "変換元不存在" and the others; "変換エラー(12)" for -9; empty for -1 and
// codes not used.
std::string result_name(int32_t result, int32_t error_code);

// Does the file (a suite path) exist, and is it read-only (no owner write
// permission)?
bool file_exists(std::string_view suite_path);
bool folder_exists(std::string_view suite_path);
bool file_read_only(std::string_view suite_path);
// The folder with a "\" at its end (a trail byte 0x5C does not count).
std::string with_separator(std::string_view folder);

class DataMng {
 public:
  explicit DataMng(const TypeMng& types) : types_(types) {}

  std::vector<Entry>& entries() { return entries_; }
  const std::vector<Entry>& entries() const { return entries_; }
  int source_mode = 1;       // 1 names, 2 titles
  int destination_mode = 1;  // 1 names, 2 titles

  // Adds a file when the current type takes it and the list does not hold
  // it yet (compared without regard to case); true when added.
  bool add_file(std::string_view path);
  void add_entry(const Entry& e) { entries_.push_back(e); }
  void remove(size_t i);
  void clear() { entries_.clear(); }

  std::string source_text(const Entry& e) const;
  std::string destination_text(const Entry& e) const;
  // The result's name, with "(ログ)" for 0 and -9 when the entry's log file
  // holds a key in [ERROR], [CONVERTERROR], [LIBRARY] or [USER].
  std::string result_text(const Entry& e, std::string_view out_folder) const;

  // The destination name from the name `n`, the extension `e` and the
  // counter `k` (0: the plain name): 8-byte base names with "~k" for
  // drawing files, "n(k)e" for SXF files.
  std::string destination_name(std::string_view n, std::string_view e, int k) const;
  // The first destination name from `title` no entry shows yet.
  std::string unique_destination(std::string_view title) const;
  // The edited text of the destination cell of entry i.
  void set_destination(size_t i, std::string_view text);

  void sort(int key, bool descending);

  // The checks of every entry against the output folder before a run.
  void precheck(std::string_view out_folder);
  // "%08d" work names, each new in the folder and in the list.
  void assign_work_names(std::string_view out_folder);
  // The entry's log file in the output folder; empty without destination.
  static std::string log_file(const Entry& e, std::string_view out_folder);
  // Deletes the log files of entries with result 0 or -9 that a converter
  // of this session wrote (never a file of that name that was there before).
  void delete_logs(std::string_view out_folder);
  void reset_results();
  // After a change of type with the same source kind.
  void change_extensions(std::string_view old_ext, std::string_view new_ext);

 private:
  const TypeMng& types_;
  std::vector<Entry> entries_;
};

}  // namespace sxfbatch
