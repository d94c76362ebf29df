// The point and name input loop behind the interactive routines: each
// member of the family is one description of what it reads, how a pick and
// a typed answer become a name, and what happens to the range key and the
// table-maintenance key. Not exported.
#pragma once

#include <cstdint>

#include "y4appkit/nmrec.h"
#include "y4conlib/y4conlib.h"

namespace appkit::uif {

// The number/name input of the member (y4appkit/entity_fields.h).
enum class Input { no_name, no_name_senc, new_no_name, form, name_dake };
// What a pick (6, 951) does.
enum class Pick {
  none,         // the pick ends the input
  existing,     // a point under the pick, else asked again
  existing_bz,  // the same with the buzzer
  ref_or_new,   // a point, a crossing or a new point (reference points)
  new_always,   // the same, points always made; a made point answers 6
  line_ends,    // a point, or the two end points of a straight line
  traverse,     // a point of kind 101 (or 33), then the traverse check
  form,         // by the pointer shape in use: make, find or make, find
};
// What a typed answer (0; 18 taken as typed) does.
enum class Typed {
  none,
  reserve,        // the name reserved and registered
  existing,       // an existing entity only
  known,          // a known name; the entity of the kind registered
  entity_or_new,  // an entity, or the name of a new one
  point_service,  // checked by the point service
  traverse,       // the name of the record, then the traverse check
};
// The range key (18).
enum class Range { ends, as_typed, ref_dialog, ext_dialog, trv_dialog };
// When the message board is asked for an entity.
enum class BoardEntity { never, always, not_typed_picked_ended, not_ended };

// How new reference points are registered (MNG_EPNM, or the kind-111
// family's KIJ_MNG_EPNM) and which range dialog the range key opens.
using Registrar = void (*)(void* edb, uint8_t flag, const NMREC* first, const NMREC* last,
                           int32_t* fip1, int32_t* fip2, uint8_t* done);
using RangeDialog = void (*)(void* edb, int32_t unused, NMREC* rec, uint8_t* start,
                             uint8_t* end, int32_t* key);

struct Member {
  int tool = 1;         // REF_QTOOLST kind, 0 none
  int cursor = 1;       // CHG_CURSOL kind at the start, -1 none
  int end_cursor = -1;  // CHG_CURSOL kind at the end, -1 none
  bool zero_fip = true; // the figure pointer starts at 0
  Input input = Input::no_name;
  bool board_names = true;
  BoardEntity board_entity = BoardEntity::always;
  Pick pick = Pick::existing;
  Typed typed = Typed::reserve;
  Range range = Range::as_typed;
  bool maintenance = true;  // -10001 asks TBLMAINT
  bool reference = false;   // points made only while reference points are made
  // Pick::ref_or_new: the found flag alone counts (no choice answer 9999)
  // and a found place always gets its point.
  bool found_only = false;
  Registrar registrar = nullptr;    // Typed::point_service: MNG_EPNM when null
  RangeDialog ref_range = nullptr;  // Range::ref_dialog: GET_REF_EPNM when null
  // Traverse points: the three traverse names on the message board and the
  // tool bar released after each input.
  bool traverse = false;
  bool pointer_shapes = false;  // CHG_PCUR 3, 2, 1 in place of the cursor
};

// What the traverse inputs hand to the traverse check (TRV_EPNM): the
// instrument and back-sight names, the shift flag and the vertical-angle
// kind; the record's sense goes as the naming mode.
struct Traverse {
  const uint8_t* first = nullptr;
  const uint8_t* second = nullptr;
  uint8_t shift = 0;
  int32_t vertical = 0;
};

struct Answer {
  int32_t* fip = nullptr;
  uint8_t* enm = nullptr;
  int32_t* fip2 = nullptr;   // the second answer, when the member has one: a
                             // copy of the first unless a line gives two
  uint8_t* enm2 = nullptr;
  int32_t* sense = nullptr;  // the record's sense, when asked
  int32_t sense_in = -1;     // Input::no_name_senc: the sense set first
  const Traverse* trv = nullptr;  // the traverse members
};

int16_t run(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
            const Member& member, Answer& answer);

// The reference-point member (UIF_REF_SPNT and its kind-111 twin): a pick
// finds, crosses or makes a point, a typed one goes to the registrar.
inline Member reference_point() {
  Member m;
  m.pick = Pick::ref_or_new;
  m.typed = Typed::point_service;
  m.reference = true;
  return m;
}

// The point number and name part of an entity name into a name record.
void record_from(NMREC& rec, const uint8_t* enm);

// The traverse check of the sighted points `first` to `last` (the entry may
// change both): true when the entry accepted them.
bool traverse_check(void* edb, const Traverse& trv, int16_t sense, uint8_t* first,
                    uint8_t* last);

// The form-input flag (UIF_EXT_FORM_SET clears it).
bool& form_flag();

}  // namespace appkit::uif
