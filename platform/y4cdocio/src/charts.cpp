// Charts: rows and columns, ruled lines, cells and merged areas.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "items.h"

using namespace qor::cda;

namespace {

// Resolves an entry to its chart for the getters and for change_chart. A handle that finds no
// document gives kCdaNotFound, an entry without a chart kCdaBadPlace; `rc` is set on each path, so
// callers test the pointer and pass `rc` on. The pointer is borrowed from the item's shared chart
// and is meant for reading only.
const Chart* chart_of(CdaDoc* doc, uint16_t entry, int32_t* rc) {
  Document* d = find(doc);
  if (!d) {
    *rc = kCdaNotFound;
    return nullptr;
  }
  const Item* it = item_of(*d, entry, kCdaChart);
  if (!it || !it->chart) {
    *rc = kCdaBadPlace;
    return nullptr;
  }
  *rc = 0;
  return it->chart.get();
}

// A change of one chart: validates through `check` on the chart as it is,
// then applies `change` to the page's own copy inside one Change.
template <class Check, class Apply>
int32_t change_chart(CdaDoc* doc, uint16_t entry, Check check, Apply apply) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  // A refusal must come from `check`: `apply` has no way to report a failure, and a refused call
  // returns before a Change is opened.
  rc = check(*ch);
  if (rc != 0) return rc;
  Document* d = find(doc);
  Change c(*d);
  // The chart is fetched again for writing, since `ch` is the read-only view. The results need no
  // null test because chart_of has just resolved the same handle and entry.
  Chart& w = chart_for_change(*item_for_change(*d, entry, kCdaChart));
  apply(w);
  c.commit();
  return 0;
}

bool cell_ok(const Chart& ch, int32_t r, int32_t c) {
  return r >= 1 && r <= ch.rows() && c >= 1 && c <= ch.cols();
}

// Gives an unmerged cell as an area of one cell, so callers treat merged and single cells alike:
// cell (2, 3) outside any area becomes rows 2 to 2, columns 3 to 3.
Area area_or_cell(const Chart& ch, int32_t r, int32_t c) {
  const Area* a = ch.area_of(r, c);
  return a ? *a : Area{r, c, r, c};
}

// True for a cell outside merged areas and for the top-left cell of one; the other cells of an
// area are covered and are skipped when stepping through the chart.
bool is_owner(const Chart& ch, int32_t r, int32_t c) {
  const Area* a = ch.area_of(r, c);
  return !a || (a->r1 == r && a->c1 == c);
}

// Looks at the cell's own attribute without regard to merging, so for a merged area the caller has
// to pass the owner.
bool takes_input(const Chart& ch, int32_t r, int32_t c) {
  return ch.cell(r, c).attr.kind == 1;
}

CdaLineAttr line_of(const CdaChartInf& inf) {
  CdaLineAttr l{};
  l.kind = inf.line_kind;
  l.width = inf.line_width;
  l.colour = inf.line_colour;
  return l;
}

// Rows and columns: the same operations on either axis. A chart seen with
// its axes exchanged is built by these accessors, so that one routine
// inserts and deletes rows and columns alike.
struct Axis {
  // True when the axis runs over the columns, false for the rows. `n` then counts positions on
  // this axis and `m` those on the other.
  bool columns;
  int32_t n(const Chart& ch) const { return columns ? ch.cols() : ch.rows(); }
  int32_t m(const Chart& ch) const { return columns ? ch.rows() : ch.cols(); }
  std::vector<uint16_t>& sizes(Chart& ch) const { return columns ? ch.widths : ch.heights; }
  // Line `l` (0..n) across the axis at position `j` (1..m) of the other.
  CdaLineAttr& across(Chart& ch, int32_t l, int32_t j) const {
    return columns ? ch.vline(j, l) : ch.hline(l, j);
  }
  // The line along the axis (between positions of the other axis) at
  // position `i` (1..n) of this axis and line `l` (0..m) of the other.
  CdaLineAttr& along(Chart& ch, int32_t i, int32_t l) const {
    return columns ? ch.hline(l, i) : ch.vline(i, l);
  }
  Cell& cell(Chart& ch, int32_t i, int32_t j) const {
    return columns ? ch.cell(j, i) : ch.cell(i, j);
  }
  // First and last position of an area on this axis. They are references, so the insert and delete
  // routines shift areas through them in place.
  int32_t& lo(Area& a) const { return columns ? a.c1 : a.r1; }
  int32_t& hi(Area& a) const { return columns ? a.c2 : a.r2; }
};

