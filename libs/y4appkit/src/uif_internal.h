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
};
// What a typed answer (0; 18 taken as typed) does.
enum class Typed {
  none,
  reserve,        // the name reserved and registered
  existing,       // an existing entity only
  known,          // a known name; the entity of the kind registered
  entity_or_new,  // an entity, or the name of a new one
  point_service,  // checked by the point service
};
// The range key (18).
enum class Range { ends, as_typed, ref_dialog, ext_dialog };
// When the message board is asked for an entity.
enum class BoardEntity { never, always, not_typed_picked_ended, not_ended };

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
};

struct Answer {
  int32_t* fip = nullptr;
  uint8_t* enm = nullptr;
  int32_t* fip2 = nullptr;   // the second answer, when the member has one: a
                             // copy of the first unless a line gives two
  uint8_t* enm2 = nullptr;
  int32_t* sense = nullptr;  // the record's sense, when asked
  int32_t sense_in = -1;     // Input::no_name_senc: the sense set first
};

int16_t run(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
            const Member& member, Answer& answer);

// The point number and name part of an entity name into a name record.
void record_from(NMREC& rec, const uint8_t* enm);

// The form-input flag (UIF_EXT_FORM_SET clears it).
bool& form_flag();

}  // namespace appkit::uif
