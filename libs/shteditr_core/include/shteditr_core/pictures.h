// Inserted pictures of a sheet document: the file's short name for the
// item's record, the natural size shrunk to the printable area, the
// insertion, the picture-size command's frame, the selection in the
// cabinet (the outside library Y0CDG32C, loaded by name from the program
// folder) and the drawing viewer SHELLHST for a drawing picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shteditr_core/ports.h"
#include "y4cdocio/records.h"

struct GfxContext;

namespace shted {

// The short (8.3) form of a file name, at most 12 bytes so that it fits
// the record's 13-byte field with its zero: a name that has that form
// already stays; another becomes its first letters (up to six bytes,
// never half a double-byte character, without blanks and dots), "~1" and
// the first three bytes of its extension. ASCII letters in upper case.
std::string ShortFileName(const std::string& name);

// A drawing file: the record's name holds ".0".
bool IsDrawingPicture(const CdaInsFigureRec& rec);

// The frame of a picture of natural size w x h (0.1 mm) at the paper
// origin, shrunk with its proportions when it is larger than the printable
// area (area_w x area_h); natural size and frame set in `rec`.
void FitPictureFrame(int32_t w, int32_t h, int32_t area_w, int32_t area_h, CdaInsFigureRec& rec);

// Inserts the picture file `path` (a suite path) into the current page in
// one undo block: an item of 10 mm x 10 mm first, then sized from the
// picture. 0 with the new item's entry; a refused item shows
// "図形データの登録に失敗しました" (answer 1), an unreadable picture
// "図形データの読み込みに失敗しました" and leaves the small item (answer 2).
// The process's current folder is never changed.
int32_t InsertPicture(CdaDoc* doc, GfxContext* gfx, UiPort& ui, const std::string& path, uint16_t& entry);

// The picture-size command on one picture: the new height and width from
// the size dialog; a picture wholly off the paper's left (top) edge moves
// back to 0. Written in one undo block; the library's result.
int32_t ResizePicture(CdaDoc* doc, uint16_t entry, int32_t height, int32_t width);

// A double click on a picture: a drawing file goes to SHELLHST (the
// program folder "TESSARA" of QorSYS, default "C:\TEMP\") with its full
// path, not waited for; the record is written back unchanged. 0 when the
// program was started or the picture is no drawing; 1 when it could not
// be started. The process's current folder stays as it was.
int32_t OpenDrawing(CdaDoc* doc, uint16_t entry, ProcessRunner& runner);

// The cabinet's file selection. The library is looked for once; without
// it the user is warned ("現在の環境にはｷｬﾋﾞﾈｯﾄが在りません") and nothing
// is chosen. The first dialog starts on the first installation drive, the
// later ones in the folder of the previous choice.
class CabinetSelector {
 public:
  ~CabinetSelector();
  bool CabinetSelect(UiPort& ui, void* owner, std::string& path);
  // The setting lines of the next dialog (for tests and the record).
  std::vector<std::string> SettingLines();
  const std::string& LastFolder() const { return last_folder_; }

 private:
  bool load();
  void* handle_ = nullptr;
  bool tried_ = false;
  int32_t (*open_)(int32_t*, void*, const char*) = nullptr;
  int32_t (*stat_)(int32_t*, const char*) = nullptr;
  int32_t (*get_)(int32_t*, char*) = nullptr;
  int32_t (*close_)(int32_t*) = nullptr;
  bool drives_built_ = false;
  std::string drives_;
  std::string last_folder_;
};

}  // namespace shted
