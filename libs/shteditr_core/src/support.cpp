/*
 * Supplies the editor with shared rules for default cell records, paper sizes, text frames, chart
 * snapping, messages and registry folders. Both frame functions measure with TaggedTextExtent,
 * which splits the text into tag runs, and then lay out length and thickness by the text
 * direction. ExtractTaggedSelection walks similar runs but also keeps their raw bytes, tags
 * included. Registry values pass through reg_value, and folders get their closing separator from
 * WithSeparator. No state is kept between calls.
 */
#include "shteditr_core/support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cdssrv/y4cdssrv.h"
#include "y4shtgfx/tagtext.h"
#include "y4shtgfx/units.h"

namespace shted {

namespace {

// The lead byte ranges of code page 932. The bytes 0xA1 to 0xDF between them are single-byte
// katakana.
bool lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Characters of a code page 932 text, a double-byte character once.
int32_t char_count(const std::string& s) {
  // A lead byte at the very end has no partner and counts as one character.
  int32_t n = 0;
  for (size_t i = 0; i < s.size(); ++i, ++n)
    if (lead_byte(uint8_t(s[i])) && i + 1 < s.size()) ++i;
  return n;
}

// memcpy allows odd offsets such as record + 61, where a direct 16-bit store could be misaligned.
void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }
void put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

CdaCellAttr DefaultCellAttr() {
  CdaCellAttr a{};
  a.kind = 1;
  // The attributes are zeroed and one byte is held back, so the face name stays terminated.
  std::strncpy(a.face, "ＭＳ 明朝", sizeof a.face - 1);
  a.direction = 1;
  a.v_align = 2;
  a.size = 100;
  a.margin_top = a.margin_bottom = a.margin_left = a.margin_right = 10;
  return a;
}

// Fills the record from DefaultCellAttr, then sets the bytes from 60 on, so these win wherever the
// two overlap. Byte 67 is the caller's: it is read before the copy and put back after it.
void SetDefaultCellAttr(CdaDoc*, uint8_t (&record)[kDefaultRecordSize]) {
  CdaCellAttr a = DefaultCellAttr();
  uint8_t keep67 = record[67];
  std::memcpy(record, &a, sizeof a);
  record[60] = 1;
  put16(record + 61, 10);
  put32(record + 63, 0);
  record[67] = keep67;
  record[68] = 0;
  record[69] = 0;
  put16(record + 70, 50);
  record[72] = 0;
}

// Kinds from 20 are B sizes, 10 to 19 A sizes, and 1 to 3 inch formats written height first: 24
// gives "B4" and 13 gives "A3", each with its orientation mark. Any nonzero `landscape` counts
// here, while PaperSizeDims swaps only for 1.
void PaperSizeName(int32_t kind, int32_t landscape, std::string& name) {
  if (kind >= 20) {
    name = "B" + std::to_string(kind - 20);
  } else if (kind >= 10) {
    name = "A" + std::to_string(kind - 10);
  } else if (kind >= 1 && kind <= 3) {
    static const char* const kPortrait[] = {"11x10", "11x15", "12x15"};
    static const char* const kLandscape[] = {"10x11", "15x11", "15x12"};
    name = landscape ? kLandscape[kind - 1] : kPortrait[kind - 1];
  } else {
    name = "?";
  }
  // Kind 10 and the inch formats get no mark; for the latter, the order of the numbers already
  // shows the orientation.
  if (kind > 10) name += landscape ? "横" : "縦";
}

void PaperSizeDims(int32_t kind, int32_t landscape, uint16_t& width, uint16_t& height) {
  struct Size {
    int32_t kind;
    uint16_t w, h;
  };
  // Portrait sizes in tenths of a millimetre: kind 13, A3, is 2970 by 4200.
  static const Size kSizes[] = {{1, 2540, 2794},  {2, 3810, 2794},  {3, 3810, 3048},  {13, 2970, 4200},
                                {14, 2100, 2970}, {15, 1480, 2100}, {16, 1050, 1480}, {24, 2570, 3640},
                                {25, 1820, 2570}, {26, 1280, 1820}};
  // An unlisted kind keeps this 1000 by 1000 square.
  width = height = 1000;
  for (const Size& s : kSizes)
    if (s.kind == kind) {
      width = s.w;
      height = s.h;
    }
  if (landscape == 1) std::swap(width, height);
}

// Adds up the widths of the tag runs along the line; `em` is the height of one character. Only the
// first 255 bytes of the text are measured.
TextExtent TaggedTextExtent(const std::string& text, const CdaCellAttr& attr) {
  TextExtent e;
  ptTomm(uint16_t(attr.size + 1), &e.em);
  uint16_t spacing = 0;
  // Alignment 3 ignores the character spacing.
  if (attr.h_align != 3 && attr.spacing != 0) ptTomm(attr.spacing, &spacing);
  std::string rest = text.substr(0, std::min<size_t>(text.size(), 255)), run, raw;
  bool first = true;
  uint16_t width = 0;
  while (!rest.empty()) {
    int32_t kind = shtgfx::tag_run_split(rest, run, raw);
    int32_t b = int32_t(run.size()), n = char_count(run);
    // Bytes less characters gives the double-byte ones, each a full em wide; the others take half.
    // One of each is 3 bytes and 2 characters, so with an em of 40 the width is 40 + 20 = 60. The
    // divisor then halves it to 30 for kinds 1 to 4 or doubles it to 120 for kind 5.
    int32_t d = b - n, s = n - d;
    double divisor = 1.0;
    bool gaps_count = true;
    if (kind == 1 || kind == 2) {
      divisor = 2.0;
      gaps_count = false;
    } else if (kind == 3 || kind == 4) {
      divisor = 2.0;
    } else if (kind == 5) {
      divisor = 0.5;
    }
    double w = (double(d) * e.em + double(s) * e.em / 2.0) / divisor;
    // Gaps lie between characters, so the first run has one fewer than its characters, while a
    // later run also counts the gap before it.
    int32_t gaps = n - (first ? 1 : 0);
    if (gaps < 0) gaps = 0;
    width = uint16_t(width + uint16_t(std::nearbyint(w)) + (gaps_count ? gaps * spacing : 0));
    first = false;
  }
  e.width = width;
  return e;
}

// Places the frame around the point (x, y), which becomes a corner chosen by the direction: bottom
// left for 1, bottom right for 2 and 4, top left for 0 and 3. For direction 1 at (100, 500) with
// width 300, em 40 and margins of 10, the frame runs from (100, 440) to (420, 500). Other
// directions leave it as it was.
void FitNewTextFrame(int32_t x, int32_t y, const std::string& text, CdaTextRec& rec) {
  CdaCellAttr a = cda_text_attr(rec);
  TextExtent e = TaggedTextExtent(text, a);
  int32_t t = a.margin_top, u = a.margin_bottom, l = a.margin_left, r = a.margin_right;
  int32_t w = e.width, em = e.em;
  switch (a.direction) {
    case 1: rec.left = x; rec.top = y - em - t - u; rec.right = x + w + l + r; rec.bottom = y; break;
    case 2: rec.left = x - w - l - r; rec.top = y - em - t - u; rec.right = x; rec.bottom = y; break;
    case 4: rec.left = x - em - l - r; rec.top = y - w - t - u; rec.right = x; rec.bottom = y; break;
    case 0:
    case 3: rec.left = x; rec.top = y; rec.right = x + em + l + r; rec.bottom = y + w + t + u; break;
    default: break;
  }
}

// Refits an existing frame after a text change, holding the corner that FitNewTextFrame would have
// used for the direction. The thickness across the line is set anew each time.
void FitTextFrame(const std::string& text, CdaTextRec& rec) {
  CdaCellAttr a = cda_text_attr(rec);
  TextExtent e = TaggedTextExtent(text, a);
  int32_t t = a.margin_top, u = a.margin_bottom, l = a.margin_left, r = a.margin_right;
  int32_t w = e.width, em = e.em;
  // With these alignments the frame grows but never shrinks along the line. For left 100, width
  // 300 and margins of 10 the needed right edge is 420; a present edge of 500 stays here, but
  // becomes 420 with other alignments.
  bool widen_only = a.h_align == 1 || a.h_align == 3;
  switch (a.direction) {
    case 1: {
      rec.top = rec.bottom - em - t - u;
      int32_t right = rec.left + w + l + r;
      if (!widen_only || rec.right < right) rec.right = right;
      break;
    }
    case 2: {
      int32_t left = rec.right - w - l - r;
      // The right edge is fixed here, so a smaller left value is the wider frame and the
      // comparison turns round.
      if (!widen_only || rec.left > left) rec.left = left;
      rec.top = rec.bottom - em - t - u;
      break;
    }
    case 4: {
      rec.left = rec.right - em - l - r;
      int32_t top = rec.bottom - w - t - u;
      if (!widen_only || rec.top > top) rec.top = top;
      break;
    }
    case 0:
    case 3: {
      int32_t bottom = rec.top + w + t + u;
      if (!widen_only || rec.bottom < bottom) rec.bottom = bottom;
      rec.right = rec.left + em + l + r;
      break;
    }
    default: break;
  }
}

int32_t TagRunSplitRaw(std::string& text, std::string& run, std::string& raw) {
  // When the text starts with a five-byte tag that is a run by itself, all the remaining text
  // becomes `raw` and `text` is emptied, which ends the caller's loop. "<bs/>" in either letter
  // case is excepted and split in the usual way.
  if (shtgfx::tag_first_pos(text) == 1 && shtgfx::tag_run_end(text) == 5 && text.size() >= 5) {
    std::string head = text.substr(0, 5);
    for (char& c : head)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (head != "<bs/>") {
      std::string copy = text;
      int32_t kind = shtgfx::tag_run_split(copy, run, raw);
      raw = text;
      text.clear();
      return kind;
    }
  }
  return shtgfx::tag_run_split(text, run, raw);
}

// Takes a zero-based byte range of the raw text, tags included, and pulls its visible characters
// out of their runs. They are put back untagged as one piece, and `start` and `length` then
// describe that piece. A length of 0 or less only clears `visible`.
void ExtractTaggedSelection(int32_t& start, int32_t& length, std::string& raw, std::string& visible) {
  visible.clear();
  if (length <= 0) return;
  std::string rest = raw, run, r, kept, picked;
  int32_t f = start + 1, len = length, insert_at = -1;
  while (!rest.empty()) {
    int32_t kind = TagRunSplitRaw(rest, run, r);
    int32_t L = int32_t(r.size()), W = int32_t(run.size());
    // The opening tag's length in `r` for the kinds that have one; it converts raw positions to
    // visible ones.
    int32_t c = (kind == 1 || kind == 2 || kind == 3 || kind == 5) ? 5 : 0;
    // `f` is the one-based start within the present run. Beyond the run it is reduced by the run's
    // length for the next; 0 means the selection is used up and the remaining runs are copied as
    // they are.
    if (f < 1 || f > L) {
      kept += r;
      f = f > L ? f - L : 0;
      continue;
    }
    int32_t k;
    int32_t f_here = f;
    // Splits a selection that crosses the run's end: with L 6, f 5 and len 4, two bytes belong
    // here and two start at byte 1 of the next run.
    if (f + len - 1 > L) {
      k = L - f + 1;
      f = 1;
      len -= k;
    } else {
      k = len;
      f = 0;
      len = 0;
    }
    int32_t v, m;
    // A start inside the visible text is moved back by the tag. One in the closing tag selects
    // nothing, and `v` is held at W + 1 so that substr stays in range.
    if (f_here > c) {
      v = f_here - c;
      if (v > W) {
        v = W + 1;
        m = 0;
      } else {
        m = (v + k - 1 > W) ? W - v + 1 : k;
      }
    } else {
      v = 1;
      // The start lies in the opening tag, so only what reaches past it counts: start 3 and 5
      // bytes with a 5-byte tag leave 3 + 5 - 5 - 1 = 2 visible characters.
      m = std::clamp(f_here + k - c - 1, 0, W);
    }
    picked += run.substr(size_t(v - 1), size_t(m));
    // Fixed by the first run touched. If some of that run stays, the place lies inside its tags;
    // if all of it was picked, the run and its tags are dropped and the place is where they stood.
    if (insert_at < 0) insert_at = int32_t(kept.size()) + v - 1 + (m < W ? c : 0);
    if (m < W) kept += r.substr(0, size_t(c + v - 1)) + r.substr(std::min(r.size(), size_t(c + v - 1 + m)));
  }
  if (insert_at < 0) insert_at = int32_t(kept.size());
  insert_at = std::min<int32_t>(insert_at, int32_t(kept.size()));
  raw = kept.substr(0, size_t(insert_at)) + picked + kept.substr(size_t(insert_at));
  start = insert_at;
  length = int32_t(picked.size());
  visible = picked;
}

void ShowErrorMessage(UiPort& ui, const std::string& text) {
  ui.beep();
  ui.message_box(text, BoxKind::kError, Buttons::kOk);
}

// Any answer other than yes, such as a closed box, counts as no.
bool AskYesNo(UiPort& ui, bool beep, const std::string& text) {
  if (beep) ui.beep();
  return ui.message_box(text, BoxKind::kWarning, Buttons::kYesNo) == Answer::kYes;
}

Answer AskYesNoCancel(UiPort& ui, const std::string& text) {
  ui.beep();
  return ui.message_box(text, BoxKind::kWarning, Buttons::kYesNoCancel);
}

std::string ErrorCodeMessage(int32_t code) {
  switch (code) {
    case 0: return "";
    case 100: return "指定されたデータが見つかりません";
    case 101: return "データに異常が発生しています(OpenError)";
    case 102: return "データを正常に読み込めません";
    case 103: return "指定されたデータは未対応のバージョンの為、使用できません";
    case 104: return "フォントの種類が５種類を超えました";
    case 105: return "フォームに割り当てられたプログラムが見つかりません";
    case 106: return "その配置はできません";
    case 107: return "配置情報に異常が発生しました";
    case 301: return "ファイルコピーに失敗しました";
    case 302: return "ワークドライブの残量が不足しています";
    default: return "エラーが発生しました";
  }
}

void ShowErrorCode(UiPort& ui, int32_t code) {
  if (code != 0) ShowErrorMessage(ui, ErrorCodeMessage(code));
}

namespace {

// Snaps v to the nearest boundary of the sizes; the line number in `line`.
void snap_axis(int32_t& v, const uint16_t* sizes, int32_t count, int32_t& line) {
  int32_t e = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t w = sizes[i];
    if (v < e + w) {
      if (e + w / 2 < v) {
        v = e + w;
        line = i + 1;
      } else {
        v = e;
        line = i;
      }
      return;
    }
    e += w;
  }
  // Past the last boundary the value is pulled back to the chart's far edge.
  v = e;
  line = count;
}

}  // namespace

