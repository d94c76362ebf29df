// The cross-section sets: slots, tables and the header operations.
#include "xsect_set.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"
#include "roadcmn/henkan.h"

namespace road::xsect {

namespace {

// Reading and writing a header must use the same structure number, as it selects the field list
// that both conversions follow.
constexpr int kHeadStructure = 2;

// The table record of a cross-section header.
struct QOR_PACKED HeadRecord {
  int32_t section, points;
  double ref_x, ref_y, dl, dx, dy;
  int32_t drawing;
  double distance;
  uint8_t station[17];
  double elevation, stake_height, ground_height, obs_distance, obs_elevation;
};
// The members add up without padding: 8 + 40 + 4 + 8 + 17 + 40 = 117 bytes. read_header and
// put_header copy the record with memcpy, so the order and types of the members are the layout
// itself.
QOR_RECORD(HeadRecord, 117);

TCB& link() { return JOSDRCMN.link; }

// Section 7 becomes "  7". Every search by section must build its key here, or the padding would
// not match.
std::string header_key(int32_t section) { return right(section, 3); }

// Ten characters are six places before the point, the point and three decimals: 12.5 becomes "
// 12.500". The rest of FMPR's text is only filling and is cut off.
std::string distance_key(double distance) {
  uint8_t t[81] = {};
  FMPR(distance, 6, 3, 0, t);
  return std::string(qor::pstr_view(t).substr(0, 10));
}

// The row is read in its table form, converted to the packed record (the true passed to
// PACK_OR_RECORD; put_header passes false for the other way) and then copied out. When the read
// fails, status is not 0 and the header returned is all zeros.
HeadRecord read_header(const Set& s, int32_t record, int32_t& status) {
  uint8_t row[512] = {};
  uint8_t rec[512] = {};
  RDBC_READ(link(), s.head, record, row, status);
  HeadRecord h{};
  if (status != 0) return h;
  RDB_STRUTURE& st = JOSDRCMN.structures;
  PACK_OR_RECORD(true, st.counts[kHeadStructure], st.fields[kHeadStructure], rec, row);
  std::memcpy(&h, rec, sizeof h);
  return h;
}

}  // namespace

Str80 str80(std::string_view s) {
  Str80 a{};
  qor::pstr_set(a.data(), s, 80);
  return a;
}

// A number wider than the field is kept whole, not cut: 1234 in width 3 stays "1234".
std::string right(int32_t v, size_t width) {
  std::string t = std::to_string(v);
  if (t.size() < width) t.insert(0, width - t.size(), ' ');
  return t;
}

// The slots point into JOSDRCMN and hold no values of their own, so every Set made here sees and
// changes the same handles and flags. The initialisers must keep the member order of Set: several
// neighbours have the same type, and a swap would still compile.
Set fx() {
  using S = RDB_STRUTURE;
  return {area<int16_t>(offsetof(S, fx_head)),      area<int16_t>(offsetof(S, fx_head_idx)),
          area<int16_t>(offsetof(S, fx_dist_idx)),  area<int16_t>(offsetof(S, fx_point)),
          area<int16_t>(offsetof(S, fx_point_idx)), area<int32_t>(offsetof(S, fx_cursor)),
          Slot<int16_t>(&JOSDRCMN.fx_section),      Slot<bool>(&JOSDRCMN.fx_open),
          "FXODAN00",                               "FXODAT00"};
}

Set so() {
  using S = RDB_STRUTURE;
  return {area<int16_t>(offsetof(S, so_head)),      area<int16_t>(offsetof(S, so_head_idx)),
          area<int16_t>(offsetof(S, so_dist_idx)),  area<int16_t>(offsetof(S, so_point)),
          area<int16_t>(offsetof(S, so_point_idx)), area<int32_t>(offsetof(S, so_cursor)),
          Slot<int16_t>(&JOSDRCMN.so_section),      Slot<bool>(&JOSDRCMN.so_open),
          "SOODAN00",                               "SOODAT00"};
}

Str80 name(const char* file, const char* ext) {
  Str80 n{};
  GET_RDB_FNAME(n.data(), str80(std::string(file) + (ext ? ext : ".DBF")).data(), JOSDRCMN.work_no);
  return n;
}

// The set is const, yet its handles are stored here, because assigning to a Slot writes to the
// common area and not to the Slot. The calls deliver 32-bit handles, which are narrowed to the
// 16-bit slots.
void open_tables(const Set& s, bool points) {
  int32_t st = 0, h = 0, i = 0, j = 0;
  RDBC_OPEN(link(), name(s.head_file).data(), h, st);
  s.head = int16_t(h);
  RDBC_IDX_OPEN(link(), s.head, name(s.head_file, ".NDX").data(), i, st);
  RDBC_IDX_OPEN(link(), s.head, name(s.head_file, ".ND2").data(), j, st);
  s.head_idx = int16_t(i);
  s.dist_idx = int16_t(j);
  if (!points) return;
  RDBC_OPEN(link(), name(s.point_file).data(), h, st);
  s.point = int16_t(h);
  RDBC_IDX_OPEN(link(), s.point, name(s.point_file, ".NDX").data(), i, st);
  s.point_idx = int16_t(i);
}

// A handle above 0 counts as open. This makes the function fit for a set with only its header
// table open, and a second call finds zeros and closes nothing.
void close_tables(const Set& s) {
  int32_t st = 0;
  if (s.head > 0) {
    for (int16_t i : {int16_t(s.head_idx), int16_t(s.dist_idx)})
      if (i > 0) RDBC_IDX_CLOSE(link(), s.head, i, st);
    RDBC_CLOSE(link(), s.head, st);
  }
  if (s.point > 0) {
    if (s.point_idx > 0) RDBC_IDX_CLOSE(link(), s.point, s.point_idx, st);
    RDBC_CLOSE(link(), s.point, st);
  }
  for (const Slot<int16_t>* h : {&s.head, &s.head_idx, &s.dist_idx, &s.point, &s.point_idx}) *h = 0;
}

void close_set(const Set& s, int32_t& status) {
  if (!s.open) {
    status = 1;
    return;
  }
  status = 0;
  s.open = false;
  close_tables(s);
  // The rebuilding comes after close_tables, when this set no longer holds its tables or indexes
  // open.
  MAKE_RDB_INDEX();
}

void open_set(const Set& s, int32_t section, int32_t& status) {
  if (section < 1 || section > 500) {
    status = 1;
    return;
  }
  // A set still open (for another section) is closed, so its handles are
  // not lost on the server.
  if (s.open) {
    // The status can be ignored, since close_set fails only on a set that is not open, and that
    // was just tested.
    int32_t ignored = 0;
    close_set(s, ignored);
  }
  status = 0;
  s.open = true;
  s.section = int16_t(section);
  open_tables(s, true);
}

// An empty table gives 1, as records count from 1.
int32_t past_end(int16_t table) {
  int32_t count = 0, st = 0;
  RDBC_COUNT(link(), table, count, st);
  return count + 1;
}

// Mode 0 searches by section, mode 1 by distance, and mode 2 takes the first record in distance
// order. Both section and distance are replaced from the record found, so the one used as the key
// is an output too; when nothing is found they keep their values.
bool seek_header(const Set& s, int32_t mode, int32_t& section, double& distance) {
  const bool was_open = s.open;
  // A closed set gets its header table only for this search; the point table is not needed.
  if (!was_open) open_tables(s, false);
  int32_t record = 0, st = 0;
  RDBC_TOP(link(), s.head, s.dist_idx, record, st);
  switch (mode) {
    case 0:
      RDBC_SEEK(link(), s.head, s.head_idx, str80(header_key(section)).data(), record, st);
      break;
    case 1:
      RDBC_SEEK(link(), s.head, s.dist_idx, str80(distance_key(distance)).data(), record, st);
      break;
    case 2:
      // Record and status stay as RDBC_TOP left them.
      break;
    default:
      st = 2;
  }
  const bool found = st == 0;
  if (found) {
    const HeadRecord h = read_header(s, record, st);
    if (st == 0) {
      section = h.section;
      distance = h.distance;
    }
  }
  // Only tables opened here are closed again; an open set must keep its handles for its other
  // users.
  if (!was_open) close_tables(s);
  return found;
}

void get_header(const Set& s, ODAN_HEAD& header, int32_t& status) {
  if (!s.open) {
    status = 1;
    return;
  }
  status = 0;
  int32_t record = 0, st = 0;
  RDBC_SEEK(link(), s.head, s.head_idx, str80(header_key(s.section)).data(), record, st);
  HeadRecord h{};
  // A failed read sets the same status as a failed search, so both end in the blank header below.
  if (st == 0) h = read_header(s, record, st);
  if (st != 0) {
    header = ODAN_HEAD{};
    // The station is a length byte and 16 characters: a blank header carries 16 spaces, not an
    // empty text.
    header.station[0] = 16;
    std::memset(header.station + 1, ' ', 16);
    status = 2;
    return;
  }
  header.points = uint16_t(h.points);
  header.ref_x = h.ref_x;
  header.ref_y = h.ref_y;
  // The table holds these values as doubles and the header as floats, so a header read and put
  // back may differ from the old record in the last digits.
  header.dl = float(h.dl);
  header.dx = float(h.dx);
  header.dy = float(h.dy);
  header.drawing = int16_t(h.drawing);
  header.distance = h.distance;
  std::memcpy(header.station, h.station, sizeof header.station);
  header.elevation = float(h.elevation);
  header.stake_height = float(h.stake_height);
  header.ground_height = float(h.ground_height);
  header.obs_distance = float(h.obs_distance);
  header.obs_elevation = float(h.obs_elevation);
}

void put_header(const Set& s, const ODAN_HEAD& header, int32_t& status) {
  if (!s.open) {
    status = 1;
    return;
  }
  status = 0;
  HeadRecord h{};
  // The section comes from the open set, as the caller's header does not supply it.
  h.section = s.section;
  h.points = header.points;
  h.ref_x = header.ref_x;
  h.ref_y = header.ref_y;
  h.dl = header.dl;
  h.dx = header.dx;
  h.dy = header.dy;
  h.drawing = header.drawing;
  h.distance = header.distance;
  std::memcpy(h.station, header.station, sizeof h.station);
  h.elevation = header.elevation;
  h.stake_height = header.stake_height;
  h.ground_height = header.ground_height;
  h.obs_distance = header.obs_distance;
  h.obs_elevation = header.obs_elevation;
  uint8_t rec[512] = {};
  uint8_t row[512];
  // Any part of the row that the conversion does not fill goes to the table as blanks, not as zero
  // bytes.
  std::memset(row, ' ', sizeof row);
  std::memcpy(rec, &h, sizeof h);
  RDB_STRUTURE& st = JOSDRCMN.structures;
  PACK_OR_RECORD(false, st.counts[kHeadStructure], st.fields[kHeadStructure], rec, row);
  int32_t record = 0, rs = 0;
  RDBC_TOP(link(), s.head, s.head_idx, record, rs);
  // The search decides between rewriting and adding: a section that already has a header keeps its
  // record number, and a new one is appended.
  RDBC_SEEK(link(), s.head, s.head_idx, str80(header_key(s.section)).data(), record, rs);
  if (rs == 0) RDBC_WRITE(link(), s.head, record, row, rs);
  else RDBC_APPEND(link(), s.head, record, row, rs);
}

}  // namespace road::xsect
