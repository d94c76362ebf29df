// The SIMA file selection screen "SIMA共通ﾌｫｰﾏｯﾄ読み込み": the "*.SIM" files
// of a folder (at most 100), the chosen file's job title, the kinds to read
// and the two rules, the folder choice, the lock release and the print
// hand-over.
#include <string>
#include <vector>

#include "qcore/text.h"
#include "sima/reader.h"
#include "screen_parts.h"
#include "simaxchg.h"
#include "taskwin/taskwin.h"
#include "y4cfrmsv/y4cfrmsv.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"
#include "y4tqdap/y4tqdap.h"

namespace simaxchg {

namespace {

// Runs a modal screen that lets the user pick one .SIM file with the kinds and the two rules, and
// hands the choice back through reference parameters. READ_FILE_SEL owns one FileScreen, which the
// helpers share: F_SRCH fills the file list, F_DISP paints a window of it and choose turns a list
// index into a path and title. Its loop reads one input field, then acts on the code that came
// back, which may be a key or a hit box. GAMEN_ON has to open the window before anything is drawn.
constexpr int32_t kMaxFiles = 100;
constexpr int32_t kListRows = 5;
constexpr int32_t kFrameKind = 203;

struct Listed {
  std::string name;  // without ".SIM"
  std::string line;  // size and date
};

struct FileScreen {
  CCB w{};
  char drive = 'B';
  std::string folder;
  std::vector<Listed> files;
  // 1-based number of the file in the first list row; it stays 1 when the list is empty.
  int32_t top = 1;
  std::string chosen;  // listed name, empty when none
  int16_t fixed = 0, list_boxes = 0, marker = 0;
};

// The cut may fall one byte short of the width so that a two-byte character stays whole, and the
// second resize then fills the gap, so the result has exactly width bytes.
std::string pad(std::string s, size_t width) {
  s.resize(qor::safe_cut(s, width));
  s.resize(width, ' ');
  return s;
}

std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Without a folder the result is just "B:", with folder WORK it is "B:\WORK"; the caller adds the
// next backslash.
std::string drive_path(const FileScreen& s) {
  return std::string(1, s.drive) + ":" + (s.folder.empty() ? "" : "\\" + s.folder);
}

std::string full_path(const FileScreen& s, const std::string& name) {
  return drive_path(s) + "\\" + name + ".SIM";
}

// One list line: the size in units of 1024 and the date.
std::string F_INFO(const FileScreen& s, const std::string& name) {
  qor::PStr path{};
  qor::pstr_set(path.raw(), full_path(s, name));
  int32_t size = FILESIZE(path.raw());
  // Rounds up to whole units: 1024 bytes give 1 and 1025 give 2, while an empty file also shows 1
  // because -1 / 1024 is 0.
  std::string units = std::to_string((size - 1) / 1024 + 1);
  while (units.size() < 6) units = " " + units;
  int16_t y = 0, m = 0, d = 0;
  FILEDATE(path.raw(), &y, &m, &d);
  return units + "  Unit   " + two(y % 100) + "/" + two(m) + "/" + two(d);
}

void F_SRCH(FileScreen& s) {
  s.files.clear();
  if (!DEVREADY(s.drive)) return;
  qor::PStr pattern{};
  qor::pstr_set(pattern.raw(), s.folder.empty() ? "*.SIM" : "\\" + s.folder + "\\*.SIM");
  int32_t result = 0;
  // first is 1 only for the opening call and 0 to go on with the same search; files after the
  // hundredth are not listed.
  for (int16_t first = 1; static_cast<int32_t>(s.files.size()) < kMaxFiles; first = 0) {
    FILESRCH(s.drive, pattern.raw(), first, &result);
    if (result != 0) break;
    // FILESRCH puts the found name into the buffer that held the pattern, so the pattern is gone
    // after the first hit.
    std::string found(qor::pstr_view(pattern.raw()));
    std::string name = found.size() > 4 ? found.substr(0, found.size() - 4) : std::string();
    s.files.push_back({name, F_INFO(s, name)});
  }
  FILESRCH_END();
}

void DISP_NAME(FileScreen& s, const std::string& title) {
  text_at(&s.w, 9, 9, pad(s.chosen, 8));
  // the title cut without splitting a character (lead bytes 80-9F, E0-FF)
  std::string t = title.substr(0, qor::safe_cut(title, 20, qor::LeadSet::Wide));
  text_at(&s.w, 10, 9, pad(t, 20));
}

// With from_first the folder is read again and the selection dropped; otherwise just the rows from
// top on are repainted.
void F_DISP(FileScreen& s, bool from_first) {
  if (from_first) {
    s.chosen.clear();
    DISP_NAME(s, "");
    F_SRCH(s);
    s.top = 1;
    OINT(&s.w, 2, 32, 3, static_cast<int32_t>(s.files.size()));
  }
  OINT(&s.w, 2, 27, 3, s.files.empty() ? 0 : s.top);
  // Old boxes go first, or a click on a row that is now blank would still answer with a file
  // number.
  HIT_BOX_CLEAR(&s.w, s.list_boxes);
  for (int32_t row = 0; row < kListRows; ++row) {
    int32_t i = s.top + row;  // 1-based
    if (i <= static_cast<int32_t>(s.files.size())) {
      const Listed& f = s.files[i - 1];
      text_at(&s.w, 3 + row, 0, pad(pad(f.name, 9) + f.line, 36));
      // The code is the negated file number: with top 6 the third row answers -8.
      hit_box(&s.w, s.list_boxes, 3 + row, 0, 35, -i);
    } else {
      text_at(&s.w, 3 + row, 0, std::string(36, ' '));
    }
  }
}

// A typed index outside the list is refused; a scroll target is clamped.
void DISP_ARROW(FileScreen& s, int32_t index, bool typed) {
  int32_t n = static_cast<int32_t>(s.files.size());
  if (typed && (index < 1 || index > n)) {
    OINT(&s.w, 2, 27, 3, s.files.empty() ? 0 : s.top);
    return;
  }
  // The upper limit comes first so that an empty list, n = 0, still ends at 1. With 12 files, top
  // 10 and a step of 4 the target 14 becomes 12.
  if (index > n) index = n;
  if (index < 1) index = 1;
  if (index != s.top) {
    s.top = index;
    F_DISP(s, false);
  }
}

// index must lie in 1..files.size(); the callers check it. Name and path are set together, so file
// belongs to the chosen name.
void choose(FileScreen& s, int32_t index, std::string& file, int32_t& version) {
  s.chosen = s.files[index - 1].name;
  file = full_path(s, s.chosen);
  std::string title;
  sima::GET_SIMA_INF(file, version, title);
  DISP_NAME(s, title);
}

// The typed name in the list (blanks dropped, letters in upper case).
int32_t FILE_CHK(FileScreen& s, const std::string& typed) {
  std::string name = typed;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  name = qor::upper_sjis(name);
  for (size_t i = 0; i < s.files.size(); ++i)
    if (s.files[i].name == name) return static_cast<int32_t>(i) + 1;
  // A failed search drops the earlier choice too. The caller's path stays as it was, and the empty
  // name makes the final result false unless another file is chosen.
  s.chosen.clear();
  DISP_NAME(s, "");
  BUZZER(&s.w);
  return 0;
}

void DISP_BINDER(FileScreen& s) {
  qor::PStr path{}, shown{};
  qor::pstr_set(path.raw(), std::string(1, s.drive) + ":\\" + s.folder);
  CFRM_LASTPATH(path.raw(), 35, shown.raw());
  text_at(&s.w, 1, 1, pad(std::string(qor::pstr_view(shown.raw())), 35));
}

void SIMA_PRINT_OUT(const std::string& file) {
  qor::PStr title{}, name{};
  qor::pstr_set(title.raw(), "SIMA共通ﾌｫｰﾏｯﾄ出力");
  qor::pstr_set(name.raw(), file);
  int32_t result = 0;
  TQDAP_TEXTPAPER_FILEPEGIST(title.raw(), name.raw(), -1, 3.5, 0, 0, 0, 0, 0, &result);
}

void GAMEN_ON(FileScreen& s) {
  static const char* const colours[] = {
      "11111111111111111111111111111111115555", "13333333333333333333333333333333333355",
      "44444444444444444444444444133311333144", "55555555555555555555555555555555555544",
      "55555555555555555555555555555555555544", "55555555555555555555555555555555555544",
      "55555555555555555555555555555555555544", "55555555555555555555555555555555555544",
      "44444444444444444444444444444444444444", "11111111133333333111111111111111111111",
      "11111111133333333333333333333333333331", "11111111114455551144555511445555111111",
      "11111111114455555555551111445555555511", "11111111131111555555551111555555551111",
      "11111111131111555555551111555555551111", "44444444444444444444444444444444444444",
      "11111111111111111111111111111155555555"};
  std::string frame;
  for (int i = 0; i < 19; ++i) frame += "\xF0\x40";
  const std::string rows[] = {
      "フォルダ                          \xF0\x45\xF0\x46",
      ":                                   \xF0\x47",
      "▲                        [   ]/    ▲",
      "", "", "", "", "",
      "▼                                  ▼",
      "ﾌｧｲﾙ名称[        ]",
      "現場名称(                    )",
      "対象種別  ×測点  ×画地  ×路線      ",
      "          ×現況縦横断    ×観測縦断  ",
      "合成方法[1] 1:Ｎｏ      2:名称        ",
      "同一処理[1] 1:追加優先  2:前優先      ",
      frame,
      "：",
  };
  qor::PStr title{};
  qor::pstr_set(title.raw(), "SIMA共通ﾌｫｰﾏｯﾄ読み込み");
  OCON_OPEN(&s.w, 17, 38, title.raw());
  colour_rows(&s.w, colours, 17);
  // Rows 3 to 7 are empty here because F_DISP paints the list there.
  for (int32_t i = 0; i < 17; ++i)
    if (!rows[i].empty()) text_at(&s.w, i, 0, rows[i]);
  GET_HITBOX_ID(&s.w, &s.fixed);
  GET_HITBOX_ID(&s.w, &s.list_boxes);
  GET_HITBOX_ID(&s.w, &s.marker);
  // The negative codes here start below -100, clear of the list codes -1 to -100, so one key value
  // tells them apart.
  struct Box {
    int32_t row, c1, c2, code;
  } boxes[] = {{0, 34, 37, -113}, {1, 36, 37, -102},  {2, 27, 29, -103},  {9, 9, 16, -104},
               {11, 10, 15, -201}, {11, 18, 23, -202}, {11, 26, 31, -203}, {12, 10, 21, -206},
               {12, 26, 35, -207}, {13, 9, 9, -114},   {13, 14, 21, -115}, {13, 26, 33, -116},
               {14, 9, 9, -108},   {14, 14, 21, -109}, {14, 26, 33, -110}, {2, 0, 25, -111},
               {8, 0, 35, -112},   {2, 36, 37, 10},    {8, 36, 37, 11}};
  for (const auto& b : boxes) hit_box(&s.w, s.fixed, b.row, b.c1, b.c2, b.code);
  HIT_BOX_AWAKE(&s.w, s.fixed);
  HIT_BOX_AWAKE(&s.w, s.list_boxes);
  HIT_BOX_AWAKE(&s.w, s.marker);
}

void GAMEN_OFF(FileScreen& s) {
  HIT_BOX_ALLKILL(&s.w);
  OCON_CLOSE(&s.w);
}

enum Field { kNone, kName, kIndex, kCombine, kSame };

}  // namespace

// Modes 1 and 2 take the path in file and pass on to RSCOM_RECV; in the other modes file is an
// output, filled only when true is returned.
bool READ_FILE_SEL(int32_t run_mode, int32_t& combining_rule, int32_t& same_number_rule,
                   int32_t& version, KindSet& kinds, std::string& file) {
  if (run_mode == 1 || run_mode == 2)
    return RSCOM_RECV(run_mode == 2, combining_rule, same_number_rule, version, kinds, file);
  FileScreen s;
  kinds = 0;
  file.clear();
  GAMEN_ON(s);
  // kinds has to be 0 here: the same call later serves the clicks on a kind, and at the start it
  // switches the first three on.
  switch_kind(&s.w, kPoints, kinds, 11, 10);
  switch_kind(&s.w, kLots, kinds, 11, 18);
  switch_kind(&s.w, kRoutes, kinds, 11, 26);
  {
    uint8_t folder[81] = {};
    CFRM_CUR_GET(folder, &s.drive, kFrameKind);
    s.folder = std::string(qor::pstr_view(folder));
  }
  DISP_BINDER(s);
  F_DISP(s, true);
  Field field = kName;
  if (s.files.size() == 1) {
    choose(s, 1, file, version);
    field = kCombine;
  }
  combining_rule = 1;
  same_number_rule = 1;
  SET_NO_SET(&s.w, s.marker, 16, 30, combining_rule);
  int32_t key = 0;
  do {
    switch (field) {
      case kName: {
        qor::PStr text{};
        qor::pstr_set(text.raw(), s.chosen);
        IMSG(&s.w, 9, 9, 8, false, text.raw(), &key);
        if (key == 0) {
          int32_t i = FILE_CHK(s, std::string(qor::pstr_view(text.raw())));
          if (i > 0) {
            choose(s, i, file, version);
            field = kCombine;
          }
          // continue jumps to the loop test; key is 0, so the next pass reads the field set above,
          // or the name again after a miss.
          continue;
        }
        break;
      }
      case kIndex: {
        int32_t v = s.top;
        IINT(&s.w, 2, 27, 3, &v, &key);
        if (key == 0) {
          DISP_ARROW(s, v, true);
          field = kNone;
          continue;
        }
        break;
      }
      case kCombine:
      case kSame: {
        int32_t row = field == kCombine ? 13 : 14;
        int32_t& rule = field == kCombine ? combining_rule : same_number_rule;
        int32_t v = rule;
        IINT(&s.w, row, 9, 1, &v, &key);
        if (key == 0) {
          if (v == 1 || v == 2) {
            rule = v;
            if (field == kCombine) SET_NO_SET(&s.w, s.marker, 16, 30, combining_rule);
            field = field == kCombine ? kSame : kNone;
          } else {
            BUZZER(&s.w);
          }
          // Shown again after a refusal as well: a typed 3 is replaced by the rule still in force.
          show_rule(&s.w, row, rule);
          continue;
        }
        break;
      }
      case kNone:
        IFUN(&s.w, 16, 4, &key);
        break;
    }
    if (key <= -1 && key >= -kMaxFiles) {
      // A list code is checked against the real count before choose indexes the vector.
      if (-key <= static_cast<int32_t>(s.files.size())) choose(s, -key, file, version);
      continue;
    }
    switch (key) {
      case -113: {
        uint8_t folder[81] = {};
        qor::pstr_set(folder, s.folder, 80);
        // Works on copies, so a cancelled selection leaves drive and folder untouched.
        char drive = s.drive;
        if (CFRM_SEL_FDFOLDER(folder, &drive, kFrameKind, 1)) {
          s.drive = drive;
          s.folder = std::string(qor::pstr_view(folder));
          DISP_BINDER(s);
          F_DISP(s, true);
          file.clear();
        }
        break;
      }
      case -102:
        F_DISP(s, true);
        file.clear();
        break;
      case -114: field = kCombine; break;
      case -108: field = kSame; break;
      case -104: field = kName; break;
      case -103: field = kIndex; break;
      case -201: switch_kind(&s.w, kPoints, kinds, 11, 10); break;
      case -202: switch_kind(&s.w, kLots, kinds, 11, 18); break;
      case -203: switch_kind(&s.w, kRoutes, kinds, 11, 26); break;
      case -206: switch_kind(&s.w, kCrossing, kinds, 12, 10); break;
      case -207: switch_kind(&s.w, kProfile, kinds, 12, 26); break;
      case -115: case -116:
        combining_rule = key == -115 ? 1 : 2;
        show_rule(&s.w, 13, combining_rule);
        SET_NO_SET(&s.w, s.marker, 16, 30, combining_rule);
        // Leaves the field that was waiting for this rule, since the click has answered it.
        if (field == kCombine) field = kNone;
        break;
      case -109: case -110:
        same_number_rule = key == -109 ? 1 : 2;
        show_rule(&s.w, 14, same_number_rule);
        if (field == kSame) field = kNone;
        break;
      case -111: DISP_ARROW(s, s.top - 1, false); break;
      case -112: DISP_ARROW(s, s.top + 1, false); break;
      // A page moves 4 of the 5 rows, so one stays in view: from top 1 to top 5, file 5 is seen
      // twice.
      case 10: DISP_ARROW(s, s.top - 4, false); break;
      case 11: DISP_ARROW(s, s.top + 4, false); break;
      case 81: USR_LOCK_FREE(s.drive, s.folder); break;
      case 90:
        if (!s.chosen.empty()) {
          qor::PStr m{};
          // The NUL is added as a char, so std::string keeps it as the break between the two
          // message lines.
          qor::pstr_set(m.raw(), std::string("ＳＩＭＡ共通フォーマットデータを") + '\0' +
                                     "プリンターに出力します");
          if (ERRWND2(m.raw())) SIMA_PRINT_OUT(file);
        }
        break;
      case -117:
        INP_NO_SET();
        SET_NO_SET(&s.w, s.marker, 16, 30, combining_rule);
        break;
      case 5:
      case 8:
        // Asked only when combining by name: if NO_NAME_EXIST reports true and the user declines,
        // key 0 keeps the loop running.
        if (!s.chosen.empty() && combining_rule == 2 && sima::NO_NAME_EXIST(file) &&
            !ask_nameless())
          key = 0;
        break;
      default:
        break;
    }
  } while (key != 5 && key != 7 && key != 8);
  // Keys 5 and 8 give false too when nothing is chosen, and then file is emptied so that no old
  // path gets out.
  bool result = key != 7 && !s.chosen.empty();
  if (!result) file.clear();
  GAMEN_OFF(s);
  return result;
}

}  // namespace simaxchg