// Snaps relative to the chart's origin and then adds it back. Lines count from 0 at the left and
// top edges. In the parameters y stands before x, and heights stand far from widths, so check the
// order at each call.
void SnapToChartLines(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t& column_line,
                      int32_t& row_line, int32_t& y, int32_t& x, int32_t columns, const uint16_t* widths,
                      int32_t rows) {
  x -= origin_x;
  y -= origin_y;
  column_line = row_line = 0;
  snap_axis(x, widths, columns, column_line);
  snap_axis(y, heights, rows, row_line);
  x += origin_x;
  y += origin_y;
}

void SnapToChartLines(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t& y, int32_t& x,
                      int32_t columns, const uint16_t* widths, int32_t rows) {
  int32_t c = 0, r = 0;
  SnapToChartLines(origin_x, origin_y, heights, c, r, y, x, columns, widths, rows);
}

namespace {

// A value of an open key (`def` when it is missing; at most 128 bytes, cut
// by the registry on a character boundary).
std::string reg_value(uint32_t key, const char* name, const char* def) {
  char buf[260] = {};
  CdsRegQValue(key, name, def, buf);
  return std::string(buf, strnlen(buf, 128));
}

// Whether the text ends in a separator of its own (not the second byte
// of a double-byte character).
bool ends_in_separator(const std::string& s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/') &&
         qor::byte_kind(s, s.size() - 1) == qor::ByteKind::Single;
}

}  // namespace

