// The file-kind list behind the type filters of the file dialogs: kinds in
// the order they were added, each written once as its "|description|pattern"
// entry of one table (1 drawings, 2 DXF, 3 DWG, 4 TUF, 5 bitmap, 6 TIFF,
// 7 JPEG, 8 enhanced metafile, 9 metafile, 10 LHA archive, 11 sfc, 12 p21).
// A program keeps one list and shapes the text for its dialog.
#pragma once

#include <cstdint>
#include <string>

namespace dlgmask {

class KindList {
 public:
  // Kinds 0 to last_kind are taken; kinds 1 to last_kind - 1 have an entry
  // (up to 12), 0 and last_kind none.
  explicit constexpr KindList(int last_kind) : last_(last_kind) {}

  void clear() { count_ = 0; }
  // Ignored for a kind outside 0 to last_kind, and once 32 are listed.
  void add(int32_t kind);
  // The entries of the listed kinds in list order, a kind written once;
  // empty when none has an entry.
  std::string filter() const;

 private:
  static constexpr int kMaxKinds = 32;
  int last_;
  int count_ = 0;
  int kinds_[kMaxKinds] = {};
};

}  // namespace dlgmask
