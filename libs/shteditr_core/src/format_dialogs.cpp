/*
 * Holds the editable state behind the cell format, colour, text, chart size and length dialogs,
 * and converts it to and from the stored form. Stored lengths and sizes are whole tenths, while
 * the models show them as decimals or as entries of fixed string lists. Format data goes in
 * through Load, is edited as plain fields and comes out through Store, which builds on the copy
 * Load kept. The ValidateOk methods fill the refusal and return false at the first failed check;
 * on success they leave it untouched.
 */
#include "shteditr_core/format_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4shtgfx/units.h"

namespace shted {

namespace {

std::string one_decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Compares bytes exactly, so "9.0" does not find "9". The first match wins, and -1 means not
// found.
int32_t index_of(const std::vector<std::string>& list, const std::string& s) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == s) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- format

TextFormatModel::TextFormatModel() = default;

// Run this before Load, which looks the cell's face up in Faces. Faces already held are replaced,
// but FaceIndex is not adjusted to the new list.
void TextFormatModel::LoadInstalledFaces() {
  std::vector<std::string> all;
  EnumFontNames(true, all);
  Faces.clear();
  for (auto& f : all)
    if (f.empty() || f[0] != '@') Faces.push_back(f);
}

// Entries must be spelled as SizeText spells them, because Load finds the size by string
// comparison and Store parses the entry back with atof.
const std::vector<std::string>& TextFormatModel::SizeList() {
  static const std::vector<std::string> list = {"6",  "7",  "8",  "9",  "9.5", "10", "11", "12", "14",
                                                "16", "18", "20", "22", "24",  "26", "28",   "36", "48", "72"};
  return list;
}

const std::vector<std::string>& TextFormatModel::SpacingList() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    // Steps of 0.5 from "0.0" to "20.0"; the ".0" stays, matching SpacingText.
    for (int32_t i = 0; i <= 40; ++i) l.push_back(one_decimal(i * 0.5));
    return l;
  }();
  return list;
}

const std::vector<std::string>& TextFormatModel::DirectionList() {
  static const std::vector<std::string> list = {"縦書き", "横書き", "横書き(右→左)", "横書き(上→下)",
                                                "横書き(下→上)"};
  return list;
}
const std::vector<std::string>& TextFormatModel::HAlignList() {
  static const std::vector<std::string> list = {"左寄せ", "中央揃え", "右寄せ", "均等割り"};
  return list;
}
const std::vector<std::string>& TextFormatModel::VAlignList() {
  static const std::vector<std::string> list = {"上寄せ", "中央揃え", "下寄せ"};
  return list;
}

