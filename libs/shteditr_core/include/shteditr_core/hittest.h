// Page items under the mouse: which item, which edge or corner of it,
// which chart cell or ruled line, the items inside a rubber band; and the
// selection marks drawn over the page in not-XOR, so that drawing a mark
// twice leaves the page as it was. Positions are 0.1 mm on the page.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"
#include "y4shtgfx/port.h"

namespace shted {

struct SheetPoint {
  int32_t x = 0, y = 0;
};

// Hit codes: 0 inside, 1 top, 2 bottom, 3 left, 4 right edge, 5 top-left,
// 6 top-right, 7 bottom-left, 8 bottom-right corner.
enum : uint8_t { kHitInside, kHitTop, kHitBottom, kHitLeft, kHitRight, kHitTopLeft, kHitTopRight,
                 kHitBottomLeft, kHitBottomRight };
// Chart parts: a cell, a vertical or a horizontal ruled line.
enum : uint8_t { kPartCell = 0, kPartVLine = 1, kPartHLine = 2 };

bool NearPoint(SheetPoint p, int32_t t, int32_t x, int32_t y);
bool HitRect(SheetPoint p, int32_t t, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t& hit);
bool HitSegment(SheetPoint p, int32_t t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool RectInside(SheetPoint c1, SheetPoint c2, int32_t left, int32_t top, int32_t right, int32_t bottom);

// The rectangle of an item (a figure: its two points, `figure_kind` its
// kind, 0 for other items); false when it cannot be read.
bool ItemRect(CdaDoc* d, uint16_t ref, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom,
              uint8_t* figure_kind = nullptr);
// One item under p (as the page pick tests it).
bool HitItem(SheetPoint p, int32_t t, CdaDoc* d, uint16_t ref, uint8_t& hit);

bool PickPageItem(SheetPoint p, int32_t t, CdaDoc* d, uint8_t& hit, uint16_t& ref);
bool PickChartPart(SheetPoint p, int32_t t, bool line_only, int32_t& col, int32_t& row, uint8_t& kind,
                   uint16_t chart, CdaDoc* d);
bool PickChartAt(SheetPoint p, int32_t t, bool line_only, int32_t& col, int32_t& row, uint8_t& kind,
                 uint16_t& chart, CdaDoc* d);
bool CollectItemsInRect(SheetPoint c1, SheetPoint c2, CdaDoc* d, int32_t max, uint16_t* refs, int32_t& count);
void ChartCellSpan(CdaDoc* d, uint16_t chart, int32_t row1, int32_t col1, int32_t row2, int32_t col2,
                   int32_t& min_row, int32_t& min_col, int32_t& max_row, int32_t& max_col);

// Marks (dots on the canvas; origin in 0.1 mm added before conversion).
void DrawDotRect(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2);
void DrawDotLine(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2);
void DrawGuideLine(shtgfx::Port& canvas, SheetPoint p1, SheetPoint p2);
void DrawHandle(shtgfx::Port& canvas, int32_t x, int32_t y);
void DrawItemFrame(shtgfx::Port& canvas, SheetPoint origin, CdaDoc* d, uint16_t ref, double zoom);
void DrawMovedItemFrame(shtgfx::Port& canvas, SheetPoint origin, SheetPoint shift, uint16_t ref, CdaDoc* d,
                        double zoom);
void InvertCellRange(shtgfx::Port& canvas, SheetPoint origin, CdaDoc* d, int32_t col2, int32_t row2,
                     int32_t col1, int32_t row1, uint16_t ref, double zoom);

}  // namespace shted