// Rebuilds the chart with position `k` (1-based, of the new count) made
// from position `ref` of the old chart (its sizes given, texts empty) and
// a new line across at `new_line` copied from old line `copy_line`.
Chart with_inserted(Chart& old, const Axis& ax, int32_t k, int32_t ref, uint16_t size,
                    int32_t new_line, int32_t copy_line) {
  const int32_t n = ax.n(old), m = ax.m(old);
  Chart ch;
  ch.left = old.left;
  ch.top = old.top;
  ch.line = old.line;
  ch.merged = old.merged;
  // Works on a copy of the sizes, since `old` is still read below and must keep its old count.
  std::vector<uint16_t> sz = ax.sizes(old);
  sz.insert(sz.begin() + (k - 1), size);
  if (ax.columns) {
    ch.widths = sz;
    ch.heights = old.heights;
  } else {
    ch.heights = sz;
    ch.widths = old.widths;
  }
  // The sizes have to be in place before this point, because rows() and cols() of the new chart
  // give the dimensions of these three tables.
  ch.vlines.assign(size_t(ch.rows()) * (ch.cols() + 1), CdaLineAttr{});
  ch.hlines.assign(size_t(ch.rows() + 1) * ch.cols(), CdaLineAttr{});
  ch.cells.assign(size_t(ch.rows()) * ch.cols(), Cell{});
  // Maps a new position to the old one it is filled from. With k = 3 and ref = 2, new positions 1,
  // 2, 3, 4 come from old 1, 2, 2, 3.
  auto old_pos = [&](int32_t i) { return i < k ? i : (i == k ? ref : i - 1); };
  // Lines across the axis.
  for (int32_t l = 0; l <= n + 1; ++l) {
    int32_t from = l < new_line ? l : (l == new_line ? copy_line : l - 1);
    for (int32_t j = 1; j <= m; ++j) ax.across(ch, l, j) = ax.across(old, from, j);
  }
  // Lines along the axis and cells.
  for (int32_t i = 1; i <= n + 1; ++i) {
    int32_t from = old_pos(i);
    for (int32_t l = 0; l <= m; ++l) ax.along(ch, i, l) = ax.along(old, from, l);
    for (int32_t j = 1; j <= m; ++j) {
      ax.cell(ch, i, j) = ax.cell(old, from, j);
      // The new position takes the attributes of its reference cells but not their texts.
      if (i == k) ax.cell(ch, i, j).text.clear();
    }
  }
  for (Area& a : ch.merged) {
    // An area starting at or after the new position moves along whole; one that starts before it
    // and reaches it grows by one. For k = 3, an area over 3 to 4 becomes 4 to 5, one over 2 to 3
    // becomes 2 to 4, and one over 1 to 2 stays.
    if (ax.lo(a) >= k) {
      ++ax.lo(a);
      ++ax.hi(a);
    } else if (ax.hi(a) >= k) {
      ++ax.hi(a);
    }
  }
  return ch;
}