// Takes tenths and drops a trailing ".0": 95 gives "9.5", 100 gives "10".
std::string TextFormatModel::SizeText(uint16_t size) {
  std::string s = one_decimal(size / 10.0);
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string TextFormatModel::SpacingText(uint16_t spacing) { return one_decimal(spacing / 10.0); }

void TextFormatModel::Load(const CdaCellAttr& a) {
  // Keeps the whole record so that Store can return the bytes this model does not edit.
  loaded_ = a;
  // strnlen bounds the read, as a face that fills its field has no terminating zero.
  std::string face(a.face, strnlen(a.face, sizeof a.face));
  FaceIndex = index_of(Faces, face);
  // An unlisted face falls to the last entry, or to -1 when Faces is empty.
  if (FaceIndex < 0) FaceIndex = static_cast<int32_t>(Faces.size()) - 1;
  int32_t style = a.style;
  // Removes the 8 so that the tests below see 0 to 7. Style 13 becomes 5: underlined and bold, not
  // italic.
  if (style > 7) style -= 8;
  Underline = style > 3;
  Italic = style % 4 > 1;
  Bold = style % 2 == 1;
  // A size or a spacing not in the list leaves the list as it was.
  if (int32_t i = index_of(SizeList(), SizeText(a.size)); i >= 0) SizeIndex = i;
  if (int32_t i = index_of(SpacingList(), SpacingText(a.spacing)); i >= 0) SpacingIndex = i;
  Colour = a.colour;
  Direction = a.direction;
  HAlign = a.h_align;
  VAlign = a.v_align;
  Wrap = a.wrap != 0;
  Left = a.margin_left / 10.0;
  Right = a.margin_right / 10.0;
  Top = a.margin_top / 10.0;
  Bottom = a.margin_bottom / 10.0;
}

void TextFormatModel::Store(CdaCellAttr& a) const {
  a = loaded_;  // the first byte and the bytes from 55 on go back unchanged
  // Clears the old name first, so no tail of it remains behind a shorter one. Copying one byte
  // less than the field then keeps a final zero. With no valid index the name stays empty.
  std::memset(a.face, 0, sizeof a.face);
  if (FaceIndex >= 0 && FaceIndex < static_cast<int32_t>(Faces.size()))
    std::strncpy(a.face, Faces[FaceIndex].c_str(), sizeof a.face - 1);
  a.style = static_cast<uint8_t>((Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0));
  // With no list entry selected the loaded value is kept: the list shows
  // no number that could be read.
  if (SizeIndex >= 0) a.size = static_cast<uint16_t>(std::atof(SizeList()[SizeIndex].c_str()) * 10 + 1e-9);
  a.colour = Colour;
  a.direction = static_cast<uint8_t>(Direction);
  if (SpacingIndex >= 0)
    a.spacing = static_cast<uint16_t>(std::atof(SpacingList()[SpacingIndex].c_str()) * 10 + 1e-9);
  a.h_align = static_cast<uint8_t>(HAlign);
  a.v_align = static_cast<uint8_t>(VAlign);
  a.wrap = Wrap ? 1 : 0;
  // The cast truncates, so the small addition keeps a product just under a whole number from
  // losing a tenth.
  a.margin_left = static_cast<uint16_t>(Left * 10 + 1e-9);
  a.margin_right = static_cast<uint16_t>(Right * 10 + 1e-9);
  a.margin_top = static_cast<uint16_t>(Top * 10 + 1e-9);
  a.margin_bottom = static_cast<uint16_t>(Bottom * 10 + 1e-9);
}

// ---------------------------------------------------------------- colour

static constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Colours carry red in the lowest byte, so rgb(255, 0, 0) is 255.
const std::array<uint32_t, 16>& ColourPickModel::DefaultPalette() {
  static const std::array<uint32_t, 16> p = {
      rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0), rgb(0, 0, 128),   rgb(128, 0, 128),
      rgb(0, 128, 128),   rgb(128, 128, 128), rgb(192, 192, 192), rgb(255, 0, 0), rgb(0, 255, 0), rgb(255, 255, 0),
      rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
  return p;
}

ColourPickModel::ColourPickModel() : Palette(DefaultPalette()) {}

// The caller's table must hold 16 colours of four bytes, the 64 bytes copied here and in
// StoreTable.
void ColourPickModel::LoadTable(const uint32_t* colours) {
  std::memcpy(Palette.data(), colours, 64);
  Changed = false;
}

void ColourPickModel::StoreTable(uint32_t* colours) const { std::memcpy(colours, Palette.data(), 64); }

// Takes the first equal square when the palette repeats a colour; Selected stays -1 when none
// matches.
void ColourPickModel::Preselect(uint32_t colour) {
  Selected = -1;
  for (int32_t i = 0; i < 16; ++i)
    if (Palette[i] == colour) {
      Selected = i;
      return;
    }
}

// Without a selection the result is 0, the same value as black; check Selected to tell them apart.
uint32_t ColourPickModel::SelectedColour() const { return Selected >= 0 ? Palette[Selected] : 0; }

// Four squares to a row at a pitch of 36, each 35 wide with a gap of one. Square 6 lies in column
// 2, row 1: left 73, top 37.
void ColourPickModel::SquareRect(int32_t square, int32_t& left, int32_t& top, int32_t& size) {
  left = 1 + 36 * (square % 4);
  top = 1 + 36 * (square / 4);
  size = 35;
}

// ------------------------------------------------------------ text input

bool TextInputModel::ValidateOk(Refusal& r) const {
  // Empty text is accepted only when TitleKind is set.
  if (!TitleKind && Text.empty()) {
    r = {"テキストを入力してください", "Edit"};
    return false;
  }
  return true;
}

// ---------------------------------------------------------- chart creation

bool ChartMakeModel::ValidateOk(Refusal& r) const {
  // Rows are checked before columns, so when both are out of range only the row refusal is
  // reported.
  if (Rows < 1 || Rows > MaxRows) {
    r = {"入力範囲(1～" + std::to_string(MaxRows) + ")外です", "Gyouran"};
    return false;
  }
  if (Columns < 1 || Columns > MaxColumns) {
    r = {"入力範囲(1～" + std::to_string(MaxColumns) + ")外です", "Returan"};
    return false;
  }
  return true;
}

// ---------------------------------------------------- lengths with a unit

LengthModel::LengthModel(Kind k) : kind(k) {
  MinShown = to_unit(0);
  // The upper limit is 1000 tenths of a millimetre, shown as 100.0 in millimetres.
  MaxShown = to_unit(1000);
  if (k == kGridPitch) SetValue(50);
}

std::string LengthModel::Caption() const {
  switch (kind) {
    case kRowHeight: return "行の高さ設定";
    case kColumnWidth: return "列の幅設定";
    default: return "グリッド設定";
  }
}

std::string LengthModel::GroupTitle() const {
  switch (kind) {
    case kRowHeight: return "行の高さ";
    case kColumnWidth: return "列の幅";
    default: return "グリッド間隔";
  }
}

std::string LengthModel::UnitLabel(int32_t unit) { return unit == kUnitInch ? "inc" : unit == kUnitPoint ? "pt" : "mm"; }

// Takes tenths of a millimetre, converts them for the current Unit and divides by ten for display.
double LengthModel::to_unit(uint16_t v) const {
  if (Unit == kUnitInch) v = mmToinc(v, nullptr);
  else if (Unit == kUnitPoint) v = mmTopt(v, nullptr);
  return v / 10.0;
}

void LengthModel::SetValue(uint16_t tenths_mm) { Shown = to_unit(tenths_mm); }

uint16_t LengthModel::GetValue() const {
  // Rounds to whole tenths, then clamps before the cast, since converting a double outside the
  // range of uint16_t is undefined. In millimetres 12.34 gives 123. The dialog's own limits are
  // not applied here: 120 gives 1200, which only ValidateOk refuses.
  double t = std::nearbyint(Shown * 10);
  uint16_t v = static_cast<uint16_t>(t < 0 ? 0 : t > 65535 ? 65535 : t);
  if (Unit == kUnitInch) return incTomm(v, nullptr);
  if (Unit == kUnitPoint) return ptTomm(v, nullptr);
  return v;
}

void LengthModel::SetUnit(int32_t unit) {
  // Read the value while the old Unit still applies; after the switch the shown number would be
  // taken as a length in the new unit. The limits are then recomputed, as they too are held in the
  // shown unit.
  uint16_t v = GetValue();
  Unit = unit;
  MinShown = to_unit(0);
  MaxShown = to_unit(1000);
  SetValue(v);
}

bool LengthModel::ValidateOk(Refusal& r) const {
  // The tolerance lets a value equal to a limit pass despite floating-point error.
  if (Shown < MinShown - 1e-9 || Shown > MaxShown + 1e-9) {
    r = {"入力値が範囲を超えています。入力範囲は" + one_decimal(MinShown) + "～" + one_decimal(MaxShown) + "です。",
         "Edit"};
    return false;
  }
  return true;
}

}  // namespace shted
