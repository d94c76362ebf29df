// The migration data dialog without a toolkit: the list of data folders of
// a folder with their descriptions, its sorting, the selection, deleting
// data folders and confirming the choice into the list file. Texts are
// code page 932; the dialog's widgets show them and hand back the
// selection.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "extrdmgr/core.h"

namespace extrdmgr {

inline constexpr int kColumns = 6;  // title, kind, updated, extracted, size, data path

// One entry of the list (DATA_REC with its texts).
struct DataItem {
  EaDat ea{};
  std::string path;                          // the data folder's suite path
  bool delete_incomplete = false;            // deleting the folder failed
  bool selected = false;
  std::array<std::string, kColumns> texts;  // the caption and the sub-items
};

// "yy-mm-dd hh:nn" of a Windows file time as stored; empty when it is no
// time (past the largest one).
std::string FileTimeText(uint64_t file_time);

class DataListModel {
 public:
  explicit DataListModel(std::string_view list_file);

  // The current folder (trimmed); the list is filled again from it.
  void SetFolder(std::string_view folder);
  const std::string& folder() const { return folder_; }
  const std::string& list_file() const { return list_file_; }

  const std::vector<DataItem>& items() const { return items_; }
  int focused() const { return focused_; }
  void SetFocused(int index);
  void SetSelected(int index, bool selected);
  bool HasSelection() const;
  // Selects only `index` and makes it the focused item.
  void SelectOnly(int index);
  void SelectAll();
  void InvertSelection();

  // A click on the header of column k (from 0): the same column again
  // turns the direction, another keeps it. Texts compare without regard to
  // ASCII case, sizes and times too.
  void SortByColumn(int column);
  int sort_key() const { return sort_key_; }
  // 0 none, 1 ascending, 2 descending, per column.
  const std::array<int, kColumns>& header_marks() const { return marks_; }

  // Deletes the selected data folders from the last to the first; each
  // failure is handed to `failed` as its message and leaves its item
  // marked. Then one item is selected and focused. Call with a selection
  // and after the user agreed.
  void DeleteSelected(const std::function<void(const std::string& message)>& failed);

  enum class Confirm { NoSelection, Incomplete, WriteFailed, Done };
  // Writes the selected items' folders to the list file (one a line, none
  // for an empty list file path) and stores the folder as the data root.
  // `message` gets the text to show when not done.
  Confirm ConfirmSelection(std::string& message);

  // The dialog's texts.
  static const char* Caption();
  static const char* NoSelectionText();
  static const char* DeleteQuestion();

 private:
  void Fill();

  std::string folder_;
  std::string list_file_;
  std::vector<DataItem> items_;
  int focused_ = -1;
  int sort_key_ = 100;
  std::array<int, kColumns> marks_{};
};

}  // namespace extrdmgr
