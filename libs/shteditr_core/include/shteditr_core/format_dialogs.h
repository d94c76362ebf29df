// Models of the attribute dialogs of the form editor: character format,
// the colour palette, the text input, chart creation, and the length
// dialogs (row height, column width, grid pitch) with their unit switch.
// The widgets show a model, hand the user's changes to it and ask
// `ValidateOk` before closing with OK: a refusal gives the reason and the
// field to focus, and the widget beeps, shows it and keeps the dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "y4cdocio/records.h"

namespace shted {

// A refused OK: the message (code page 932) and the field to focus.
struct Refusal {
  std::string message;
  std::string field;
};

// ---------------------------------------------------------------- format

class TextFormatModel {
 public:
  TextFormatModel();
  // The face-name list: the installed Japanese families without the
  // vertical ("@") ones. Tests and widgets may set it instead.
  void LoadInstalledFaces();

  std::vector<std::string> Faces;
  static const std::vector<std::string>& SizeList();     // "6" .. "72"
  static const std::vector<std::string>& SpacingList();  // "0.0" .. "20.0"
  static const std::vector<std::string>& DirectionList();
  static const std::vector<std::string>& HAlignList();
  static const std::vector<std::string>& VAlignList();
  // A size or spacing (0.1 pt) as the lists show it: one decimal, a size
  // without a trailing ".0".
  static std::string SizeText(uint16_t size);
  static std::string SpacingText(uint16_t spacing);

  void Load(const CdaCellAttr& attr);
  void Store(CdaCellAttr& attr) const;

  int32_t FaceIndex = -1;
  bool Bold = false, Italic = false, Underline = false;
  int32_t SizeIndex = -1;      // -1: the loaded size is not in the list
  uint32_t Colour = 0;
  int32_t Direction = 0;
  int32_t SpacingIndex = -1;
  int32_t HAlign = 0, VAlign = 0;
  bool Wrap = false;
  double Left = 0, Right = 0, Top = 0, Bottom = 0;  // mm

 private:
  CdaCellAttr loaded_{};
};

// ---------------------------------------------------------------- colour

class ColourPickModel {
 public:
  static const std::array<uint32_t, 16>& DefaultPalette();
  ColourPickModel();
  void LoadTable(const uint32_t* colours);  // 16 colours; clears Changed
  void StoreTable(uint32_t* colours) const;
  void Preselect(uint32_t colour);
  uint32_t SelectedColour() const;
  void Click(int32_t square) { Selected = square >= 0 && square < 16 ? square : Selected; }
  // The square's rectangle (bevel) inside the palette window.
  static void SquareRect(int32_t square, int32_t& left, int32_t& top, int32_t& size);

  std::array<uint32_t, 16> Palette{};
  int32_t Selected = -1;
  bool Changed = false;
};

// ------------------------------------------------------------ text input

class TextInputModel {
 public:
  void SetKind(int32_t kind) { TitleKind = kind == 1; }
  int32_t GetKind() const { return TitleKind ? 1 : 0; }
  std::string GetText() const { return TitleKind ? Title : Text; }
  bool ValidateOk(Refusal& r) const;

  bool TitleKind = false;
  std::string Title, Text;
};

// ---------------------------------------------------------- chart creation

class ChartMakeModel {
 public:
  bool ValidateOk(Refusal& r) const;
  int32_t Rows = 1, Columns = 1;
  int32_t MaxRows = 100, MaxColumns = 100;
};

// ---------------------------------------------------- lengths with a unit

enum : int32_t { kUnitMm = 0, kUnitInch = 1, kUnitPoint = 2 };

class LengthModel {
 public:
  enum Kind { kRowHeight, kColumnWidth, kGridPitch };
  explicit LengthModel(Kind kind);
  std::string Caption() const;
  std::string GroupTitle() const;
  static std::string UnitLabel(int32_t unit);

  void SetValue(uint16_t tenths_mm);
  uint16_t GetValue() const;
  void SetUnit(int32_t unit);
  bool ValidateOk(Refusal& r) const;

  Kind kind;
  int32_t Unit = kUnitMm;
  double Shown = 0;             // in the unit, one decimal
  double MinShown = 0, MaxShown = 100.0;

 private:
  double to_unit(uint16_t tenths_mm) const;
};

}  // namespace shted
