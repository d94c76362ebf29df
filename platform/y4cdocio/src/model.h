// The document in memory: pages shared between the document and its undo
// steps until one of them changes (copy on write).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "y4cdocio/y4cdocio.h"

namespace qor::cda {

struct Cell {
  CdaCellAttr attr{};
  std::string text;
};

struct Area {
  int32_t r1, c1, r2, c2;
  bool holds(int32_t r, int32_t c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
};

struct Chart {
  int32_t left = 0, top = 0;
  CdaLineAttr line{};                  // the chart's line, as given when it was made
  std::vector<uint16_t> heights;       // rows
  std::vector<uint16_t> widths;        // columns
  std::vector<CdaLineAttr> vlines;     // rows x (columns + 1): row r, column line l
  std::vector<CdaLineAttr> hlines;     // (rows + 1) x columns: row line l, column c
  std::vector<Cell> cells;             // rows x columns
  std::vector<Area> merged;

  int32_t rows() const { return static_cast<int32_t>(heights.size()); }
  int32_t cols() const { return static_cast<int32_t>(widths.size()); }
  CdaLineAttr& vline(int32_t r, int32_t l) { return vlines[(r - 1) * (cols() + 1) + l]; }
  CdaLineAttr& hline(int32_t l, int32_t c) { return hlines[l * cols() + (c - 1)]; }
  Cell& cell(int32_t r, int32_t c) { return cells[(r - 1) * cols() + (c - 1)]; }
  const CdaLineAttr& vline(int32_t r, int32_t l) const { return vlines[(r - 1) * (cols() + 1) + l]; }
  const CdaLineAttr& hline(int32_t l, int32_t c) const { return hlines[l * cols() + (c - 1)]; }
  const Cell& cell(int32_t r, int32_t c) const { return cells[(r - 1) * cols() + (c - 1)]; }
  const Area* area_of(int32_t r, int32_t c) const {
    for (const Area& a : merged)
      if (a.holds(r, c)) return &a;
    return nullptr;
  }
};

struct Item {
  uint8_t kind = 0;
  uint8_t number = 0;
  CdaTextRec text_rec{};        // texts and free cells
  CdaFigureRec figure{};        // figures
  CdaInsFigureRec picture{};    // inserted pictures
  std::string text;             // text, free-cell text or picture path
  std::shared_ptr<Chart> chart; // charts (shared with undo steps until changed)

  uint16_t entry() const { return static_cast<uint16_t>(kind | (number << 8)); }
};

struct Page {
  std::vector<Item> items;
};

// Everything an undo step restores.
struct State {
  CdaDocInf info{};
  std::string name;
  std::optional<CdaHeaderFooter> header_footer;
  std::optional<std::array<uint32_t, 16>> colours;
  std::vector<std::shared_ptr<Page>> pages;
  int32_t current = 0;  // current page, 0 when there are none
};

struct Step {
  State before, after;
};

struct Document {
  State state;
  std::string path;       // the document's own suite path
  uint64_t revision = 0;  // grows with every change, undo and redo
  uint64_t saved_revision = 0;
  bool journal = false;   // between CdaUndoControlStart and End
  int32_t depth = 0;      // open undo blocks
  State block_before;     // the state when the outermost block began
  bool block_changed = false;
  std::vector<Step> undo, redo;

  // The page for changing (its own copy when an undo step shares it).
  Page& page_for_change(int32_t page);
  // The current page, or null when there is none.
  const Page* current_page() const;
};

// The chart of an item for changing (its own copy when shared).
Chart& chart_for_change(Item& item);

// Documents of the process by handle.
Document* find(const CdaDoc* doc);
// A new document under a fresh handle.
CdaDoc add(std::unique_ptr<Document> d);
void remove(const CdaDoc* doc);

// A change of a document: made before the first write, committed after
// the change succeeded. A change outside any undo block is its own step.
class Change {
 public:
  explicit Change(Document& d);
  ~Change() = default;
  void commit();

 private:
  Document& d_;
  std::optional<State> before_;
};

// The file format (doc_file.cpp).
std::string serialise(const State& s);
int32_t parse(const uint8_t* data, size_t size, State& out);

// Text fields: at most 255 bytes, never ending inside a double-byte
// character.
std::string clip_text(const char* text);
void copy_text_out(const std::string& text, char* out);

}  // namespace qor::cda
