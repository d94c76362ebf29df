// The interactive point and name inputs: each routine is one member of the
// input loop (src/uif_loop.cpp) with its number/name input, its way with a
// pick and a typed answer, the range key and the maintenance key.
#include "console/console_internal.h"
#include "y4appkit/testsupport/host_tasks_internal.h"
#include "qcore/text.h"
#include "points/uif_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/point_input.h"
#include "y4appkit/point_service.h"

using namespace appkit::uif;

namespace {

// Figure kind handed to run by the inputs that have no fk argument, and stored in the records
// PWR_REF_RPNT builds. The entity inputs that do take fk test it against a literal 1, the same
// value.
constexpr int32_t kPointFigure = 1;

// Shared by the two inputs that return a pair of points. They differ only in how a typed answer is
// resolved and when a board entity is accepted, so a change to any other setting here reaches
// both.
Member two_points(Typed typed, BoardEntity board) {
  Member m;
  m.cursor = 2;
  m.end_cursor = 5;
  m.board_entity = board;
  m.pick = Pick::line_ends;
  m.typed = typed;
  m.range = Range::ends;
  m.maintenance = false;
  return m;
}

// UIF_NEW_ENM and its variants: no tool, the cursor by figure kind, the
// message board for points only, the caller's figure pointer kept for the
// entity registered.
Member new_entity(Input input, int32_t fk) {
  Member m;
  m.tool = 0;
  // The cursor test takes in kinds 1 and 3, the board tests kind 1 alone. With fk = 3 the cursor
  // is 1, yet board names are off and the board entity is never taken.
  m.cursor = fk == 1 || fk == 3 ? 1 : 2;
  m.end_cursor = 5;
  m.zero_fip = false;
  m.input = input;
  m.board_names = fk == 1;
  m.board_entity = fk == 1 ? BoardEntity::always : BoardEntity::never;
  m.pick = Pick::existing_bz;
  m.typed = Typed::known;
  return m;
}

}  // namespace

extern "C" {

int16_t UIF_REF_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                     uint8_t* enm) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, appkit::ref_mode(), kPointFigure, reference_point(), a);
}

int16_t UIF_REF_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* sense,
                     uint8_t* enm, uint8_t* enm2) {
  Member m = reference_point();
  m.range = Range::ref_dialog;
  // The caller has no figure pointer to receive, so a local one fills the slot in Answer and is
  // dropped on return. The result reaches the caller through sense and the two names.
  int32_t fip = 0;
  Answer a;
  a.fip = &fip;
  a.enm = enm;
  a.enm2 = enm2;
  a.sense = sense;
  return run(ccb, edb, line, column, appkit::ref_mode(), kPointFigure, m, a);
}

int16_t UIF_REF_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                    uint8_t* enm, int32_t* fip2, uint8_t* enm2) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  a.fip2 = fip2;
  a.enm2 = enm2;
  return run(ccb, edb, line, column, appkit::ref_mode(), kPointFigure,
             two_points(Typed::point_service, BoardEntity::not_typed_picked_ended), a);
}

int16_t UIF_EXT_2CD(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t* fip,
                    uint8_t* enm, int32_t* fip2, uint8_t* enm2) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  a.fip2 = fip2;
  a.enm2 = enm2;
  // The mode is fixed at 1 here, where the UIF_REF_ inputs ask appkit::ref_mode() on each call.
  return run(ccb, edb, line, column, 1, kPointFigure,
             two_points(Typed::existing, BoardEntity::not_ended), a);
}

int16_t UIF_NEW_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm) {
  Member m;
  m.pick = Pick::new_always;
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, kPointFigure, m, a);
}

int16_t UIF_EXT_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  // Runs on the defaults of Member alone. The other inputs override only some fields, so changing
  // a default alters this one and each input that leaves that field unset.
  return run(ccb, edb, line, column, jk, kPointFigure, Member{}, a);
}

int16_t UIF_EXT_RPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk,
                     int32_t* sense, uint8_t* enm, uint8_t* enm2) {
  Member m;
  m.range = Range::ext_dialog;
  int32_t fip = 0;
  Answer a;
  a.fip = &fip;
  a.enm = enm;
  a.enm2 = enm2;
  a.sense = sense;
  return run(ccb, edb, line, column, jk, kPointFigure, m, a);
}

int16_t UIF_EXT_FORM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm) {
  Member m;
  m.input = Input::form;
  m.board_names = false;
  m.board_entity = BoardEntity::never;
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, kPointFigure, m, a);
}

// form_flag() hands out a reference, so this assignment changes state that outlives the call.
void UIF_EXT_FORM_SET(void) { form_flag() = false; }

// The form input that makes points: what a pick does follows the pointer
// shape in use.
int16_t UIF_NEW_FORM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm) {
  Member m;
  m.cursor = -1;
  m.pointer_shapes = true;
  m.input = Input::form;
  m.board_names = false;
  m.board_entity = BoardEntity::never;
  m.pick = Pick::form;
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, kPointFigure, m, a);
}

