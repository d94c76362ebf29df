/*
 * Runs the two outside programs, one that computes a station's quantities and one that draws the
 * table, and works out the frame that is dragged before the table is placed. Each exchange is a
 * fixed sequence of raw fields without names or sizes, so order and byte counts must match what
 * the other program reads. A failed start, send or receive ends in the same message. The frame
 * size comes from the condition area as table_area prepares it, together with the item names.
 */
#include "tasks.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/fields.h"
#include "roadcmn/rubber.h"
#include "roadcmn/text_num.h"
#include "station_field.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace earthvol {

namespace {

const char* const kNotStarted = "処理プログラムを起動できません。";

// Turns the 0 that P_SEND gives for success into true, so that a chain of && stops at the first
// field that fails.
bool send(TCB& t, const void* data, int32_t n) { return P_SEND(&t, data, n) == 0; }

// A text as a string[n] with its length byte (n + 1 bytes).
std::string pstr_field(const std::string& text, size_t room) {
  // The result has room + 1 bytes whatever the text's length: longer text is cut and the rest
  // stays zero. The senders below count on this, 17 bytes for room 16 and 81 for room 80.
  std::string f(room + 1, '\0');
  const size_t n = std::min(text.size(), room);
  f[0] = char(n);
  std::memcpy(f.data() + 1, text.data(), n);
  return f;
}

}  // namespace

bool GRAV_STS_OK() {
  const qor::HostPath p = qor::host_path(qor::dirs::folder(0) + "EXE16\\EVOLAUX1.EXE");
  // With the error code a file system failure reads as "not present" instead of throwing.
  std::error_code ec;
  return p.ok() && std::filesystem::is_regular_file(p.path, ec);
}

void GET_GRV_JKN_DATA(uint8_t& option1, uint8_t& option2) {
  option1 = option2 = 0;
  if (!GRAV_STS_OK()) return;
  // The first byte goes in as the kind wanted, 7; the others start at zero.
  uint8_t rec[257] = {7};
  road::GR_JKN_GET(rec);
  option1 = rec[230] != 0;
  option2 = rec[231] != 0;
  // The second option wins: bytes 230 and 231 both set give 0 and 1.
  if (option1 && option2) option1 = 0;
}

std::string calc_error(int16_t answer) {
  switch (answer) {
    case 1: return "現況横断データがありません。";
    case 2:
    case 3: return "横断計画データがありません。";
    case 101: return "法面と横断現況の交点が無い為、計算出来ません。";
    // An unlisted answer, 7 for instance, gets the general failure text; 0 alone gives an empty
    // one.
    default: return answer == 0 ? "" : "土量計算に失敗しました。";
  }
}

void CALL_DORYO_AUTO_CAL(double added, uint8_t option1, uint8_t option2, bool& ok) {
  ok = true;
  road::DSP2OPEN(26, 1);
  road::OCTCDISP(4, 0, 0, qor::PStr("土量データを計算中です。").raw());
  TCB t{};
  int16_t answer = -1;
  bool ran = TSKOPEN(&t, "A:EVOLCALC.EXE ", " ") == 0;
  if (ran) {
    const uint8_t zero = 0, one = 1;
    // EVOLCALC reads these fields in this order, then answers with two bytes. A field added or
    // moved here has to be changed there as well.
    ran = send(t, "        ", 8) && send(t, &zero, 1) && send(t, &one, 1) && send(t, &added, 8) &&
          send(t, &option1, 1) && send(t, &option2, 1) && P_RECV(&t, &answer, 2) == 0;
    // EVOLCALC waits for this closing byte before it ends. The answer is already in hand, so the
    // result of the send does not matter.
    if (ran) send(t, &zero, 1);
    TSKCLS(&t);
  }
  road::DSP2CLOSE();
  if (!ran) {
    ok = false;
    road::ERRDISP(qor::PStr(kNotStarted).raw());
    return;
  }
  if (answer != 0) {
    ok = false;
    road::ERRDISP(qor::PStr(calc_error(answer)).raw());
  }
}