// Builds the chart without position `k`, closing the gap in sizes, lines, cells and areas. `old`
// is only read; it is not const because the Axis accessors return writable references.
Chart with_deleted(Chart& old, const Axis& ax, int32_t k) {
  const int32_t n = ax.n(old), m = ax.m(old);
  // The line that goes: the position's far line, the near one for the last
  // position, so the outer border stays.
  const int32_t gone_line = k == n ? n - 1 : k;
  Chart ch;
  ch.left = old.left;
  ch.top = old.top;
  ch.line = old.line;
  std::vector<uint16_t> sz = ax.sizes(old);
  sz.erase(sz.begin() + (k - 1));
  if (ax.columns) {
    ch.widths = sz;
    ch.heights = old.heights;
  } else {
    ch.heights = sz;
    ch.widths = old.widths;
  }
  ch.vlines.assign(size_t(ch.rows()) * (ch.cols() + 1), CdaLineAttr{});
  ch.hlines.assign(size_t(ch.rows() + 1) * ch.cols(), CdaLineAttr{});
  ch.cells.assign(size_t(ch.rows()) * ch.cols(), Cell{});
  for (int32_t l = 0; l <= n - 1; ++l) {
    int32_t from = l < gone_line ? l : l + 1;
    for (int32_t j = 1; j <= m; ++j) ax.across(ch, l, j) = ax.across(old, from, j);
  }
  for (int32_t i = 1; i <= n - 1; ++i) {
    int32_t from = i < k ? i : i + 1;
    for (int32_t l = 0; l <= m; ++l) ax.along(ch, i, l) = ax.along(old, from, l);
    for (int32_t j = 1; j <= m; ++j) ax.cell(ch, i, j) = ax.cell(old, from, j);
  }
  for (Area a : old.merged) {
    // An area lying wholly in the deleted position goes with it.
    if (ax.lo(a) == k && ax.hi(a) == k) continue;
    // Areas beyond the position move back by one, and areas containing it shrink by one. Deleting
    // position 2 from an area over 2 to 4 leaves 2 to 3, whose owner is then the cell that stood
    // at position 3.
    if (ax.lo(a) > k) {
      --ax.lo(a);
      --ax.hi(a);
    } else if (ax.hi(a) >= k) {
      --ax.hi(a);
    }
    // An area shrunk to one cell is dropped, keeping the rule of merge_cells that an area covers
    // at least two cells.
    if (a.r1 == a.r2 && a.c1 == a.c2) continue;
    ch.merged.push_back(a);
  }
  return ch;
}

int32_t insert_line(CdaDoc* doc, uint16_t entry, const Axis& ax, int32_t where, int32_t at,
                    uint16_t size) {
  const int32_t limit = ax.columns ? kMaxColumns : kMaxRows;
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        // The int32_t casts give all returns of the lambda one type; a bare result code would have
        // the enum's type and the return type could not be deduced.
        if (where != 0 && where != 1) return int32_t(kCdaNotPlaced);
        if (at < 1 || at > ax.n(ch)) return int32_t(kCdaBadPlace);
        // A chart already at the limit of 127 is refused, as is a size of 0, so an insertion keeps
        // row heights and column widths at 1 or more.
        if (ax.n(ch) >= limit || size == 0) return int32_t(kCdaNotPlaced);
        return int32_t(0);
      },
      [&](Chart& ch) {
        const int32_t k = where == 0 ? at : at + 1;
        const int32_t new_line = where == 0 ? at - 1 : at + 1;
        const int32_t copy_line = where == 0 ? at - 1 : at;
        // with_inserted returns a separate chart, so `ch` is replaced only after the old contents
        // have been read.
        ch = with_inserted(ch, ax, k, at, size, new_line, copy_line);
      });
}

int32_t delete_line(CdaDoc* doc, uint16_t entry, const Axis& ax, int32_t at) {
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        return at >= 1 && at <= ax.n(ch) ? int32_t(0) : int32_t(kCdaBadPlace);
      },
      [&](Chart& ch) { ch = with_deleted(ch, ax, at); });
}

}  // namespace

namespace qor::cda {

// Only the area is recorded: the covered cells keep their attributes and texts, though the
// stepping calls pass over them.
int32_t merge_cells(CdaDoc* doc, uint16_t entry, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        if (!cell_ok(ch, r1, c1) || !cell_ok(ch, r2, c2)) return int32_t(kCdaBadPlace);
        if (r1 > r2 || c1 > c2 || (r1 == r2 && c1 == c2)) return int32_t(kCdaNotPlaced);
        // Two areas meet when both their row ranges and their column ranges overlap. Rows 1 to 2,
        // columns 1 to 2 meets rows 2 to 3, columns 2 to 3 in cell (2, 2). Keeping areas apart
        // gives each cell at most one owner.
        for (const Area& a : ch.merged)
          if (a.r1 <= r2 && r1 <= a.r2 && a.c1 <= c2 && c1 <= a.c2) return int32_t(kCdaNotPlaced);
        return int32_t(0);
      },
      [&](Chart& ch) { ch.merged.push_back(Area{r1, c1, r2, c2}); });
}

}  // namespace qor::cda

