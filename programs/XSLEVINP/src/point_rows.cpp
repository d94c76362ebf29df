// Point records of the levelling field book by kind (see point_rows.h).
#include "point_rows.h"

#include <cmath>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "roadcmn/angles.h"

namespace xslevinp::rows {

namespace {

// Each edited column is tied to a byte offset and one of these storage types by a static table
// keyed on the kind in byte 0 of the record. get, put and line_text find the column's slot in that
// table and switch on its type, so a new type needs a case in all three. The list line and the
// heading start from the same ruled blank line and overwrite it at fixed byte positions, which
// keeps them aligned.
enum class Type { Name, Byte, Real, Angle, Side, Aux };

// An Aux slot with offset 0 has no byte of its own: its flag is carried by the kind byte, 6 for
// off and 10 for on.
struct Slot {
  int column;
  int offset;
  Type type;
};

// A column may be listed without a slot. Column 0 is the kind byte itself, and column 12, the
// symbol number, is not in the record at all.
struct KindDef {
  uint8_t kind;
  const char* label;
  std::vector<int> columns;
  std::vector<Slot> slots;
  // Column names by column (empty: none).
  std::vector<std::pair<int, const char*>> names;
};

// "斜距離" and "比距離" end in the console font's metre mark (a
// user-defined character, 0xF08A), filling their 8-column heading.
constexpr const char* kSlope = "斜距離\xF0\x8A";
constexpr const char* kRatio = "比距離\xF0\x8A";

// Built once and never changed, so the pointers handed out by def and slot stay valid. Offsets
// must leave room for the stored size: a name takes 11 bytes (length and 10 characters), a Real 4
// and an Angle 8. In kind 6 the angle at 32 therefore ends at 39 and the next Real starts at 40.
const std::vector<KindDef>& kinds() {
  static const std::vector<KindDef> k = {
      {2, "ﾚ設置", {0, 2, 7}, {{2, 1, Type::Name}, {7, 12, Type::Real}}, {{2, "設 置 点"}, {7, "後視高"}}},
      {3, "設 置", {0, 2, 7}, {{2, 1, Type::Name}, {7, 12, Type::Real}}, {{2, "設 置 点"}, {7, "器械高"}}},
      {4, "後視1", {0, 2, 3, 4, 5, 7},
       {{2, 1, Type::Name}, {7, 12, Type::Real}, {4, 20, Type::Angle}, {3, 28, Type::Real}, {5, 32, Type::Angle}},
       {{2, "後 視 点"}, {3, kSlope}, {4, "水平角α"}, {5, "鉛直角θ"}, {7, "後視高"}}},
      {5, "後視2", {0, 3, 4, 6, 7},
       {{6, 1, Type::Real}, {7, 5, Type::Real}, {3, 9, Type::Real}, {4, 13, Type::Angle}},
       {{3, kSlope}, {4, "鉛直角θ"}, {6, "杭 標 高"}, {7, "後視高"}}},
      {6, "ﾀ ｷ ｵ", {0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13},
       {{2, 1, Type::Name}, {1, 12, Type::Side}, {7, 24, Type::Real}, {9, 28, Type::Real}, {4, 32, Type::Angle},
        {3, 40, Type::Real}, {5, 44, Type::Angle}, {10, 52, Type::Byte}, {11, 53, Type::Byte}, {13, 0, Type::Aux}},
       {{2, "視 準 点"}, {3, kSlope}, {4, "水平角α"}, {5, "鉛直角θ"}, {7, "前視高"}, {9, "杭"}}},
      {7, "ﾎﾟｰ ﾙ", {0, 1, 2, 3, 6, 10, 11, 12, 13},
       {{2, 1, Type::Name}, {1, 12, Type::Side}, {6, 24, Type::Real}, {3, 28, Type::Real}, {10, 32, Type::Byte},
        {11, 33, Type::Byte}, {13, 42, Type::Aux}},
       {{2, "視 準 点"}, {3, kRatio}, {6, "比高ｈ ’"}}},
      {8, "ﾚ ﾍﾞﾙ", {0, 1, 2, 3, 7, 9, 10, 11, 12, 13},
       {{2, 1, Type::Name}, {1, 12, Type::Side}, {7, 24, Type::Real}, {9, 28, Type::Real}, {3, 32, Type::Real},
        {10, 36, Type::Byte}, {11, 37, Type::Byte}, {13, 46, Type::Aux}},
       {{2, "視 準 点"}, {3, "横断距離"}, {7, "前視高"}, {9, "杭"}}},
      {11, "R E M", {0, 2, 3, 6, 7, 9, 10, 11, 12, 13},
       {{2, 1, Type::Name}, {6, 23, Type::Real}, {3, 27, Type::Real}, {10, 31, Type::Byte}, {11, 32, Type::Byte},
        {13, 41, Type::Aux}, {7, 42, Type::Real}, {9, 46, Type::Real}},
       {{2, "視 準 点"}, {3, kRatio}, {6, "比高ｈ ’"}, {7, "目標高"}, {9, "杭"}}},
      {12, "既 知", {0, 2, 3, 6, 9},
       {{2, 1, Type::Name}, {6, 12, Type::Real}, {3, 16, Type::Real}, {9, 20, Type::Real}},
       {{2, "後 視 点"}, {3, "横断距離"}, {6, "杭 標 高"}, {9, "杭"}}},
      {13, "遠 隔", {0, 2, 7}, {{2, 1, Type::Name}, {7, 12, Type::Real}}, {{2, "設 置 点"}, {7, "後視高"}}},
      {14, "比 高", {0, 1, 2, 3, 6, 7, 9, 10, 11, 12, 13},
       {{2, 1, Type::Name}, {6, 23, Type::Real}, {3, 27, Type::Real}, {10, 31, Type::Byte}, {11, 32, Type::Byte},
        {13, 41, Type::Aux}, {7, 42, Type::Real}, {9, 46, Type::Real}, {1, 50, Type::Side}},
       {{2, "視 準 点"}, {3, "水平距離"}, {6, "比高ｈ ’"}, {7, "目標高"}, {9, "杭"}}},
  };
  return k;
}

// Kinds 10 and 9 have no entry of their own; they borrow the layouts of 6 and 8. This lets put
// switch between the paired kinds without moving data. Kinds that are not in the table, the empty
// kind 15 among them, give null.
const KindDef* def(uint8_t kind) {
  if (kind == 10) kind = 6;
  if (kind == 9) kind = 8;
  for (const KindDef& d : kinds())
    if (d.kind == kind) return &d;
  return nullptr;
}

// Null covers both an unknown kind and a column without a slot, so callers test the result before
// using the offset.
const Slot* slot(uint8_t kind, int column) {
  const KindDef* d = def(kind);
  if (d == nullptr) return nullptr;
  for (const Slot& s : d->slots)
    if (s.column == column) return &s;
  return nullptr;
}

struct Place {
  int pos, width;
};
// Indexed by column number. Columns 5 and 6 overlap but end at the same byte, 50, just before the
// separator at 51; no kind lists both. No kind lists column 8, whose entry only keeps the index in
// step.
constexpr Place kPlaces[14] = {{4, 2}, {8, 1}, {10, 10}, {21, 8}, {30, 10}, {41, 10}, {43, 8},
                               {52, 6}, {0, 0},  {59, 6},  {66, 1}, {68, 1}, {70, 4}, {75, 1}};
constexpr int kSeparators[] = {3, 7, 9, 20, 29, 40, 51, 58, 65, 67, 69, 74};

// Overwrites in place, so a text shorter than w leaves the rest of its area as it was. Bytes that
// would fall beyond the line are dropped, and the line never grows.
void place(std::string& line, int pos, const std::string& text, int w) {
  std::string t = text.substr(0, qor::safe_cut(text, size_t(w)));
  for (size_t i = 0; i < t.size() && pos + int(i) < kLineWidth; ++i) line[size_t(pos) + i] = t[i];
}

std::string right(const std::string& t, int w) {
  return t.size() >= size_t(w) ? t : std::string(size_t(w) - t.size(), ' ') + t;
}

// The result is cut to the digits plus one for the point: 2 places and 3 decimals give 6
// characters, 4 and 3 give 8, the widths of the columns they go to.
std::string number(double v, int places, int decimals) {
  uint8_t t[32] = {};
  road::FMPR(v, places, decimals, 0, t);
  std::string s(qor::pstr_view(t));
  return s.substr(0, size_t(places + decimals + 1));
}

std::string separated() {
  std::string line(kLineWidth, ' ');
  for (int s : kSeparators) line[size_t(s)] = '|';
  return line;
}

}  // namespace

void clear(Rec& r, uint8_t kind) {
  r[0] = kind;
  std::memset(r.data() + 1, 0, 53);
}

Rec empty() {
  // The zero initialisation matters, because clear leaves bytes 54 to 61 untouched and they would
  // otherwise be indeterminate.
  Rec r{};
  clear(r);
  return r;
}

uint8_t kind_of_code(int32_t code, uint8_t current) {
  switch (code) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return current == 10 ? 10 : 6;
    case 6: return 7;
    case 7: return current == 9 ? 9 : 8;
    case 8: return 12;
    case 9: return 13;
    case 10: return 11;
    case 11: return 14;
    default: return 0;
  }
}