bool AUTO_CALC_OK(int32_t station, float plus, double added) {
  const bool mode = station_mode();
  road::DSP2OPEN(44, 5);
  const std::string text = confirmation_text(subject_text(mode, station, plus, added));
  const std::string colours = confirmation_colours(mode);
  // Line by line: the colours first, then the text.
  size_t t0 = 0, c0 = 0;
  for (int row = 0; row < 5; ++row) {
    size_t t1 = text.find("\r\n", t0), c1 = colours.find("\r\n", c0);
    const std::string line = text.substr(t0, t1 == std::string::npos ? std::string::npos : t1 - t0);
    const std::string digits = colours.substr(c0, c1 == std::string::npos ? std::string::npos : c1 - c0);
    size_t at = 0;
    while (at < line.size()) {
      // Runs of one colour, a double-byte character kept whole.
      const char c = at < digits.size() ? digits[at] : '1';
      size_t end = at;
      // Colour digits run parallel to the bytes of the line, and bytes beyond the digits count as
      // '1'. Digits "1122" over four single-byte characters give two runs, at columns 0 and 2. A
      // double-byte character takes the colour of its first byte.
      while (end < line.size() && (end < digits.size() ? digits[end] : '1') == c) {
        const uint8_t b = uint8_t(line[end]);
        end += ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
      }
      road::OCTCDISP(uint8_t(c - '0'), row, int32_t(at), qor::PStr(line.substr(at, end - at)).raw());
      at = end;
    }
    // After the last line the start moves to the end of the text, so a further row would be empty
    // instead of reading past it.
    t0 = t1 == std::string::npos ? text.size() : t1 + 2;
    c0 = c1 == std::string::npos ? colours.size() : c1 + 2;
  }
  int32_t key = 0;
  do {
    road::KEYCODE(4, 6, key);
  } while (key != 1 && key != 5 && key != 7 && key != 8);
  road::DSP2CLOSE();
  // Keys 5 and 8 go on to the computation; 1 and 7 close the window with nothing computed.
  if (key != 5 && key != 8) return false;
  uint8_t o1 = 0, o2 = 0;
  GET_GRV_JKN_DATA(o1, o2);
  bool ok = false;
  CALL_DORYO_AUTO_CAL(added, o1, o2, ok);
  return ok;
}

TableArea table_area() {
  TableArea a;
  uint8_t k2[road::kGrJknSize] = {};
  road::RCL_GRJKN(2, k2);
  std::memcpy(a.bytes, k2, road::kGrJknSize);
  uint8_t& form = a.bytes[0];
  // `form` refers to the byte changed below, so 6 must be noticed before it is folded to 2;
  // afterwards it would look the same as form 5.
  if (form == 6) a.six = true;
  if (form == 4) form = 1;
  if (form == 5 || form == 6) form = 2;
  return a;
}

namespace {

// The longest name of kinds 3 to 6 in characters, blanks and full-width
// blanks removed; pavement left out with the six flag.
int32_t MAX_LENGTH(const ITEM_NAME_TABLE& names, bool six) {
  int32_t longest = 0;
  for (int k = 0; k < 4; ++k) {
    if (six && k == 3) continue;
    // All 15 slots are measured whatever the count, so names past the count must be empty, as
    // item_list leaves them.
    for (int i = 0; i < 15; ++i) {
      const uint8_t* p = names.kind[k].name[i];
      std::string s(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], 20));
      std::string kept;
      for (size_t j = 0; j < s.size();) {
        const uint8_t b = uint8_t(s[j]);
        const bool wide = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        // Tested as a pair of bytes, so that 0x40 as the second byte of another character is kept.
        if (wide && j + 1 < s.size() && uint8_t(s[j]) == 0x81 && uint8_t(s[j + 1]) == 0x40) {
          j += 2;
          continue;
        }
        if (!wide && b == ' ') {
          ++j;
          continue;
        }
        kept += s.substr(j, wide ? 2 : 1);
        j += wide ? 2 : 1;
      }
      longest = std::max<int32_t>(longest, road::BAILENGTH(qor::PStr(kept).raw()));
    }
  }
  return longest;
}

}  // namespace