extern "C" {

int32_t CdaAddChart(CdaDoc* doc, const CdaChartInf* inf, uint16_t* entry) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!inf) return kCdaNotPlaced;
  const int32_t rows = inf->rows, cols = inf->columns;
  if (rows < 1 || rows > kMaxRows || cols < 1 || cols > kMaxColumns) return kCdaNotPlaced;
  // The differences are taken in 64 bits, since right minus left of two 32-bit positions can
  // overflow 32 bits.
  const int64_t total_w = int64_t(inf->right) - inf->left;
  const int64_t total_h = int64_t(inf->bottom) - inf->top;
  // A given row height wins and `bottom` is then ignored. Otherwise the height is divided evenly
  // and the remainder lost: 100 over 3 rows gives 33 each, so the chart reports a height of 99.
  int64_t h = inf->row_height != 0 ? inf->row_height : total_h / rows;
  int64_t w = total_w / cols;
  // The last column takes the remainder so that the widths add up to the rectangle: 1000 over 3
  // columns gives 333, 333, 334. It is the widest column, so testing it against 0xFFFF covers the
  // others.
  int64_t last_w = total_w - w * (cols - 1);
  if (h < 1 || h > 0xFFFF || w < 1 || last_w > 0xFFFF) return kCdaNotPlaced;
  auto ch = std::make_shared<Chart>();
  ch->left = inf->left;
  ch->top = inf->top;
  ch->line = line_of(*inf);
  ch->heights.assign(size_t(rows), uint16_t(h));
  ch->widths.assign(size_t(cols), uint16_t(w));
  ch->widths.back() = uint16_t(last_w);
  // Each row has cols + 1 vertical line pieces and each column rows + 1 horizontal ones, all
  // starting with the chart's line.
  ch->vlines.assign(size_t(rows) * (cols + 1), ch->line);
  ch->hlines.assign(size_t(rows + 1) * cols, ch->line);
  ch->cells.assign(size_t(rows) * cols, Cell{default_cell_attr(), {}});
  Item it;
  it.kind = kCdaChart;
  it.chart = std::move(ch);
  return add_item(*d, std::move(it), entry);
}

int32_t CdaGetChartInf(CdaDoc* doc, uint16_t entry, CdaChartInf* inf) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!inf) return 0;
  *inf = CdaChartInf{};
  inf->left = ch->left;
  inf->top = ch->top;
  // The far edges are not stored but summed from the sizes, so they follow changes of height and
  // width as well as inserted and deleted positions.
  inf->right = ch->left + std::accumulate(ch->widths.begin(), ch->widths.end(), int32_t(0));
  inf->bottom = ch->top + std::accumulate(ch->heights.begin(), ch->heights.end(), int32_t(0));
  inf->rows = uint16_t(ch->rows());
  inf->columns = uint16_t(ch->cols());
  inf->row_height = ch->heights.empty() ? 0 : ch->heights[0];
  inf->line_kind = ch->line.kind;
  inf->line_width = ch->line.width;
  inf->line_colour = ch->line.colour;
  return 0;
}

// The record's right, bottom and row height are ignored. The line replaces only the chart's own
// line record; the ruled lines already set piece by piece stay as they are.
int32_t CdaPutChartInf(CdaDoc* doc, uint16_t entry, const CdaChartInf* inf) {
  if (!inf) return kCdaNotPlaced;
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        return inf->rows == ch.rows() && inf->columns == ch.cols() ? int32_t(0)
                                                                   : int32_t(kCdaNotPlaced);
      },
      [&](Chart& ch) {
        ch.left = inf->left;
        ch.top = inf->top;
        ch.line = line_of(*inf);
      });
}

int32_t CdaGetChartRHight(CdaDoc* doc, uint16_t entry, int32_t row, uint16_t* height) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (row < 1 || row > ch->rows()) return kCdaBadPlace;
  if (height) *height = ch->heights[row - 1];
  return 0;
}

int32_t CdaPutChartRHight(CdaDoc* doc, uint16_t entry, int32_t row, uint16_t height) {
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        // The row is tested first, so a row that is not there gives kCdaBadPlace even with a
        // height of 0.
        if (row < 1 || row > ch.rows()) return int32_t(kCdaBadPlace);
        return height == 0 ? int32_t(kCdaNotPlaced) : int32_t(0);
      },
      [&](Chart& ch) { ch.heights[row - 1] = height; });
}

