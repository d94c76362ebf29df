// Command codes of the tables, the layer-group names of the extended
// table, the element search and the element look-up.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine.h"
#include "qcore/text.h"

namespace dbeng {

using namespace drawfile;

namespace {
bool in(int16_t c, std::initializer_list<int> l) {
  for (int v : l)
    if (v == c) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------- layer-group names

void Engine::layer_group_command(int16_t code, uint8_t* b) {
  // The group number is read once for all codes and is the first half of every 4-byte record built
  // below.
  int16_t n = qor::ld_i16(b + 286);
  // Writes a record of group number and name number. A name number of -1 stands for an empty name,
  // which get_rec reads back as no text.
  auto put_rec = [&](int16_t name_no) {
    uint8_t r[4];
    qor::st_i16(r, n);
    qor::st_i16(r + 2, name_no);
    int16_t pos = -2, w = 0;
    exd_put(kExLayGrp, pos, r, 4, w);
  };
  // Fills in just the group number before the look-up and takes the name number from the answer.
  // True means that a record exists: with a name number of 0 or less the text stays empty and the
  // answer is still true.
  auto get_rec = [&](std::string& text) -> bool {
    uint8_t r[4] = {};
    qor::st_i16(r, n);
    int16_t pos = -2, len = 0;
    if (exd_get(kExLayGrp, pos, r, 4, len) != 1) return false;
    int16_t nm = qor::ld_i16(r + 2);
    if (nm > 0) exd_name_get(nm, text);
    return true;
  };
  switch (code) {
    case 93: {
      // The 16-byte field is set by the drawing information; the extended
      // table keeps the same name in a "STEP" drawing.
      if (stamp_.len == 4 && std::memcmp(stamp_.text, "STEP", 4) == 0) {
        auto t = qor::pstr_view(b + 288);
        put_rec(t.empty() ? int16_t(-1) : exd_name_number(t));
      }
      break;
    }
    case 1454: case 1487: {
      std::string name(qor::pstr_view(b + 288));
      std::string stored = name;
      // For 1487 the number at 544 travels inside the stored name: 7 and WALL become $KEI=7$WALL.
      // The plain name is kept apart for the drawing information below.
      if (code == 1487) stored = "$KEI=" + std::to_string(qor::ld_i16(b + 544)) + "$" + name;
      // The prefix counts towards the 256 bytes, so a long name loses its tail: $KEI=7$ takes 7
      // bytes and leaves at most 249 for the name.
      put_rec(stored.empty() ? int16_t(-1) : exd_name_number(stored.substr(0, qor::safe_cut(stored, 256))));
      // The drawing information takes groups 0 to 10 here, cut to 16 bytes and without the prefix.
      // Other numbers live in the extended table alone.
      if (n >= 0 && n <= 10) {
        qor::put_fixed(info_.gname[n], 16, name.substr(0, qor::safe_cut(name, 16)));
        info_changed_ = true;
      }
      drawing_changed_ = true;
      break;
    }
    case 1455: case 1488: {
      std::string text;
      bool found = get_rec(text);
      int16_t number = -1;
      // In $KEI=7$WALL the closing sign is found at index 6, atoi reads 7 from index 5 and stops
      // there, and WALL remains. Without a closing sign the text is passed on whole and the number
      // stays -1.
      if (text.compare(0, 5, "$KEI=") == 0) {
        size_t end = text.find('$', 5);
        if (end != std::string::npos) {
          number = int16_t(std::atoi(text.c_str() + 5));
          text = text.substr(end + 1);
        }
      }
      // The length byte of the answer can express no more than 255, while a stored name may have
      // 256 bytes.
      text.resize(qor::safe_cut(text, 255));
      qor::pstr_set(b + 288, text, 255);
      // Both codes strip the prefix, but the layout of the answer differs: 1455 has the found flag
      // at 544, 1488 has the number at 544 and the flag at 546.
      if (code == 1455) {
        b[544] = found ? 1 : 0;
      } else {
        qor::st_i16(b + 544, number);
        b[546] = found ? 1 : 0;
      }
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------- element search

namespace {
// Sets with these two names are passed over by set_search unless sch_all_ is set.
const char kDimSet[] = "寸法線";
const char kLeaderSet[] = "引き出し線";
// Brings the name to the full 16-byte field first, so the whole field is compared and a longer
// name with the same beginning does not match.
bool name_is(const uint8_t* name16, const char* t) {
  char f[16];
  qor::put_fixed(f, 16, t);
  return std::memcmp(name16, f, 16) == 0;
}
}  // namespace

// Walks the directory upwards from the element after start. Mode 0 takes any set, 1 a set with
// elem among its members, 2 an equal name, any other value a name beginning. id_conv turns the
// caller's number into a directory number and the hit back again; -1 means no hit.
int32_t Engine::set_search(int mode, int32_t start, bool first, const uint8_t* name, int32_t elem, uint8_t* dbcb) {
  // A given block decides anew at every call whether the two special names count; without one the
  // flag set earlier holds.
  if (dbcb) sch_all_ = dbcb[175] == 1;
  int32_t id = first ? 0 : id_conv(start, 1);
  // A first search starts just before the lowest set noted so far: with 40 noted, id becomes 39
  // and the loop begins at 40.
  if (first && sch_first_set_ > 0) id = sch_first_set_ - 1;
  if (id < 0) id = 0;
  if (id > dir_.count) id = dir_.count;  // nothing after the last element
  char want[16];
  if (name) qor::put_fixed(want, 16, qor::pstr_view(name).substr(0, qor::safe_cut(qor::pstr_view(name), 16)));
  std::string_view prefix = name ? qor::pstr_view(name) : std::string_view();
  int32_t result = -1;
  for (int32_t i = id + 1; i <= dir_.count; ++i) {
    // Directory numbers divisible by 128 are never treated as elements; k24_search, code 432 and
    // code 406 keep the same rule.
    if (i % 128 == 0) continue;
    Entry e{};
    prm_entry_get(i, e);
    if (e.page == 0 || (e.deleted & 1) || (e.kind != 13 && e.kind != 63)) continue;
    // Noted before the name and member tests, so the value does not depend on what this search is
    // looking for.
    if (sch_first_set_ < 0 || i < sch_first_set_) sch_first_set_ = i;
    uint8_t h[60] = {};
    int32_t p = e.page, o = e.off;
    // The buffer is zeroed because an element shorter than 60 bytes fills just its beginning. The
    // read moves p and o on, and the member reads of mode 1 continue from there.
    area_read(p, o, e.len < 60 ? e.len : 60, h, 3);
    if (!sch_all_ && (name_is(h + 4, kDimSet) || name_is(h + 4, kLeaderSet))) continue;
    bool take = false;
    if (mode == 0) {
      take = true;
    } else if (mode == 1) {
      // Member numbers of 4 bytes follow the 60-byte head: a length of 72 gives 3 members, and a
      // length below 60 gives none.
      int32_t members = (int32_t(e.len) - 60) / 4;
      for (int32_t m = 0; m < members && !take; ++m) {
        uint8_t v[4];
        area_read(p, o, 4, v, 3);
        take = qor::ld_i32(v) == elem;
      }
    } else if (mode == 2) {
      take = std::memcmp(h + 4, want, 16) == 0;
    } else {
      // A beginning longer than the 16-byte field matches nothing; an empty one matches every set
      // that got this far.
      take = prefix.size() <= 16 && std::memcmp(h + 4, prefix.data(), prefix.size()) == 0;
    }
    if (take) {
      result = id_conv(i, 2);
      break;
    }
  }
  // The flag serves one search, whether or not something was found.
  sch_all_ = false;
  return result;
}

// The same walk as set_search for elements of kind 24, with its own noted first number, the name
// at offset 6 of a 24-byte head and no names passed over. Modes other than 0, 2 and 3 find
// nothing.
int32_t Engine::k24_search(int mode, int32_t start, bool first, const uint8_t* name) {
  int32_t id = first ? 0 : id_conv(start, 1);
  if (first && sch_first_k24_ > 0) id = sch_first_k24_ - 1;
  if (id < 0) id = 0;
  if (id > dir_.count) id = dir_.count;  // nothing after the last element
  char want[16];
  std::string_view prefix;
  if (name) {
    prefix = qor::pstr_view(name);
    qor::put_fixed(want, 16, prefix.substr(0, qor::safe_cut(prefix, 16)));
  }
  for (int32_t i = id + 1; i <= dir_.count; ++i) {
    if (i % 128 == 0) continue;
    Entry e{};
    prm_entry_get(i, e);
    if (e.page == 0 || (e.deleted & 1) || e.kind != 24) continue;
    if (sch_first_k24_ < 0 || i < sch_first_k24_) sch_first_k24_ = i;
    uint8_t h[24] = {};
    int32_t p = e.page, o = e.off;
    area_read(p, o, e.len < 24 ? e.len : 24, h, 3);
    bool take = mode == 0 || (mode == 2 && std::memcmp(h + 6, want, 16) == 0) ||
                (mode == 3 && prefix.size() <= 16 && std::memcmp(h + 6, prefix.data(), prefix.size()) == 0);
    if (take) return id_conv(i, 2);
  }
  return -1;
}

void Engine::search_command(int16_t code, uint8_t* b) {
  uint8_t* dbcb = b + kDbcbOff;
  auto i32 = [&](int off) { return qor::ld_i32(b + off); };
  switch (code) {
    // The answer lands at 290, where 414 reads its start, so a caller can repeat 414 on the same
    // block to get the next set. The other pairs of first and next search work in the same way
    // with 303.
    case 413: qor::st_i32(b + 290, set_search(1, 0, true, nullptr, i32(286), dbcb)); break;
    case 414: qor::st_i32(b + 290, set_search(1, i32(290), false, nullptr, i32(286), dbcb)); break;
    case 417: qor::st_i32(b + 303, set_search(2, 0, true, b + 288, 0, dbcb)); break;
    case 418: qor::st_i32(b + 303, set_search(2, i32(303), false, b + 288, 0, dbcb)); break;
    case 419: qor::st_i32(b + 286, set_search(0, i32(286), false, nullptr, 0, dbcb)); break;
    case 427: qor::st_i32(b + 303, k24_search(2, 0, true, b + 288)); break;
    case 428: qor::st_i32(b + 303, k24_search(2, i32(303), false, b + 288)); break;
    case 429: qor::st_i32(b + 286, k24_search(0, i32(286), false, nullptr)); break;
    case 424: case 430: {
      // The text at 288 covers the upper half of the int32 start number at
      // 286: only its lower half is taken. Where the drawing's numbers run
      // past that half's range it may stand for a larger number, and the
      // command is refused (count -1, no numbers) rather than answered from
      // a wrapped start.
      int32_t at = qor::ld_u16(b + 286);
      // With 70000 as the last number, a start of 4000 is refused because 69536 also exists in
      // range, while 5000 is accepted because 70536 lies beyond the end.
      if (at + 0x10000 <= id_conv(dir_.count, 2)) {
        qor::st_i16(b + 307, -1);
        break;
      }
      int16_t count = 0;
      uint8_t name[17];
      std::memcpy(name, b + 288, 17);
      // At most 100 numbers are answered, filling the block from 309 to 708.
      while (count < 100) {
        // Each round starts after the last hit. Passing dbcb every time matters, since set_search
        // clears sch_all_ when it ends and must read it again.
        int32_t r = code == 424 ? set_search(3, at, false, name, 0, dbcb) : k24_search(3, at, false, name);
        if (r < 0) break;
        qor::st_i32(b + 309 + 4 * count, r);
        ++count;
        at = r;
      }
      qor::st_i16(b + 307, count);
      break;
    }
    case 432: {
      int32_t start = i32(286);
      int16_t l1 = qor::ld_i16(b + 290), l2 = qor::ld_i16(b + 292);
      int16_t v1 = qor::ld_i16(b + 294), v2 = qor::ld_i16(b + 296);
      int16_t kind = qor::ld_i16(b + 302);
      // Two zero limits mean no restriction and are widened to 0 to 999; a pair such as 0 and 5 is
      // used as it stands. The second pair follows the same rule with 99.
      if (l1 == 0 && l2 == 0) l2 = 999;
      if (v1 == 0 && v2 == 0) v2 = 99;
      int32_t found = -1;
      // A start below 1 walks from the first element.
      for (int64_t n = int64_t(start > 0 ? id_conv(start, 1) : 0) + 1; n <= dir_.count; ++n) {
        // The counter has 64 bits so that adding 1 to the largest start cannot overflow; within
        // the loop it is at most dir_.count, so narrowing loses nothing.
        const int32_t i = int32_t(n);
        if (i % 128 == 0) continue;
        Entry e{};
        prm_entry_get(i, e);
        if (e.page == 0 || (e.deleted & 1)) continue;
        if (kind != 0 && e.kind != kind) continue;
        // Too short for the 8-byte head read below, so such an element is taken on its kind alone,
        // without testing the two ranges, and both values are answered as 0.
        if (e.len < 8) {
          found = i;
          qor::st_i16(b + 290, 0);
          qor::st_i16(b + 294, 0);
          qor::st_i16(b + 302, e.kind);
          break;
        }
        // Tested from the directory entry first, which saves reading the element when it is out of
        // range.
        if (e.layer < l1 || e.layer > l2) continue;
        uint8_t h[8];
        int32_t p = e.page, o = e.off;
        area_read(p, o, 8, h, 3);
        int16_t vf = qor::ld_i16(h + 4);
        if (vf < v1 || vf > v2) continue;
        found = i;
        // The answers overwrite the lower limits and the kind filter of the request, so these must
        // be set again before the block is used for another search.
        qor::st_i16(b + 290, e.layer);
        qor::st_i16(b + 294, vf);
        qor::st_i16(b + 302, e.kind);
        break;
      }
      qor::st_i32(b + 298, found < 0 ? -1 : id_conv(found, 2));
      break;
    }
    default: break;
  }
}

// ------------------------------------------------ element look-up (406)

void Engine::elem_command(int16_t code, uint8_t* b) {
  switch (code) {
    case 406: {
      int32_t id = id_conv(qor::ld_i32(b + 328), 1);
      int16_t kind = 0;
      // These values are the answer when the number is out of range, the element is deleted or
      // shorter than 8 bytes, or its kind is not handled below.
      int32_t layer = -1, pen = -1;
      Entry e{};
      if (id > 0 && id <= dir_.count && id % 128 != 0) {
        prm_entry_get(id, e);
        if (e.page != 0 && !(e.deleted & 1) && e.len >= 8) {
          uint8_t h[8];
          int32_t p = e.page, o = e.off;
          area_read(p, o, 8, h, 3);
          int16_t k = qor::ld_i16(h);
          // The sign is ignored for the choice of kinds, but the answer carries the signed value
          // as stored.
          int ak = k < 0 ? -k : k;
          // Kinds such as 13 and 24, which the searches above look for, are left out and give the
          // defaults.
          if ((ak >= 1 && ak <= 12) || (ak >= 14 && ak <= 19) || (ak >= 25 && ak <= 27) || (ak >= 29 && ak <= 31)) {
            kind = k;
            layer = e.layer;
            pen = atr_first_word(qor::ld_i16(h + 6));
          } else if (ak == 21 || ak == 22) {
            kind = k;
            layer = 0;
            pen = 0;
          }
        }
      }
      qor::st_i16(b + 332, kind);
      qor::st_i32(b + 334, layer);
      qor::st_i32(b + 338, pen);
      break;
    }
    // Accepted without effect, or answering fixed values.
    case 1474: case 1485: drawing_changed_ = true; break;
    case 1440: b[688] = 0; break;
    case 1444: b[294] = 0; break;
    case 1445: b[292] = 0; break;
    case 1448: b[685] = 0; break;
    case 1446: qor::st_i16(b + 542, 0); break;
    case 1447: b[286] = 0; break;
    case 1449: qor::st_i16(b + 286, -1); break;
    case 1486:
      b[294] = 0;
      qor::st_i32(b + 290, -1);
      break;
    default: break;
  }
}

// --------------------------------------------------------- dispatching

bool Engine::table_command(int16_t code, uint8_t* b, bool& changes) {
  // The code lists do not overlap, so the order of these tests has no effect. True says that the
  // code was taken here, even if the called routine does nothing with it. Codes 93 and 406 and
  // those of search_command are in no list and give false.
  if ((code >= 31 && code <= 42) || in(code, {1404, 1405, 1406, 1407, 1450, 1451, 1452, 1453, 1484, 1511, 1512,
                                               1515, 1516, 1517})) {
    atr_command(code, b);
    return true;
  }
  if ((code >= 60 && code <= 67) || in(code, {1409, 1410, 1472, 1473, 1459, 1460})) {
    lay_command(code, b);
    return true;
  }
  if ((code >= 51 && code <= 59) || (code >= 130 && code <= 133) || (code >= 136 && code <= 140)) {
    vf_command(code, b);
    return true;
  }
  if (in(code, {1400, 1401, 1419, 1420, 1421, 1422, 1423, 1424, 1425, 1426, 1462})) {
    exd_command(code, b);
    return true;
  }
  if (code == 1499) {
    int32_t n = qor::ld_i32(b + kArg);
    // Numbers outside 0 to 49 are ignored, yet the command still counts as taken.
    if (n >= 0 && n < 50) exd_debug(n);
    return true;
  }
  if (code >= 1501 && code <= 1508) {
    pex_command(code, b);
    return true;
  }
  if (code == 1509 || code == 1510) {
    laydisp_command(code, b);
    return true;
  }
  if (in(code, {1427, 1428, 1429, 1430, 1431, 1432, 1433, 1434, 1437, 1438, 1477, 1478, 1479, 1480, 1481, 1482,
                1483})) {
    colour_command(code, b);
    return true;
  }
  if (in(code, {1454, 1455, 1487, 1488})) {
    layer_group_command(code, b);
    return true;
  }
  if (in(code, {26, 27, 44, 45, 141, 151, 152, 153, 801, 802, 803, 804, 807, 808, 809, 819, 850, 851, 1412,
                1461, 1513, 1514})) {
    elem_services(code, b);
    return true;
  }
  if (code == 1301 || (code >= 1303 && code <= 1316)) {
    font_command(code, b);
    return true;
  }
  if (in(code, {1470, 1471})) {
    // 1470 sets the flag and 1471 clears it.
    sch_all_ = code == 1470;
    return true;
  }
  // The codes 1413 to 1417, 1439 and 1441 to 1443 reach the default branch of elem_command and so
  // change nothing.
  if (in(code, {1413, 1414, 1415, 1416, 1417, 1439, 1441, 1442, 1443, 1474, 1485, 1440, 1444, 1445, 1448, 1446,
                1447, 1449, 1486})) {
    elem_command(code, b);
    return true;
  }
  (void)changes;
  return false;
}

}  // namespace dbeng