void table_frame(const TableArea& area, const ITEM_NAME_TABLE& names, double line_distance, double& width,
                 double& height) {
  const uint8_t form = area.bytes[0];
  const double size = qor::ld_f32(area.bytes + 1);
  const double extra = form == 3 ? 0 : 8;
  // Height of one row. With size 3, line distance 1, longest name 6 and counts 5, 4, 2 and 3, h is
  // 5 and c is 19. Form 1 gives 81 by 75, form 3 gives 57 by 70 and form 2 gives 228 by 35, or 171
  // by 45 with the six flag.
  const double h = size + 1.0 + line_distance;
  // SEL_TYPE: the item names arrive with the call.
  const double c = MAX_LENGTH(names, area.six) + 13;
  int32_t kc = names.kind[0].count, kf = names.kind[1].count, ks = names.kind[2].count, kp = names.kind[3].count;
  width = height = 0;
  switch (form) {
    case 1:
    case 3:
      width = size * (c + extra);
      height = h * (kc + kf + ks + kp + (form == 1 ? 1 : 0));
      break;
    case 2:
      width = size * c * (area.six ? 3 : 4);
      kc = std::max({kc, kf, ks, kp});
      height = area.six ? h * (kc + 4) : h * (kc + 2);
      break;
    case 7:
      width = 141.0, height = 100.0;
      break;
    case 8:
      width = 143.0, height = 88.0;
      break;
    // Forms not listed keep width and height 0, among them 4, 5 and 6 when the area did not come
    // through table_area.
    default:
      break;
  }
}

void TEMP_WRITE(double x, double y, bool drag, const ITEM_NAME_TABLE& names) {
  if (!drag) return;
  double line_distance = 0;
  road::COM_AREA_GET(62624, &line_distance, 8);
  double w = 0, h = 0;
  table_frame(table_area(), names, line_distance, w, h);
  road::DRAG_ON(road::Point{x, y}, 0);
  // The cursor is the upper left corner: the frame extends by w in x and downwards by h in y.
  road::DRAG_KUKEI(road::Point{x, y}, road::Point{x + w, y - h}, 0, 0);
}

bool HYO_PERFECT_SAKUGA(double x, double y, const std::string& name, const std::string& title,
                        road::DORYO_RECORD& record, ITEM_NAME_TABLE& names, const uint8_t* kind1, bool left_align,
                        TableArea& area, float value0, float value2) {
  // The records are closed while the task runs and opened again below on every path, also when the
  // task did not start.
  road::DORYO_CLOSE();
  TCB t{};
  bool ran = TSKOPEN(&t, "A:EVOLSUB1.EXE ", " ") == 0;
  if (ran) {
    const uint8_t zero = 0, left = left_align ? 1 : 0;
    const int16_t program = kProgramNumber;
    const std::string n = pstr_field(name, 16), tt = pstr_field(title, 80);
    ran = send(t, "        ", 8) && send(t, &zero, 1) && send(t, &x, 8) && send(t, &y, 8) &&
          send(t, n.data(), 17) && send(t, tt.data(), 81) && send(t, &record, int32_t(sizeof record)) &&
          send(t, &names, int32_t(sizeof names)) && send(t, kind1, road::kGrJknSize) && send(t, &left, 1) &&
          send(t, &program, 2) && send(t, area.bytes, kConditionArea) && send(t, &value0, 4) &&
          send(t, &value2, 4);
    // The answer replaces the area only when it came whole.
    uint8_t answer[kConditionArea];
    if (ran) ran = P_RECV(&t, answer, kConditionArea) == 0;
    // Only the bytes are replaced; the six flag keeps the value it had before the call.
    if (ran) std::memcpy(area.bytes, answer, kConditionArea);
    TSKCLS(&t);
  }
  int32_t status = 0;
  road::DORYO_OPEN(status);
  if (!ran) road::ERRDISP(qor::PStr(kNotStarted).raw());
  return ran;
}

}  // namespace earthvol
