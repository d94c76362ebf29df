// y1sport: the printers of the suite's print system. The list lives in the
// workspace's settings/print.ini:
//   [PRINTSYSTEM_PRINTERS]  name = kind[,hidden]   (in the listing order)
//   [PRINTSYSTEM]           CURRENT = the current printer (kind 2)
//                           HIDE = Windows printers the print system keeps
//                                  for itself, separated by ";"
// Names are zero-terminated code page 932 texts; name buffers hold 256
// bytes. Programs load the library by name ("liby1sport.so").
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// What NbxPrn_Get_PrinterInfo fills.
struct QOR_PACKED NbxPrnInfo {
  int32_t number;   // position in the list, from 1
  int32_t hidden;   // 1: a printer not to be listed
  int32_t kind;     // 0 and 2 are printers of documents; others are plotters
  int32_t reserved;
};
QOR_RECORD(NbxPrnInfo, 16);
QOR_OFFSET(NbxPrnInfo, hidden, 4);
QOR_OFFSET(NbxPrnInfo, kind, 8);

// Number of printers of the print system.
int32_t NbxPrn_Get_PrinterCount(void);
// Brackets a listing (the list is read at the start); 0 on success.
int32_t NbxPrn_Get_PrinterList_stt(void);
int32_t NbxPrn_Get_PrinterList_end(void);
// Name of printer `index` (from 1) into `name`; 0 on success, -1 past the
// list.
int32_t NbxPrn_Get_PrinterList(int32_t index, char* name);
// The current printer of `kind` into `name`; 0 on success, -1 when none.
int32_t NbxPrn_Get_CurrentPrinter(int32_t kind, char* name);
// The record of the printer `name` (`kind` 1 asks for the full record);
// non-zero on success, 0 when there is no such printer.
int32_t NbxPrn_Get_PrinterInfo(const char* name, int32_t kind, NbxPrnInfo* info);
// Makes `name` the current printer of `kind`; 0 on success.
int32_t NbxPrn_Set_CurrentPrinter(int32_t kind, const char* name);
// 1 when `name` is a printer of the print system, else 0.
int32_t NbxPrn_Query_BePrinter(const char* name);
// Whether the Windows printer `name` may be offered beside the print
// system's: 0 when the print system keeps it for itself, else 1.
int32_t NbxPrn_QueryNonDispPrinter_forQor(const char* name);

}  // extern "C"
