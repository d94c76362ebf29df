// Y1cPDB, the print system's print-database extension writer: the data a
// print database carries beside its drawing elements (pens, paints,
// TrueType font names, layer colours, string extras, dash patterns and
// hole boundaries), collected in an extension file during the conversion
// and joined to the database at the end.
//
// Every write call takes the extension file's suite path first and answers
// 0 when done, -1 when the file cannot be written. Layout of the extension
// file and of the joined database: y1cpdb/layout.h.
#pragma once

#include <cstdint>

extern "C" {

// Non-zero when the file is a joined print database.
int32_t PDB_Query_TqdDataBase(const char* path);
// Starts (or restarts) the extension file with the source kind.
int32_t PDB_Put_HeadInfo(const char* ext, int32_t source_kind);
int32_t PDB_DEF_LAYER_Plus(const char* ext, int16_t layer, const char* name, uint8_t r, uint8_t g,
                           uint8_t b, double width);
int32_t PDB_ATT_SYMB_Plus(const char* ext, int32_t element, double ratio, int16_t slanted,
                          double slant, double spacing);
// Up to 10 segment values (dash, gap pairs); more are refused.
int32_t PDB_ATT_LINE_Plus(const char* ext, int32_t element, int16_t count, const double* values);
int32_t PDB_Put_PaintPenInfo_CL(const char* ext, int16_t paint, uint8_t r, uint8_t g, uint8_t b,
                                double width, int32_t colour_no, int32_t width_no);
int32_t PDB_Put_PenInfo_CL(const char* ext, int16_t pen, uint8_t r, uint8_t g, uint8_t b,
                           double width, int32_t colour_no, int32_t width_no);
int32_t PDB_Put_TrueTypeFontName(const char* ext, int16_t font, const char* name);
// Hole boundary record: 16-bit type (2 line, 3 arc, 4 circle) and six
// reals (x1, y1, x2, y2; three points; centre and radius).
struct PDB_HOLE_PRM {
  int16_t type;
  double v[6];
};
int32_t PDB_Put_hole_prm(const char* ext, int32_t element, int16_t hole, const PDB_HOLE_PRM* prm);
int32_t PDB_Put_hole_prmNext(const char* ext, int32_t element, int16_t hole,
                             const PDB_HOLE_PRM* prm);
int32_t PDB_Put_hole_prmEnd(const char* ext, int32_t element, int16_t hole);
// Cuts a torn last record off the extension file.
int32_t PDB_TqdExData_resize(const char* ext);
// Joins the print database and the extension file into the database
// (replaced whole). 0, or -1 for a missing or unreadable file, -2 for an
// extension file that is not one, -3 when the result cannot be written.
int32_t PDB_Union_DraftNTqdDataBase(const char* pdb, const char* ext);

}

namespace y1cpdb {

// The same join done in the database file itself, for a work file that
// nobody keeps yet: the drawing part stays where it is and only what
// follows it is written (no temporary, no sync), so the caller must put
// the file in place whole afterwards. The bytes and the answers are those
// of PDB_Union_DraftNTqdDataBase; after -3 the file is torn.
int32_t join_work_file(const char* pdb, const char* ext);

}  // namespace y1cpdb
