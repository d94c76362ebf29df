// The printing side of the suite: printers, their DEVMODE and print jobs.
//
// Printers come from the workspace settings, settings/print.ini: section
// [PRINTER] DEFAULT names the default printer (the one y4apspl reads), and
// section [PRINTERS] holds one line per printer, its name = its port. A port
// "FOLDER\*.PDF" or "FOLDER\*.PS" (a suite folder, or one beginning with a
// special folder, see WspSpecialFolder) writes each job as the job's name
// with that extension into the folder; "FILE:" writes only where the job
// names an output file (PDF, or PostScript when the file ends ".PS");
// "CUPS:QUEUE" hands each job as a PDF file to that CUPS queue (a job the
// queue does not take fails at its end).
// Pages are drawn on a cairo surface whose units are points (72 dots per
// inch); the printable area is the whole paper.
//
// Texts are code page 932; paths are suite paths.
#pragma once

#include <cstdint>

#include "qcore/record.h"

// DEVMODE fields and values.
enum : int16_t {
  WSP_PORTRAIT = 1, WSP_LANDSCAPE = 2,
  WSP_PAPER_LETTER = 1, WSP_PAPER_A3 = 8, WSP_PAPER_A4 = 9, WSP_PAPER_A5 = 11, WSP_PAPER_B4 = 12,
  WSP_PAPER_B5 = 13, WSP_PAPER_USER = 256,
};
enum : uint32_t { WSP_DM_ORIENTATION = 1, WSP_DM_PAPERSIZE = 2, WSP_DM_PAPERLENGTH = 4, WSP_DM_PAPERWIDTH = 8 };

// Our DEVMODE: the printer, orientation and paper (lengths in 0.1 mm; a
// user-defined size takes paper_length x paper_width, portrait).
struct QOR_PACKED WspDevMode {
  char device_name[32];   // zero-terminated
  uint16_t size;          // sizeof(WspDevMode)
  uint16_t reserved0;
  uint32_t fields;        // WSP_DM_* bits that are set
  int16_t orientation;    // WSP_PORTRAIT / WSP_LANDSCAPE
  int16_t paper_size;     // WSP_PAPER_*
  int16_t paper_length;
  int16_t paper_width;
  int16_t resolution;     // dots per inch (72)
  uint8_t reserved[14];
};
QOR_RECORD(WspDevMode, 64);

// Device capabilities asked with WspGetDeviceCaps.
enum : int32_t {
  WSP_LOGPIXELSX = 88, WSP_LOGPIXELSY = 90, WSP_PHYSICALWIDTH = 110, WSP_PHYSICALHEIGHT = 111,
  WSP_PHYSICALOFFSETX = 112, WSP_PHYSICALOFFSETY = 113,
};

typedef struct WspDc WspDc;

extern "C" {

// The printers' names, each zero-terminated, the list ending with an empty
// name; answers the bytes needed (the list is cut at `size`).
int32_t WspEnumPrinters(char* names, int32_t size);
// The default printer's name (`size` bytes at most); 0, or -1 when none is
// configured or it is not in the list.
int32_t WspGetDefaultPrinter(char* name, int32_t size);
// A printer's port text; 0, or -1 for an unknown printer.
int32_t WspGetPrinterPort(const char* printer, char* port, int32_t size);
// The printer's own DEVMODE (A4 portrait); 0, or -1 for an unknown printer.
int32_t WspGetDefaultDevMode(const char* printer, WspDevMode* out);
// Brings a DEVMODE in line with a printer: its name, a paper size the
// printer knows (else A4), lengths filled in for named sizes. 0, or -1.
int32_t WspAdaptDevMode(const char* printer, WspDevMode* dm);
// Sets the paper of a sheet's paper kind: 13 A3, 14 A4, 15 A5, 24 B4, 25
// B5; 1, 2, 3 the user sizes 2794 x 2540, 2794 x 3810, 3048 x 3810 (length
// x width, 0.1 mm); other kinds leave the paper as it is.
void WspSetSheetPaper(WspDevMode* dm, int32_t kind);
// The paper's width and height in 0.1 mm as the DEVMODE sets it (turned
// for landscape).
void WspPaperSize(const WspDevMode* dm, int32_t* width, int32_t* height);
// A special folder as a suite path ending in "\": 0 documents, 1 desktop,
// from print.ini [FOLDERS] DOCUMENTS / DESKTOP (defaults "C:\Documents\" and
// "C:\Desktop\"). 0, or -1 when it is not set (empty).
int32_t WspSpecialFolder(int32_t which, char* folder, int32_t size);
// The folder of a port "FOLDER\*.PDF" / "FOLDER\*.PS" (any case) as a suite
// path ending in "\", a leading "MY DOCUMENTS\", "PERSONAL\",
// "マイドキュメント\" or "ﾏｲﾄﾞｷｭﾒﾝﾄ\" replaced by the documents folder and
// "DESKTOP\", "デスクトップ\" or "ﾃﾞｽｸﾄｯﾌﾟ\" by the desktop. `ext` (4 bytes at
// least) gets ".PDF" or ".PS". 0; -1 no "*.PDF" or "*.PS" in the port; -2
// a special folder that is not set; -3 an empty folder.
int32_t WspPortFolder(const char* port, char* folder, int32_t size, char* ext);

// A device context of a printer ("WINSPOOL" as the driver), with a copy of
// the DEVMODE (null: the printer's own); null for an unknown printer.
WspDc* WspCreateDC(const char* driver, const char* printer, const WspDevMode* dm);
void WspDeleteDC(WspDc* dc);
int32_t WspGetDeviceCaps(WspDc* dc, int32_t index);
// Starts a job: the job's name and an output file (null or empty: where
// the port says). A job id above 0, or -1 when the output cannot be made.
int32_t WspStartDoc(WspDc* dc, const char* doc_name, const char* output);
// Sends the jobs of a device context to an output file (suite path)
// whatever the job names; 0, or -1.
int32_t WspSetOutput(WspDc* dc, const char* output);
// Pages: > 0 on success, else -1.
int32_t WspStartPage(WspDc* dc);
int32_t WspEndPage(WspDc* dc);
// Ends the job and writes the file whole; > 0, else -1 (nothing is left).
int32_t WspEndDoc(WspDc* dc);
// Abandons the job and removes its output.
int32_t WspAbortDoc(WspDc* dc);
// The cairo surface of the running job (`cairo_surface_t*`), else null.
void* WspSurface(WspDc* dc);
// The host path of the last job's output file (empty before a job).
const char* WspOutputPath(WspDc* dc);
}