// Kinds 2 to 8 are simply one above their code; the later ones are mapped singly, with 9 and 10
// showing the codes of 8 and 6. The empty kind would come out as 14, so get and line_text test for
// it first.
int32_t code_of_kind(uint8_t kind) {
  switch (kind) {
    case 9: return 7;
    case 10: return 5;
    case 11: return 10;
    case 12: return 8;
    case 13: return 9;
    case 14: return 11;
    default: return int32_t(kind) - 1;
  }
}

// An unknown or empty kind still offers column 0, where its code can be typed. The list is thus
// never empty, which last_column relies on when it takes the back element.
const std::vector<int>& columns(uint8_t kind) {
  static const std::vector<int> only_kind = {0};
  const KindDef* d = def(kind);
  return d ? d->columns : only_kind;
}

bool has_column(uint8_t kind, int column) {
  for (int c : columns(kind))
    if (c == column) return true;
  return false;
}

int last_column(uint8_t kind) { return columns(kind).back(); }

bool is_sight(uint8_t kind) { return (kind >= 6 && kind <= 11) || kind == 14; }

// The column is not checked and must lie in 0 to 13.
int position(int column) { return kPlaces[column].pos; }
int width(int column) { return kPlaces[column].width; }

Value get(const Rec& r, int column) {
  Value v;
  if (column == 0) {
    v.i = r[0] == kEmpty ? 0 : code_of_kind(r[0]);
    return v;
  }
  const Slot* s = slot(r[0], column);
  // A column the kind doesn't have reads as zero and an empty name.
  if (s == nullptr) return v;
  switch (s->type) {
    case Type::Name: {
      // The length byte is capped at 10 so that a damaged record can't make the name run into the
      // field at offset 12.
      const uint8_t n = r[1] > 10 ? 10 : r[1];
      v.text.assign(reinterpret_cast<const char*>(r.data() + 2), n);
      break;
    }
    case Type::Byte: v.i = r[size_t(s->offset)]; break;
    case Type::Side: v.i = r[size_t(s->offset)] == 0 ? 2 : r[size_t(s->offset)]; break;
    case Type::Aux: v.i = s->offset == 0 ? (r[0] == 10 ? 1 : 0) : r[size_t(s->offset)]; break;
    case Type::Real: v.d = qor::ld_f32(r.data() + s->offset); break;
    case Type::Angle: {
      // Angles are stored in radians; both conversions work in place, and put applies their
      // inverses in the opposite order.
      double a = qor::ld_f64(r.data() + s->offset);
      road::RAD0DEG(a);
      road::DEG0DMS(a);
      v.d = a;
      break;
    }
  }
  return v;
}

