// The result binder ("成果ﾊﾞｲﾝﾀﾞ"): a folder of finished sheet documents
// and drawing files described by an index file (an INI file: [BINDER]
// INDEX_NAME and INDEX_PATH, [FILES] file name = display name), and the
// model of the binder dialog that lists it to open a document, to load a
// document's pages or to choose a drawing as a picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shteditr_core/ports.h"

namespace shted {

struct TFileInf_rec {
  std::string EntryName;  // display name
  std::string EntryInfo;  // paper text of a document, size of a drawing
  std::string EntryDate;  // the file's date, "yyyy/mm/dd"
  std::string EntryPath;  // folder + "\" + the key
};

// What the dialog holds: 200 documents and 199 drawings.
inline constexpr size_t kBinderDocSlots = 200;
inline constexpr size_t kBinderPicSlots = 199;

enum BinderMode : uint8_t { kBinderOpen = 0, kBinderLoad = 1, kBinderPicture = 2 };

// "A4縦", "B5横": the document's paper from its information; "" when the
// document cannot be read.
std::string PaperText(const std::string& path);
// The size of a drawing file as the list shows it: whole kilobytes plus
// one, "0" for an empty or unreadable file.
std::string BinderSizeText(const std::string& path);
// The file's modification date, "yyyy/mm/dd"; "" when it is missing.
std::string FileDateText(const std::string& path);

class TOpenBinderDlg {
 public:
  // The index file to list (a suite path); loads it. Entries beyond the
  // slots are refused with a message.
  void SetBinder(UiPort& ui, const std::string& path);
  // True when a binder was given and its index exists.
  static bool BinderExists(const std::string& path);
  void SetMode(BinderMode mode) { DialogMode = mode; }

  // The dialog as shown: caption, the second column's title, the rows
  // (name, info, date) and the count label; the first row selected.
  struct Row {
    std::string name, info, date;
  };
  void FormShow();
  std::string Caption;
  std::string GroupCaption;
  std::string InfoColumnTitle;
  std::vector<Row> Rows;
  std::string CountLabel;
  int32_t Selected = -1;  // row, -1 none

  // A double click or OK: true (the dialog closes with OK) when a row is
  // selected.
  bool BinderListDblClick() const { return Selected >= 0 && Selected < static_cast<int32_t>(Rows.size()); }
  // Closing with OK: in load mode asks whether to load the row's document
  // after the last page; false turns the result into Cancel.
  bool FormClose(UiPort& ui, bool ok) const;
  std::string ChosenPath() const;
  std::string ChosenName() const;

  const std::vector<TFileInf_rec>& Documents() const { return docs_; }
  const std::vector<TFileInf_rec>& Drawings() const { return pics_; }
  BinderMode DialogMode = kBinderOpen;
  std::string BinderFile;

 private:
  void LoadIndex(UiPort& ui);
  const std::vector<TFileInf_rec>& listed() const { return DialogMode == kBinderPicture ? pics_ : docs_; }
  std::vector<TFileInf_rec> docs_, pics_;
};

}  // namespace shted