int32_t CdaGetChartCWidth(CdaDoc* doc, uint16_t entry, int32_t column, uint16_t* width) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (column < 1 || column > ch->cols()) return kCdaBadPlace;
  if (width) *width = ch->widths[column - 1];
  return 0;
}

int32_t CdaPutChartCWidth(CdaDoc* doc, uint16_t entry, int32_t column, uint16_t width) {
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        if (column < 1 || column > ch.cols()) return int32_t(kCdaBadPlace);
        return width == 0 ? int32_t(kCdaNotPlaced) : int32_t(0);
      },
      [&](Chart& ch) { ch.widths[column - 1] = width; });
}

int32_t CdaInsertChartR(CdaDoc* doc, uint16_t entry, int32_t where, int32_t row, uint16_t height) {
  return insert_line(doc, entry, Axis{false}, where, row, height);
}

int32_t CdaInsertChartC(CdaDoc* doc, uint16_t entry, int32_t where, int32_t column,
                        uint16_t width) {
  return insert_line(doc, entry, Axis{true}, where, column, width);
}

int32_t CdaDeleteChartR(CdaDoc* doc, uint16_t entry, int32_t row) {
  return delete_line(doc, entry, Axis{false}, row);
}

int32_t CdaDeleteChartC(CdaDoc* doc, uint16_t entry, int32_t column) {
  return delete_line(doc, entry, Axis{true}, column);
}

int32_t CdaGetChartVline(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column_line,
                         CdaLineAttr* line) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (row < 1 || row > ch->rows() || column_line < 0 || column_line > ch->cols())
    return kCdaBadPlace;
  if (line) *line = ch->vline(row, column_line);
  return 0;
}

int32_t CdaPutChartVline(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column_line,
                         const CdaLineAttr* line) {
  if (!line) return kCdaNotPlaced;
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        return row >= 1 && row <= ch.rows() && column_line >= 0 && column_line <= ch.cols()
                   ? int32_t(0)
                   : int32_t(kCdaBadPlace);
      },
      [&](Chart& ch) { ch.vline(row, column_line) = *line; });
}

int32_t CdaGetChartHline(CdaDoc* doc, uint16_t entry, int32_t row_line, int32_t column,
                         CdaLineAttr* line) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (row_line < 0 || row_line > ch->rows() || column < 1 || column > ch->cols())
    return kCdaBadPlace;
  if (line) *line = ch->hline(row_line, column);
  return 0;
}

int32_t CdaPutChartHline(CdaDoc* doc, uint16_t entry, int32_t row_line, int32_t column,
                         const CdaLineAttr* line) {
  if (!line) return kCdaNotPlaced;
  return change_chart(
      doc, entry,
      [&](const Chart& ch) {
        return row_line >= 0 && row_line <= ch.rows() && column >= 1 && column <= ch.cols()
                   ? int32_t(0)
                   : int32_t(kCdaBadPlace);
      },
      [&](Chart& ch) { ch.hline(row_line, column) = *line; });
}

int32_t CdaGetChartCell(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column,
                        CdaCellAttr* attr, char* text) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!cell_ok(*ch, row, column)) return kCdaBadPlace;
  // Reads exactly the cell named, even one covered by a merged area; CdaChartGetExistCell gives
  // the owner first where that is wanted.
  const Cell& c = ch->cell(row, column);
  if (attr) *attr = c.attr;
  copy_text_out(c.text, text);
  return 0;
}

int32_t CdaPutChartCell(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column,
                        const CdaCellAttr* attr, const char* text) {
  if (!attr) return kCdaNotPlaced;
  return change_chart(
      doc, entry,
      [&](const Chart& ch) { return cell_ok(ch, row, column) ? int32_t(0) : int32_t(kCdaBadPlace); },
      [&](Chart& ch) {
        Cell& c = ch.cell(row, column);
        // Attribute and text are replaced together, so a caller changing one has to pass the other
        // as it read it.
        c.attr = *attr;
        c.text = clip_text(text);
      });
}