void put(Rec& r, int column, const Value& v, bool setup_before) {
  // The kind is not changed through this column; clear sets it along with wiping the fields.
  if (column == 0) return;
  const Slot* s = slot(r[0], column);
  if (s == nullptr) return;
  switch (s->type) {
    case Type::Name: {
      std::string t = v.text.substr(0, qor::safe_cut(v.text, 10));
      // Clears the length and all 10 characters first, so a shorter name leaves no tail of the old
      // one in the record.
      std::memset(r.data() + 1, 0, 11);
      r[1] = uint8_t(t.size());
      std::memcpy(r.data() + 2, t.data(), t.size());
      break;
    }
    case Type::Byte: r[size_t(s->offset)] = uint8_t(v.i); break;
    case Type::Side: r[size_t(s->offset)] = v.i == 2 ? 0 : uint8_t(v.i); break;
    case Type::Aux:
      if (s->offset == 0) {
        // Only kinds 6 and 10 reach this slot. As def maps 10 to 6, the flag can be switched off
        // again by the same route.
        r[0] = v.i == 0 ? 6 : 10;
      } else {
        r[size_t(s->offset)] = uint8_t(v.i);
        // Kinds 8 and 9 are chosen anew whenever this column is stored; other kinds keep theirs
        // and only the byte changes.
        if (r[0] == 8 || r[0] == 9) r[0] = setup_before ? 9 : 8;
      }
      break;
    case Type::Real: qor::st_f32(r.data() + s->offset, float(v.d)); break;
    case Type::Angle: {
      double a = v.d;
      road::DMS0DEG(a);
      road::DEG0RAD(a);
      qor::st_f64(r.data() + s->offset, a);
      break;
    }
  }
}

