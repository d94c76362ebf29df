// PDFHOST: the PDF creation service, by role. It knows the three PDF
// printers (the PDF writer, the distiller and the PDF printer that writes
// into the folder of its port), their DEVMODEs, whether the older drivers
// are present and usable, the writer's output file, and distils PostScript
// files with ps2pdf.
//
// Settings: settings/print.ini, section [PDFHOST]: WRITER, DISTILLER and
// PDFPRINTER (printer names of [PRINTERS]), OLDDRIVERS, WRITER_USABLE and
// DISTILLER_USABLE (0 or 1), JOBOPTIONS (the job-options folder, a suite
// path), DEFAULT_JOBOPTIONS (1: use a printer's default job options),
// WAIT_SECONDS (how long a caller waits for the PDF printer's file; 0 no
// limit) and DISTILLER_PROGRAM (the distilling program, "ps2pdf").
//
// Each call answers 0 on success unless it answers a question.
#pragma once

#include <cstdint>

#include "winspool/winspool.h"

enum : int32_t { PDH_WRITER = 0, PDH_DISTILLER = 1, PDH_PDFPRINTER = 2 };

extern "C" {

// The printer of a role; 0, or -1 when none is configured.
int32_t PdhPrinterName(int32_t role, char* name, int32_t size);
// A DEVMODE for a role (released with PdhFreeDevMode); null when none.
WspDevMode* PdhGetDevMode(int32_t role);
void PdhFreeDevMode(WspDevMode* dm);
// 1 when the older drivers are present, when the writer / distiller is
// usable, when default job options are wanted.
int32_t PdhOldDriversPresent();
int32_t PdhWriterUsable();
int32_t PdhDistillerUsable();
int32_t PdhWantDefaultJobOptions();
// Seconds a caller waits for the PDF printer's file (0: no limit).
int32_t PdhWaitSeconds();
// Adapts a DEVMODE to a role's driver, the paper in 0.1 mm.
int32_t PdhAdaptDevMode(int32_t role, const char* printer, WspDevMode* dm, int32_t height, int32_t width);

// The PDF writer: its output file (suite path), the device context of a
// job prepared for it (`work` 2048 bytes), the end of its job.
int32_t PdhWriterSetOutput(const char* pdf_path);
int32_t PdhWriterPrepareDC(WspDc* dc, void* work);
int32_t PdhWriterEndJob();

// Distilling: start (with the caller's owner value) and end; one
// PostScript file into a PDF (suite paths; settings may be empty). 0 when
// the PDF was made; `status` gets the program's exit code.
int32_t PdhDistillStart(int32_t owner);
int32_t PdhDistillEnd();
int32_t PdhDistillFile(const char* ps_path, const char* settings, const char* pdf_path, int32_t* status);
// The job-options folder (suite path without a final "\") and a printer's
// default job-options name (without ".joboptions"); 0, or -1.
int32_t PdhJobOptionsFolder(char* folder, int32_t size);
int32_t PdhDefaultJobOptionsName(const char* printer, char* name, int32_t size);

// The PDF printer made ready for a job and put back afterwards.
int32_t PdhPdfPrinterPrepare();
int32_t PdhPdfPrinterUndo();
}
