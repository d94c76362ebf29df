// Y4SHTGFX: sheet-document graphics. One page of a sheet document drawn on
// a drawing port (the editor's view, a printer page, a page metafile):
// charts, texts, free cells, figures and pictures, the paper, grid, centre
// lines, rulers and printable-area marks of the view, the header and
// footer, and the page written as an enhanced metafile.
//
// Sheet lengths are 0.1 mm from the printable origin; the drawing calls
// take that origin (x, y) in 0.1 mm and the zoom. Texts are zero-
// terminated code page 932 of at most 255 bytes.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"
#include "y4shtgfx/csv_export.h"
#include "y4shtgfx/tagtext.h"
#include "y4shtgfx/text_out.h"
#include "y4shtgfx/tools.h"
#include "y4shtgfx/units.h"

namespace shtgfx {
struct PictureCache;
struct Picture;
}  // namespace shtgfx

// Draw counters, in this order.
enum : int32_t {
  kCountCharts = 0, kCountTexts, kCountFreeCells, kCountFigures, kCountPictures, kCountBitmaps, kCountMetafiles,
  kCounters
};

// Picture kinds (by the file's extension).
enum : int32_t {
  kPicNone = 0, kPicBitmap = 1, kPicWmf = 2, kPicEmf = 3, kPicDrawing = 4, kPicTiff = 5, kPicTuf = 6, kPicJpeg = 7
};

// The drawing context: one per view or job, owned by the caller.
struct GfxContext {
  shtgfx::PictureCache* cache = nullptr;
  DrawTools tools;
  int32_t counters[kCounters] = {};
  int32_t monochrome = 0;
  uint8_t stop = 0;
};

extern "C" {

// ---------------------------------------------------------------- context

// A new context (empty cache, fresh tools, counters 0, colour, not
// stopped) into `*context`; 0, or -1 when none could be made.
int32_t SHTGFX_Init(GfxContext** context);
// Frees the context, its pictures and its tools' objects.
void SHTGFX_Term(GfxContext* context);
void CDMonochromeSet(GfxContext* context, int32_t flag);
void ResetDrawCounter(GfxContext* context);
void GetDrawCounter(GfxContext* context, int32_t* counters);

// --------------------------------------------------------------- pictures

// Finds or loads the picture of a file (suite path): its kind and the
// cached picture. 0 when the kind is known and a picture was made, else 1.
int32_t CDLoadGrpFileInf(GfxContext* context, const char* path, int32_t* kind,
                         const shtgfx::Picture** graphic);
// The picture's natural size in 0.1 mm; 0 or the error of
// CDLoadGrpFileInf.
int32_t CDLoadGrpFile(GfxContext* context, const char* path, int32_t* width, int32_t* height);
// Corrects a metafile's size (header bytes of an enhanced metafile) for a
// reference device with non-square pixels.
void GrpChgGetMetaSize(const uint8_t* emf_header, int32_t* width, int32_t* height);
// Corrects a size for the reference device when its pixels are not square.
void GrpChgPutMetaSize(SHTDC dc, int32_t* width, int32_t* height);

// ---------------------------------------------------------------- drawing

// Draws the paper (flag 0) and moves (x, y) to the printable origin;
// non-zero when the document information cannot be read.
int32_t DspPaper(SHTDC dc, GfxContext* context, int32_t flag, const double* zoom, int32_t* x, int32_t* y,
                 CdaDoc* doc);
// Chart position tables: 128 entries each (origin, then row and column
// ends, 0.1 mm).
void ChartPosSetStart(int32_t** rows, int32_t** columns);
void ChartPosSetEnd(int32_t** rows, int32_t** columns);
bool ChartPosSeting(int32_t* rows, int32_t* columns, uint16_t* row_count, uint16_t* column_count,
                    const int32_t* x, const int32_t* y, CdaDoc* doc, const uint16_t* entry);
void DspDrawData(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, int32_t x, int32_t y,
                 CdaDoc* doc, const uint16_t* entry);
void DspPageData(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, int32_t x, int32_t y,
                 CdaDoc* doc);
void GDrawData(SHTDC dc, GfxContext* context, int32_t guides, double zoom, int32_t x, int32_t y, CdaDoc* doc,
               uint16_t entry);
void GPrnData(SHTDC dc, GfxContext* context, int32_t unused, double zoom, int32_t x, int32_t y, CdaDoc* doc,
              uint16_t entry);
void GDrawAllDatas(SHTDC dc, GfxContext* context, int32_t guides, double zoom, int32_t x, int32_t y,
                   CdaDoc* doc);
void GPrnAllDatas(SHTDC dc, GfxContext* context, int32_t unused, double zoom, int32_t x, int32_t y,
                  CdaDoc* doc);
void GDrawAllDatasStop(int32_t unused, GfxContext* context);
// An item's bounding rectangle (left, top, right, bottom; 0.1 mm).
void GetGDrawDataRect(GfxContext* context, CdaDoc* doc, const uint16_t* entry, int32_t* rect);
// One chart line of an attribute between two points (0.1 mm).
void DrwKeisen(DrawTools* tools, SHTDC dc, CdaDoc* doc, int32_t mode, double zoom, int32_t monochrome,
               CdaLineAttr line, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ------------------------------------------------------------- view marks

void GDrawVMeasure(SHTDC dc, int32_t unused, double zoom, int32_t height, int32_t width, int32_t offset,
                   int32_t start, int32_t end);
void GDrawHMeasure(SHTDC dc, int32_t unused, double zoom, int32_t height, int32_t width, int32_t offset,
                   int32_t start, int32_t end);
void GDrawGrid(SHTDC dc, GfxContext* context, double zoom, int32_t x, int32_t y, int32_t width, int32_t height,
               int32_t pitch);
void GDrawCenterLine(SHTDC dc, GfxContext* context, double zoom, int32_t x, int32_t y, int32_t width,
                     int32_t height);
void GDrawPaperOffSet(SHTDC dc, GfxContext* context, double zoom, int32_t left, int32_t top, int32_t right,
                      int32_t bottom);

// -------------------------------------------------- header, footer, files

// The header and footer of the current page. Mode 3 subtracts the
// printer's physical offsets, 2 subtracts 5 mm.
void DspHeaderFooter(SHTDC dc, GfxContext* context, int32_t mode, const double* zoom, CdaDoc* doc);
// The current page as an enhanced metafile (suite path): 0 or -1. Mode 0
// draws the paper white with a frame, mode 1 only the page.
int32_t GMakePageEmf2(CdaDoc* doc, SHTDC reference, double zoom, const char* file, int32_t mode);
int32_t GMakePageEmf(CdaDoc* doc, SHTDC reference, const char* file, int32_t mode);
}

extern "C" {
// A device context over a print job's cairo surface (`cairo_surface_t*`,
// units of the surface as dots), for callers that load the library by
// name; null when none can be made. Deleted with SHTGFX_DeleteDC before the
// job shows the page.
SHTDC SHTGFX_SurfaceDC(void* cairo_surface);
void SHTGFX_DeleteDC(SHTDC dc);
}