std::string line_text(int line, const Rec& r, bool symbols, int32_t symbol) {
  std::string out = separated();
  place(out, 0, right(std::to_string(line), 3), 3);
  // An empty line shows its number between the separators and nothing else.
  if (r[0] == kEmpty) return out;
  place(out, 4, right(std::to_string(code_of_kind(r[0])), 2), 2);
  for (int c : columns(r[0])) {
    if (c == 0) continue;
    const Value v = get(r, c);
    // Has to come before the slot lookup, which finds nothing for column 12; the number comes from
    // the caller.
    if (c == 12) {
      if (symbols) place(out, 70, right(std::to_string(symbol), 4), 4);
      continue;
    }
    const Slot* s = slot(r[0], c);
    if (s == nullptr) continue;
    switch (s->type) {
      case Type::Name: place(out, position(c), v.text, 10); break;
      case Type::Byte:
      case Type::Side:
      case Type::Aux: place(out, position(c), std::to_string(v.i), 1); break;
      case Type::Real:
        // Columns 7 and 9 are 6 characters wide; the other Real columns, 3 and 6, are 8 wide and
        // take two more whole digits.
        if (c == 7 || c == 9)
          place(out, position(c), number(v.d, 2, 3), 6);
        else
          place(out, position(c), number(v.d, 4, 3), 8);
        break;
      case Type::Angle: {
        uint8_t t[32] = {};
        // Formats the stored radians directly, not the packed value that get returned in v.
        road::ANGPR(qor::ld_f64(r.data() + s->offset), 10, 0, 0, t);
        place(out, position(c), std::string(qor::pstr_view(t)), 10);
        break;
      }
    }
  }
  return out;
}

std::string heading(uint8_t kind) {
  std::string out = separated();
  place(out, 0, "NO.", 3);
  const KindDef* d = def(kind);
  if (d == nullptr) return out;
  // The 5 bytes from position 4 cover the code, the separator at 7 and the side column at 8, so
  // this label deliberately replaces that separator.
  place(out, 4, d->label, 5);
  for (const auto& [column, name] : d->names) {
    // Columns 5 and 6 share the area from 41: a value column's heading
    // takes the whole area.
    if (column == 6)
      place(out, 41, name, 10);
    else
      place(out, position(column), name, width(column));
  }
  // These headings are the same for each sight kind, so they are not repeated in the names of the
  // table.
  if (is_sight(kind)) {
    place(out, 66, "J", 1);
    place(out, 68, "C", 1);
    place(out, 70, "記号", 4);
    place(out, 75, "ﾎ", 1);
  }
  return out;
}

}  // namespace xslevinp::rows
