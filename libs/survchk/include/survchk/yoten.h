// Known points (与点) of the check calculations: the points listed on the
// known-point input sheets (form "08801_00", program number 8801) of the
// current work package, found through the operation records and the
// work-package library (platform/y4apopac).
//
// Modules: REP_OPRC (operation records one by one, request 131),
// PNO_REP (search of every index for a program number), REPOPINF (the
// operation record of a work number) and the collection.
//
// Names are entity names without their length byte (at most 40 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/framework.h"

namespace survchk {

// ------------------------------------------------------------- REP_OPRC

void REP_OPRC(OCB* ocb, int16_t kind);
// One request 131: the record of `id` when it is above 0, otherwise the
// next record of the kind asked for after the last one returned. `id`
// becomes the reply's id (0 when none).
void OPRC_NEXT(OCB* ocb, int32_t* id, OPEREC* record);
void OPRC_END(OCB* ocb);

// ------------------------------------------------------------- PNO_REP

void PNO_REP(OCB* ocb, int32_t program_number);
// The work number of the next entry of any index whose operation record
// (of a kind other than 4 and 5) has the program number; false at the end.
bool PNO_NEXT(OCB* ocb, int32_t* work_number);
void PNO_END(OCB* ocb);

// ------------------------------------------------------------- REPOPINF

struct OpInfo {
  int32_t id = -1;
  int32_t program_number = 0;
  int32_t element_id = 0;
  std::string name;
};
void OPINF_OPEN(OCB* ocb);
OpInfo OPINF_GET(OCB* ocb, int32_t work_number);
void OPINF_CLOSE(OCB* ocb);

// ------------------------------------------------------------- collection

inline constexpr int32_t kKnownSheets = 200;  // operation ids of known-point sheets
inline constexpr int32_t kKnownNames = 200;   // names held
inline constexpr int32_t kKnownProgram = 8801;

struct KnownPoints {
  std::vector<std::string> names;
  std::vector<double> heights;  // figure-database Z, when collected with heights
};

// Collects the known points of the work package: the known-point sheets of
// the current index, else of every index. With `heights` each point's Z is
// read from the figure database (0 for a point that is not there). Answers
// 0, or 1 after an error message when the package holds more known-point
// sheets than the list can take (nothing is collected then).
int32_t YOTEN_SYORI(OCB* ocb, bool heights, KnownPoints* known);
// True when the name is one of the known points.
bool YOTEN_CHECKG(const KnownPoints& known, const std::string& name);

// The figure-database X, Y and Z of a point entity; false with zeros when
// it is not there.
bool point_xyz(const std::string& name, double* x, double* y, double* z);
// Its Z alone; 0 when it is not there.
double point_height(const std::string& name);

}  // namespace survchk
