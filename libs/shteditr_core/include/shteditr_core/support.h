// Small routines the document window, the dialogs and the print and
// clipboard code share: default attributes, paper kinds, fitting a text
// item's frame to its tagged text, the tagged-selection conversion of cut
// and copy, error and question boxes, snapping to chart lines and the
// work folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shteditr_core/ports.h"
#include "y4cdocio/records.h"

namespace shted {

// The default cell attribute record of new items: the 60-byte cell text
// attribute followed by the window's defaults for new items.
inline constexpr size_t kDefaultRecordSize = 73;
void SetDefaultCellAttr(CdaDoc* doc, uint8_t (&record)[kDefaultRecordSize]);
// The cell text attribute of new cells and texts.
CdaCellAttr DefaultCellAttr();

// Paper kinds: "A4横", "B5縦", "11x15", "?" (code page 932).
void PaperSizeName(int32_t kind, int32_t landscape, std::string& name);
// Width and height in 0.1 mm; exchanged when landscape is exactly 1.
void PaperSizeDims(int32_t kind, int32_t landscape, uint16_t& width, uint16_t& height);

// Width (0.1 mm) of a tagged text in the attribute's font, and the em.
struct TextExtent {
  uint16_t width = 0;
  uint16_t em = 0;
};
TextExtent TaggedTextExtent(const std::string& text, const CdaCellAttr& attr);
// Frame of a new text item anchored at (x, y); directions above 4 leave
// the record as it was.
void FitNewTextFrame(int32_t x, int32_t y, const std::string& text, CdaTextRec& rec);
// Refits an existing text item's frame to its text.
void FitTextFrame(const std::string& text, CdaTextRec& rec);

// Takes the next run off `text` as TagRunSplit does, except that a run
// whose closing tag is missing is given with the rest of the text as it
// stands (no closing tag added). Answers the run's kind.
int32_t TagRunSplitRaw(std::string& text, std::string& run, std::string& raw);
// The selection conversion of cut and copy in a tagged text: `start`
// (0-based) and `length` count raw bytes; on return `raw` holds the kept
// text with the visible selection at the new start, and `visible` the
// visible selected characters.
void ExtractTaggedSelection(int32_t& start, int32_t& length, std::string& raw, std::string& visible);

// Message boxes.
void ShowErrorMessage(UiPort& ui, const std::string& text);
bool AskYesNo(UiPort& ui, bool beep, const std::string& text);
Answer AskYesNoCancel(UiPort& ui, const std::string& text);
// The message of a sheet-document library result code ("" for 0).
std::string ErrorCodeMessage(int32_t code);
void ShowErrorCode(UiPort& ui, int32_t code);

// Snaps (x, y) to the nearest column and row lines of a chart at the
// origin and gives their numbers (0 = left or top border).
void SnapToChartLines(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t& column_line,
                      int32_t& row_line, int32_t& y, int32_t& x, int32_t columns, const uint16_t* widths,
                      int32_t rows);
void SnapToChartLines(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t& y, int32_t& x,
                      int32_t columns, const uint16_t* widths, int32_t rows);

// The installed fonts a text may name (code page 932, at most 32 bytes),
// sorted, each once without regard to ASCII case: scalable TrueType and
// OpenType families, only those for Japanese when `sjis_only`, and the
// standard faces the documents name when a face draws them.
void EnumFontNames(bool sjis_only, std::vector<std::string>& list);

// Starts a program (a suite path; "NAME.EXE" may be installed as "NAME")
// with its arguments, without waiting: non-zero when it could not be
// started.
int32_t StartProgram(ProcessRunner& runner, const std::string& program, const std::vector<std::string>& args);

// The form folders of the suite's key: the form root (value "QorFORM",
// without a trailing separator), its "\CFT" and "\CFD" folders, and the
// common and the user's own user-form folders ("KYOUYU\USERFORM" under
// the values "COMMON_SYSCAB_USERINF" and "SYSCAB_USERINF"), the last two
// made with their parents.
void GetFormFolders(std::string& root, std::string& cft, std::string& cfd, std::string& common_user_forms,
                    std::string& user_forms);

// The work folder (value "QorTEMP" of the suite's key), always ending in
// a separator.
void GetWorkFolder(std::string& folder);
// A value of a subkey of the suite's registry key (`def` when missing; at
// most 128 bytes), and a folder with one trailing separator.
std::string QorRegValue(const char* subkey, const char* name, const char* def);
std::string WithSeparator(std::string folder);

}  // namespace shted