// Takes one of two paths, chosen by whether enm already carries a name part. The figure pointer is
// cleared first, so the renaming path returns 0 with *fip still 0, and a caller can't use the
// return value alone as a sign that a point was found.
int16_t UIF_NAM_SPNT(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t* fip,
                     uint8_t* enm) {
  *fip = 0;
  uint8_t part[17] = {};
  GET_NM_FM_ENAME(enm, part);
  // The first byte is the length of the string, so 0 means enm has no name part and the user has
  // to be asked.
  if (part[0] == 0) {
    Member m;
    m.input = Input::name_dake;
    m.pick = Pick::none;
    m.range = Range::ends;
    Answer a;
    a.fip = fip;
    a.enm = enm;
    return run(ccb, edb, line, column, jk, kPointFigure, m, a);
  }
  // A name part given: the numbered point gets it, nothing is asked.
  int32_t number = 0;
  GET_NO_FM_ENAME(enm, &number);
  const qor::PStr none;
  RENAME_EDB(edb, jk, kPointFigure, number, none.raw(), part);
  // Shows the name at the input position, since run isn't called on this path to do any display.
  UDSP_EDB_NAME(ccb, line, column, enm);
  return 0;
}

// The figure kind goes to run only. The board settings stay at the Member defaults for every kind,
// whereas new_entity and UIF_OLD_ENM narrow them to points.
int16_t UIF_EXT_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm) {
  Member m;
  m.cursor = 2;
  m.end_cursor = 5;
  m.pick = Pick::existing_bz;
  m.typed = Typed::entity_or_new;
  m.range = Range::ends;
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, fk, m, a);
}

int16_t UIF_NEW_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, fk, new_entity(Input::no_name, fk), a);
}

// Differs from UIF_NEW_ENM only in the Input value, so both share the cursor and board rules of
// new_entity.
int16_t NEW_MAK_ENM(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk, int32_t fk,
                    int32_t* fip, uint8_t* enm) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, fk, new_entity(Input::new_no_name, fk), a);
}

int16_t UIF_NEW_ENM_SENC(CCB* ccb, void* edb, int32_t line, int32_t column, int32_t jk,
                         int32_t fk, int32_t* fip, uint8_t* enm, int32_t sense) {
  Answer a;
  a.fip = fip;
  a.enm = enm;
  // The sense goes in by value through sense_in. The range inputs instead set the pointer a.sense
  // to get one back.
  a.sense_in = sense;
  return run(ccb, edb, line, column, jk, fk, new_entity(Input::no_name_senc, fk), a);
}

int16_t UIF_OLD_ENM(CCB* ccb, void* edb, uint8_t cursor, int32_t line, int32_t column, int32_t jk,
                    int32_t fk, int32_t* fip, uint8_t* enm) {
  Member m;
  m.tool = 0;
  m.cursor = cursor;
  m.board_names = fk == 1;
  m.board_entity = fk == 1 ? BoardEntity::always : BoardEntity::never;
  m.pick = Pick::existing_bz;
  m.typed = Typed::existing;
  m.range = Range::ends;
  m.maintenance = false;
  Answer a;
  a.fip = fip;
  a.enm = enm;
  return run(ccb, edb, line, column, jk, fk, m, a);
}

// Splits both names into number and name part, hands the pair to MNG_EPNM, then reads the names
// back by the figure pointers it returns. enm1 and enm2 are thus both input and output. When the
// pair isn't accepted they keep their text and both kinds stay 0.
void PWR_REF_RPNT(void* edb, int32_t sense, uint8_t* enm1, uint8_t* enm2, int32_t* fip1,
                  int32_t* fip2, int32_t* fk1, int32_t* fk2) {
  *fip1 = *fip2 = *fk1 = *fk2 = 0;
  auto record = [&](const uint8_t* enm) {
    NMREC rec{};
    rec.FK = int8_t(kPointFigure);
    // The record keeps the sense in 16 bits, so the caller's value must fit that range.
    rec.sense = int16_t(sense);
    int32_t number = 0;
    GET_NO_FM_ENAME(enm, &number);
    rec.number = number;
    uint8_t part[17] = {};
    GET_NM_FM_ENAME(enm, part);
    // At most 16 characters of the name part are taken, matching the 17-byte buffer with its
    // length byte.
    qor::pstr_set(rec.name, appkit::text_upto(part, 16), 80);
    return rec;
  };
  // Both records are built before anything is written back, because rename overwrites the names
  // they are read from.
  NMREC first = record(enm1), second = record(enm2);
  uint8_t accepted = 0;
  MNG_EPNM(edb, 0, &first, &second, fip1, fip2, &accepted);
  if (!accepted) return;
  auto rename = [&](int32_t fip, int32_t* fk, uint8_t* enm) {
    // Emptied before the pointer is tested, so an end without a figure comes back with an empty
    // name and kind 0 instead of the text passed in.
    qor::pstr_set(enm, {}, 40);
    if (fip == 0) return;
    *fk = kPointFigure;
    int32_t jid = 0, oprc = 0;
    // Only the name is wanted. jid and oprc are there because the call needs somewhere to put
    // them.
    RDA_INF_FM_FIP(edb, kPointFigure, fip, 0, &jid, enm, &oprc);
  };
  rename(*fip1, fk1, enm1);
  rename(*fip2, fk2, enm2);
}

}  // extern "C"