// Opens and closes the key for each value; `def` is returned when the value is missing.
std::string QorRegValue(const char* subkey, const char* name, const char* def) {
  uint32_t key = 0;
  CdsRegOpenQor(subkey, &key);
  std::string value = reg_value(key, name, def);
  CdsRegClose(key);
  return value;
}

// A folder that ends in either kind of separator is returned unchanged; an empty one becomes a
// single backslash.
std::string WithSeparator(std::string folder) {
  if (!ends_in_separator(folder)) folder += '\\';
  return folder;
}

// Reads the form folders under one open key. `root` loses its closing separators, so "D:\FORM\"
// gives "D:\FORM\CFT" without a doubled one.
void GetFormFolders(std::string& root, std::string& cft, std::string& cfd, std::string& common_user_forms,
                    std::string& user_forms) {
  uint32_t key = 0;
  CdsRegOpenQor("QorSYS", &key);
  user_forms = WithSeparator(reg_value(key, "SYSCAB_USERINF", "C:\\TEMP\\")) + "KYOUYU\\USERFORM";
  common_user_forms = WithSeparator(reg_value(key, "COMMON_SYSCAB_USERINF", "C:\\TEMP\\")) + "KYOUYU\\USERFORM";
  root = reg_value(key, "QorFORM", "C:\\TEMP\\");
  CdsRegClose(key);
  while (ends_in_separator(root)) root.pop_back();
  cft = root + "\\CFT";
  cfd = root + "\\CFD";
  // Only the two user form folders are created when missing. A failure is passed over, so callers
  // can't rely on the folders being there.
  for (const std::string* f : {&user_forms, &common_user_forms}) {
    qor::HostPath hp = qor::host_path(*f);
    std::error_code ec;
    if (hp.ok()) qor::fs::create_directories(hp.path, ec);
  }
}

// The result ends in a separator, and callers append file names to it directly.
void GetWorkFolder(std::string& folder) { folder = WithSeparator(QorRegValue("QorSYS", "QorTEMP", "C:\\TEMP\\")); }

}  // namespace shted