int32_t CdaChartCellRect(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column, int32_t* left,
                         int32_t* top, int32_t* right, int32_t* bottom) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!cell_ok(*ch, row, column)) return kCdaBadPlace;
  Area a = area_or_cell(*ch, row, column);
  auto sum = [](const std::vector<uint16_t>& v, int32_t from, int32_t to) {
    int32_t s = 0;
    for (int32_t i = from; i <= to; ++i) s += v[size_t(i - 1)];
    return s;
  };
  // The sizes before the area give its near corner; for the first row or column the range is empty
  // and the sum 0. With widths 100, 200, 300, an area over columns 2 to 3 has left 100 and right
  // 600.
  int32_t l = sum(ch->widths, 1, a.c1 - 1), t = sum(ch->heights, 1, a.r1 - 1);
  if (left) *left = l;
  if (top) *top = t;
  if (right) *right = l + sum(ch->widths, a.c1, a.c2);
  if (bottom) *bottom = t + sum(ch->heights, a.r1, a.r2);
  return 0;
}

int32_t CdaChartCellArea(CdaDoc* doc, uint16_t entry, int32_t row, int32_t column,
                         int32_t* far_row, int32_t* far_column) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!cell_ok(*ch, row, column)) return kCdaBadPlace;
  Area a = area_or_cell(*ch, row, column);
  if (far_row) *far_row = a.r2;
  if (far_column) *far_column = a.c2;
  return 0;
}

int32_t CdaChartGetExistCell(CdaDoc* doc, uint16_t entry, int32_t* row, int32_t* column) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!row || !column || !cell_ok(*ch, *row, *column)) return kCdaBadPlace;
  Area a = area_or_cell(*ch, *row, *column);
  *row = a.r1;
  *column = a.c1;
  return 0;
}

int32_t CdaChartNextCell(CdaDoc* doc, int32_t flag, uint16_t entry, int32_t* row,
                         int32_t* column) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!row || !column) return kCdaBadPlace;
  const int32_t cols = ch->cols();
  int64_t pos;  // 0-based position in row order of the first candidate
  if (*row == 0 && *column == 0) {
    pos = 0;
  } else {
    if (!cell_ok(*ch, *row, *column)) return kCdaBadPlace;
    // The 1-based column serves as the 0-based index of the following cell: with 3 columns, (1, 3)
    // gives 3, which is cell (2, 1).
    pos = int64_t(*row - 1) * cols + *column;
  }
  for (int64_t end = int64_t(ch->rows()) * cols; pos < end; ++pos) {
    int32_t r = int32_t(pos / cols) + 1, c = int32_t(pos % cols) + 1;
    if (!is_owner(*ch, r, c)) continue;
    if (flag == 1 && !takes_input(*ch, r, c)) continue;
    *row = r;
    *column = c;
    return 0;
  }
  return kCdaNotFound;
}

int32_t CdaChartNextCellEx(CdaDoc* doc, int32_t flag, uint16_t entry, int32_t direction,
                           int32_t* row, int32_t* column) {
  int32_t rc;
  const Chart* ch = chart_of(doc, entry, &rc);
  if (!ch) return rc;
  if (!row || !column || !cell_ok(*ch, *row, *column)) return kCdaBadPlace;
  if (direction < 1 || direction > 4) return kCdaNotPlaced;
  // The search runs on copies, so the caller's cell stays as it was when the edge is reached.
  int32_t r = *row, c = *column;
  for (;;) {
    // Each pass leaves the whole area by its edge in the given direction, so the loop moves
    // strictly one way and ends at the edge of the chart. The other coordinate is kept, so passing
    // over a wide area does not shift the path sideways.
    Area a = area_or_cell(*ch, r, c);
    switch (direction) {
      case 1: r = a.r1 - 1; break;
      case 2: r = a.r2 + 1; break;
      case 3: c = a.c1 - 1; break;
      default: c = a.c2 + 1; break;
    }
    if (!cell_ok(*ch, r, c)) return kCdaNotFound;
    // The input kind is taken from the owner, as the cell stepped on may be a covered one. A cell
    // without input is passed over and the search goes on beyond its area.
    if (flag == 1 && !takes_input(*ch, area_or_cell(*ch, r, c).r1, area_or_cell(*ch, r, c).c1))
      continue;
    // The result is the owner, which may lie in another row or column than the path: going down
    // from (1, 2) into an area over rows 2 to 4, columns 1 to 2 gives (2, 1).
    Area o = area_or_cell(*ch, r, c);
    *row = o.r1;
    *column = o.c1;
    return 0;
  }
}

}  // extern "C"
