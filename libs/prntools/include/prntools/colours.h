// The rasteriser's print conditions and colours: the printing sheet and
// its pen-rank rules, the device ledger, the 15-colour table of a device,
// the full-colour rules, and the colour table of a run with the record
// numbers of each colour's elements.
#pragma once

#include <cstdint>

extern "C" {

// ---- printing sheet ---------------------------------------------------------
constexpr int32_t kTqdSheetSize = 2048;
// Reads the first 2048 bytes: 1 when done, else a console line and 0.
int32_t TqdPrn_QueryPrintingSheet(const char* path, uint8_t* sheet);
// Raster text: byte 364 bit 0, and not (class 2 with byte 213 of 3 or 4).
int32_t TqdPrn_RasterTextOn(const uint8_t* sheet);
// Outline font: for the font kinds 0, 1, 2, 10, 11, 12, 98, 99 a negative
// substitution field of the kind; any other font number from 100.
int32_t TqdPrn_IsOutlineFont(const uint8_t* sheet, int32_t font);
// A pen rank's group (0..4) and index (1..10) as byte 1666 splits ranks;
// 0 when the rank is not printable that way.
int32_t TqdPrn_RankGroup(const uint8_t* sheet, int32_t rank, int32_t* group, int32_t* index);
// The rank's pen index is enabled in its group's mask.
int32_t TqdPrn_RankEnabled(const uint8_t* sheet, int32_t rank);
// The printed rank of an element (0 = not printed): `pen` its pen number,
// `string` true for strings and centred strings, `terms_rank` the rank the
// rank terms give for its layer and pen (-1 when no term applies).
int32_t TqdPrn_PrintRank(const uint8_t* sheet, int32_t pen, bool string, int32_t terms_rank);
// The colour number of a rank for 15-colour output (pen entry of the
// rank's index and group).
int32_t TqdPrn_RankColourNo(const uint8_t* sheet, int32_t rank);
int32_t TqdPrn_DeviceId(const uint8_t* sheet);
int32_t TqdPrn_FullColour(const uint8_t* sheet);

// ---- device ledger ------------------------------------------------------------
// The four 256-byte records of the device (common, parameters, pens,
// fonts) from the ledger in the print system's folder: 1, or console
// lines and 0.
int32_t TqdPrn_DeviceRead(int32_t device_id, uint8_t* block1024);

// ---- colours ---------------------------------------------------------------------
// The 15-colour table "<folder>\<device id>.CLR": lines " %hd %d %d %d"
// give red, green, blue of colour 1, 2, ...; the count read (0 when the
// file is missing: every colour number is then black).
int32_t TqdClr_Load15(const char* folder, int32_t device_id, uint8_t table[15][3]);
// The colour of a colour number in 15-colour output: the table's entry for
// 1 .. count, black for any other number.
void TqdClr_Colour15(const uint8_t table[15][3], int32_t count, int32_t colour_no, uint8_t rgb[3]);
// The device whose full-colour settings a device uses (12003 uses 12001's).
int32_t TqdClr_SettingsDevice(int32_t device_id);

struct TqdFullColour {
  int32_t select;       // 2 white to black, 3 all black, 4 replacement
  int32_t select4_mode; // 0 exact, other nearest
  uint8_t data_rgb[16][3];
  uint8_t chg_rgb[16][3];
  uint8_t has_chg[16];
};
// Select 2, mode 0, the sixteen reference colours, no replacements.
void TqdClr_FullDefaults(TqdFullColour* settings);
// Reads the full-colour settings, the profile "<folder>\H<device id>.CLR"
// of the device whose settings the device uses: information/select and
// select4_mode (version, select and select4_mode written with "1", "2",
// "0" when missing), chg_rgb "1".."16" (a missing key: no replacement),
// data_rgb "1".."16" (all sixteen defaults written when one is missing).
// An empty folder is the current folder.
// 0; -1 when the folder gives no path (the defaults then stand); 1 when a
// missing default could not be written (the defaults stand for it).
int32_t TqdClr_LoadFull(const char* folder, int32_t device_id, TqdFullColour* settings);
// Hue in degrees [0, 360) of the colour's chroma (atan2(R - Y, B - Y)).
double TqdClr_Hue(uint8_t red, uint8_t green, uint8_t blue);
// The reference entry (1..16) nearest the colour: by hue for a coloured
// colour, by brightness among the grey entries for a grey one.
int32_t TqdClr_Nearest(const TqdFullColour* settings, const uint8_t rgb[3]);
// Applies the colour rule in place.
void TqdClr_ApplyRule(const TqdFullColour* settings, uint8_t rgb[3]);

// ---- the colour table of a run ------------------------------------------------
struct TqdColourTable;
// Capacity 256 for full colour, else 16.
TqdColourTable* TqdClr_TableCreate(int32_t full_colour);
void TqdClr_TableFree(TqdColourTable* table);
// The colour's index: the existing one, count + 1 for a new one while
// there is room, else 0. With a record number > 0 it joins the colour's
// list.
int32_t TqdClr_TableAdd(TqdColourTable* table, const uint8_t rgb[3], int32_t record);
int32_t TqdClr_TableCount(const TqdColourTable* table);
// 0 and the colour of index i (from 1), else -1 and white.
int32_t TqdClr_TableColour(const TqdColourTable* table, int32_t i, uint8_t rgb[3]);
// The k-th (from 1) record number of colour i; 0 past the end.
int32_t TqdClr_TableRecord(const TqdColourTable* table, int32_t i, int32_t k);
int32_t TqdClr_TableRecordCount(const TqdColourTable* table, int32_t i);

}  // extern "C"
