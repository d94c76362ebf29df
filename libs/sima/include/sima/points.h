// Survey points and entity names of the SIMA load: how a number and name
// from the file become an entity name, how an existing element is found
// (by number or by name), and how survey points (A01) and composing points
// (B01, triangle corners) are written into the element and figure
// databases. `edb` is the program's 1536-byte element-database block, its
// figure block at offset 512.
#pragma once

#include <cstdint>
#include <string>

#include "y4edbdll/records.h"

namespace sima {

// Group codes and figure kinds of the load.
constexpr int16_t kGroupSurveyPoint = 111;
constexpr int16_t kGroupLotPoint = 201;
constexpr int16_t kGroupLot = 204;
constexpr int16_t kGroupTriangles = 207;
constexpr int16_t kGroupRouteSet = 365;
constexpr int32_t kFigPoint = 1, kFigLine = 10, kFigCurve = 29, kFigLot = 37,
                  kFigTriangles = 38, kFigRouteSet = 41;

inline uint8_t* fdb_of(uint8_t* edb) { return edb + 512; }

// Entity name: number right-aligned in 6, "#", name. Combining by name a
// new element takes a new number (NONM_MENT_NEWNO_GET), an existing one
// keeps the number part of `current`.
std::string MAKE_ENM(uint8_t* edb, int32_t group_code, int32_t figure_kind, bool new_element,
                     const std::string& number, const std::string& name,
                     const std::string& current = {});
// Equal after trimming blanks on the right.
bool ENAM_EQ(const std::string& a, const std::string& b);
// A number outside 0..99999 becomes "99999" (and is noted for the end of
// the load).
void EDB_NUM_CHK(std::string& number, uint8_t* edb);
// Renumbering when combining by number (kind 1 points, 3 routes, 4 lots).
void NO_RESET_SP(std::string& number, int32_t kind);
// Positions on the element of the figure kind with that number (by
// number) or name (by name; an empty name finds nothing).
void EDB_NMSEEK_SP(uint8_t* edb, int32_t figure_kind, const std::string& number,
                   const std::string& name);
// Position 0 when not found.
void GET_EDB_INF(uint8_t* edb, int32_t figure_kind, const std::string& number,
                 const std::string& name, int32_t& position, EREC& record);
// The entity name of the element owning the figure; empty when none.
std::string GET_FIP_ENM(uint8_t* edb, int32_t figure_kind, int32_t figure_id);
// One A01 record.
void SOKUTEN_PUT(uint8_t* edb, const std::string& number, const std::string& name, double x,
                 double y, double h, bool has_h, bool has_xy);
// One composing point filed under the member group; its figure id.
int32_t KOSETEN_PUT(uint8_t* edb, const std::string& number, const std::string& name,
                    int32_t member_group);

// The text of an entity name (its length byte first) and back.
std::string enm_text(const EREC& r);
void set_enm(EREC& r, const std::string& enm);
// The value of the number part of an entity name (before its "#").
int32_t enm_number(const std::string& enm);
// Adds a group record (group code, attribute, element, -1).
void add_group_record(uint8_t* edb, int32_t group_code, int32_t attribute, int32_t position);
// The element's group record of that code (0 when none).
int32_t find_group_record(uint8_t* edb, int32_t position, int32_t group_code);

}  // namespace sima
