/*
 * Turns the FIELD=VALUE words of a run command into the byte messages a task program expects, and
 * reads the task's answer back as a result code with its meaning. Constant tables describe the
 * messages field by field; find picks a record by bare_name, and build_task_record, task_usage and
 * task_result work from that same record. build_task_record leaves 24 zero bytes for each sheet,
 * which fill_sheet_parts has to overwrite once the sheets are open and before the messages are
 * sent. A second table, reached through report_entry, serves the questions about input sheets and
 * silent failures.
 */
#include "task_params.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "message_file.h"
#include "numbers.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace qorhost {

namespace {

// How a field's value is written on the command line and put into the
// message.
enum class Kind {
  // Widths count code page 932 bytes, so a kanji takes two. A kind added to this list needs a case
  // in value_form and in put_field, which refuses a kind it has no case for.
  Text,   // a text, blank padded to the width; refused when longer
  PStr,   // a length byte and the text (width - 1 bytes at most), zero filled
  PStrBlank,  // the same, blank padded
  Path,   // a suite path as PStr; a host path in its place is answered with the suite path meant
  Byte,   // 0 to 255
  SByte,  // -128 to 127
  Flag,   // 0 or 1
  I16,
  I32,
  Real,   // an 8-byte real
  Real4,  // a 4-byte real
  Sheet,  // NAME:NUMBER: the sheet the host opens; its 24-byte server part
  Zero,   // not given: zero bytes (a gap, or what the task fills in its answer)
};

// The tables below fill this struct by position, so a new member belongs at the end with a
// default. `name` is null for Zero fields and has to be tested before it is compared. A fallback
// of "#sheet" stands for the number of the sheet given earlier in the same message; an empty
// string is a real default, unlike nullptr.
struct Field {
  const char* name;     // as written on the command line (nullptr for Zero)
  Kind kind;
  int width;            // bytes
  const char* meaning;  // for `run NAME --help`
  const char* fallback = nullptr;  // the value when not given; nullptr: required
  bool input = false;              // a sheet the task reads its input from
};

// One message of the starter: its fields, sent with one P_SEND.
using Message = std::vector<Field>;

// Where a task's answer carries its result, and what the results mean.
struct Result {
  // Counts answers, not bytes. kNoResult here matches no answer, so task_result then reports
  // nothing.
  size_t answer;  // which answer (from 0)
  size_t offset;
  int width;      // 1 (unsigned byte) or 2 (16-bit)
  // An unlisted code counts as a failure, and so does each listed one but 0; the text only
  // explains it.
  std::vector<std::pair<int32_t, const char*>> texts;  // code, meaning; other codes: a failure
};

// `messages` are in sending order, and `answers` gives the size in bytes of each answer the task
// sends, in order. An empty `answers` means that the task answers nothing.
struct Record {
  const char* what;  // the kind of task, for the usage
  std::vector<Message> messages;
  std::vector<int32_t> answers;
  Result result;
  bool selects = false;  // its `kind` field names the selection buffer it works on
};

constexpr const char kTagMeaning[] = "the starter's request tag: its own name";

// The sheet record of the calculation tasks: the sheet's 24-byte server
// part and a 32-bit word (the sheet number unless the task says otherwise).
Message sheet_record(const char* sheet, const char* sheet_meaning, const char* word, const char* word_meaning,
                     const char* word_fallback = "#sheet", bool input = false) {
  // The two fields make 24 + 4 = 28 bytes, which puts the word at offset 24. The sheet field has
  // to stand first: "#sheet" takes the number build_task_record has just read, so first=TRVIN:5
  // without first-word sends 5 as the word.
  return {{sheet, Kind::Sheet, 24, sheet_meaning, nullptr, input}, {word, Kind::I32, 4, word_meaning, word_fallback}};
}
// The sheet a task reads its input from.
Message input_record(const char* sheet, const char* sheet_meaning, const char* word, const char* word_meaning) {
  return sheet_record(sheet, sheet_meaning, word, word_meaning, "#sheet", true);
}

// Copied into the records below while they are initialised, which happens in the order of their
// definitions, so it has to stay above them.
const Result kByteAnswer{0, 0, 1, {{0, "done"}}};

// The child-task templates the task programs are built on.
const Record kMpeAp{"a sheet and list task (MPE_AP template)",
                    {{{"tag", Kind::Text, 8, kTagMeaning, "QORHOST"}},
                     {{"kind", Kind::SByte, 1,
                       "the selection buffer of the operation-record server to work on (7 in the sheet and list "
                       "programs; fill it with --select 7:ID,..., with --input-sheets NUMBER,... for the input sheets of "
                       "the radial traverse, the traverse books, the field books and the cadastral lists, or with "
                       "--work-sheets NUMBER,... for the general work sheets of the coordinate-area computations; 2 holds the entities picked in the "
                       "drawing, fill it with --pick ID,...)",
                       "7"}},
                     {{"form", Kind::I32, 4, "the sheet-form id of the output sheet", "0"}}},
                    {1},
                    kByteAnswer,
                    true};

const Record kCalAp3{"a calculation task (CAL_AP3 template)",
                     {{{"tag", Kind::Text, 8, kTagMeaning, "QORHOST"}},
                      input_record("first", "the first sheet (opened by the host, stored after the run)",
                                   "first-word", "the 32-bit word at offset 24 of the first record"),
                      sheet_record("second", "the second sheet (opened by the host, stored after the run)",
                                   "second-word",
                                   "the 32-bit word at offset 24 of the second record")},
                     {1},
                     kByteAnswer};

// The network adjustments: the input sheet, and the list sheet that takes
// the book, whose word is the calculation variant.
Record network_adjustment(const char* what) {
  // The variant has no fallback: nullptr takes the place of "#sheet", so leaving it out is refused
  // instead of sending the list sheet's number.
  return {what,
          {{{"tag", Kind::Text, 8, kTagMeaning, "QORHOST"}},
           input_record("input", "the input sheet of the network (e.g. TRVIN:5)", "input-word",
                        "the 32-bit word at offset 24 of the input record"),
           sheet_record("list", "the list sheet that receives the book (a new number makes a new sheet)",
                        "variant", "the calculation variant (the list record's word at offset 24; e.g. 11)", nullptr)},
          {1},
          {0, 0, 1, {{0, "done"}, {1, "the run ended with an error (the book and the sheet say which)"}}}};
}

const Record kCalAp{"a calculation task without printing (CAL_AP template)",
                    {{{"tag", Kind::Text, 8, "the starter's request tag (8 characters)", "CAL_AP"}},
                     input_record("sheet", "the sheet to calculate", "word",
                                  "the 32-bit word at offset 24 of the record")},
                    {1},
                    kByteAnswer};

// `entity` has no fallback, so it must be given. The receiving sheet is not marked as input. Code
// 1 is not in the table and would be told as a plain failure.
const Record kPclrdr2{"the parcel-entity reader (PCLRDR2 template)",
                      {{{"tag", Kind::Text, 8, "the starter's request tag (8 characters)", "PCLRDR"}},
                       {{"entity", Kind::I32, 4, "the id of the parcel entity to read"}},
                       sheet_record("sheet", "the sheet that receives the parcel", "word",
                                    "the 32-bit word at offset 24 of the record")},
                      {1},
                      {0, 0, 1,
                       {{0, "done"},
                        {2, "the face has fewer than two readable boundary points, or a point's coordinates "
                            "cannot be read"},
                        {3, "the face could not be opened"}}}};

// One message of 81 + 81 + 1 + 2 = 165 bytes, and an answer of the same size. The two Zero bytes
// at the end lie at offset 163, where the 16-bit result stands in the answer.
const Record kDbsqueez{"the compaction task",
                       {{{"source", Kind::Path, 81, "the drawing file to compact (a suite path such as B:\\DATA\\A.DRW)"},
                         {"target", Kind::Path, 81, "the compacted drawing file to write (replaced)"},
                         {"mode", Kind::Byte, 1,
                          "0 the source's capacity, elements renumbered; 1 to 4 other capacities and numberings", "0"},
                         {nullptr, Kind::Zero, 2, nullptr}}},
                       {165},
                       {0, 163, 2, {{0, "the target was written"}, {1, "nothing written, or stopped"}}}};

const Message kRoadTag{{"tag", Kind::Text, 8, "the requester's tag: the client name of the road-database links",
                        "QORHOST"}};
const Message kSpare{{"spare", Kind::Byte, 1, "a spare byte", "0"}};

// Each inner brace pair is a message of its own, so this record makes six sends of 8, 1, 1, 8, 8
// and 4 bytes. Joining two fields in one pair would change the message borders although the bytes
// stay the same.
const Record kXslevcnv{"the levelling field-book converter",
                       {kRoadTag,
                        kSpare,
                        {{"all", Kind::Flag, 1, "1: all sections; 0: the sections from `from` to `to`", "1"}},
                        {{"from", Kind::Real, 8, "the first added distance (m)", "0"}},
                        {{"to", Kind::Real, 8, "the last added distance (m)", "0"}},
                        {{"mode", Kind::I32, 4,
                          "0 into the road database; 1 into the work files GR_OUDAN.WF1 and GR_OUDAN.WF2", "0"}}},
                       {1},
                       kByteAnswer};

// The settings message is one block of 857 bytes whose offsets follow from the widths: 9 + 3 + 3
// puts title12a at 15, memo lies at 87 and sketch at 91. A changed width moves the fields after
// it, so a Zero gap has to be adjusted to keep their places.
const Record kXsobssht{"the levelling observation-sheet task",
                       {kRoadTag,
                        kSpare,
                        // The sheet settings: the title texts (length-prefixed, blank
                        // padded) and two switches; the other bytes are not read.
                        {{"year", Kind::PStrBlank, 9, "the year of the title's date", ""},
                         {"month", Kind::PStrBlank, 3, "the month of the title's date", ""},
                         {"day", Kind::PStrBlank, 3, "the day of the title's date", ""},
                         {"title12a", Kind::PStrBlank, 13, "a title text (settings offset 15)", ""},
                         {"title12b", Kind::PStrBlank, 13, "a title text (settings offset 28)", ""},
                         {"title10", Kind::PStrBlank, 11, "a title text (settings offset 41)", ""},
                         {"title4a", Kind::PStrBlank, 5, "a title text (settings offset 52)", ""},
                         {"title4b", Kind::PStrBlank, 5, "a title text (settings offset 57)", ""},
                         {nullptr, Kind::Zero, 25, nullptr},
                         {"memo", Kind::Byte, 1, "the form of the symbol memo in the remarks", "0"},
                         {nullptr, Kind::Zero, 3, nullptr},
                         {"sketch", Kind::Flag, 1, "1: a sketch of each section (drawn by XSSHTDRW)", "0"},
                         {nullptr, Kind::Zero, 765, nullptr}},
                        {{"close", Kind::Byte, 1, "the close option of the sheet-closing call", "0"}},
                        {{"copies", Kind::I32, 4, "the number of copies of the sheet-closing call", "1"}},
                        {{"from", Kind::Real, 8, "the first added distance (m)", "0"}},
                        {{"to", Kind::Real, 8, "the last added distance (m)", "0"}},
                        {{"form", Kind::PStr, 9, "the sheet form, passed to the sheet-opening call", ""}},
                        {{"target", Kind::PStr, 81, "the sheet target, passed to the sheet-opening call", ""}},
                        {{"output", Kind::Byte, 1, "0 compute only; 1 print; 2 create a sheet document; 3 both", "0"}},
                        {{"remarks", Kind::Flag, 1, "1: the remark column shows each row's symbol memo", "0"}}},
                       {1},
                       kByteAnswer};

// Two answers come back, 81 bytes and then 1 byte; the result is in the second, which has index 1.
// The host checks only that the sizes are numbers; a size out of range comes back as result 1.
const Record kXsshtdrw{"the cross-section sketch task",
                       {{{"tag", Kind::Text, 8, "the requester's tag (8 characters)", ""}},
                        {{"flag", Kind::Byte, 1, "a flag byte", "0"}},
                        {{"width", Kind::Real, 8, "the sketch's width (mm, above 0 and below 10000)"}},
                        {{"height", Kind::Real, 8, "the sketch's height (mm, above 0 and below 10000)"}}},
                       {81, 1},
                       {1, 0, 1, {{0, "the sketch was written"}, {1, "no sketch: no lines, or a size out of range"}}}};

// The samples of the templates answer a value of their own (a count, a
// number they got), not a result.
constexpr size_t kNoResult = SIZE_MAX;
// Takes the record by value, so the shared template keeps its own result. The messages and answer
// sizes stay as they are.
Record sample(Record r) {
  r.result = {kNoResult, 0, 1, {}};
  return r;
}

// The helper tasks and the stand-ins of outside programs that the suite's
// programs start with a record of their own. The starters send a blank tag.
const Message kBlankTag{{"tag", Kind::Text, 8, "the starter's request tag (blank from the suite's starters)", ""}};

const Record kCalcStandIn{"a stand-in of an outside calculation or entity-writer task (the traverse, radial-traverse "
                          "and angle sheets wake it); it answers what settings/calctasks.ini gives for the sheet",
                          {kBlankTag,
                           input_record("sheet", "the sheet the task works on", "word",
                                        "the 32-bit word at offset 24 of the record")},
                          {1},
                          {0, 0, 1, {{0, "done"}}}};

const Record kHwysimcv{"the stand-in of the outside route converter (SIMAXCHG hands it a SIMA file)",
                       {kBlankTag,
                        {{"lead1", Kind::Byte, 1, "the first byte of the hand-off (0 from SIMAXCHG)", "0"}},
                        {{"lead2", Kind::Byte, 1, "the second byte of the hand-off (1 from SIMAXCHG)", "1"}},
                        {{"first", Kind::Byte, 1, "the first flag of the hand-off", "0"}},
                        {{"second", Kind::Byte, 1, "the second flag of the hand-off", "0"}},
                        {{"file", Kind::Path, 81, "the SIMA file handed over (a suite path)"}},
                        {{"option1", Kind::Byte, 1, "the first option byte", "0"}},
                        {{"option2", Kind::Byte, 1, "the second option byte", "0"}},
                        {{"option3", Kind::Byte, 1, "the third option byte", "0"}}},
                       {1},
                       kByteAnswer};

// The result is read as a signed 16-bit number, which is what lets -1 stand in the table;
// task_result reads a one-byte result as 0 to 255 and would never match it.
const Record kEvolcalc{"the stand-in of the outside earthwork computation of a station (EARTHVOL starts it)",
                       {kBlankTag,
                        {{"lead1", Kind::Byte, 1, "the first byte of the exchange (0 from EARTHVOL)", "0"}},
                        {{"lead2", Kind::Byte, 1, "the second byte of the exchange (1 from EARTHVOL)", "1"}},
                        {{"distance", Kind::Real, 8, "the station's added distance (m)"}},
                        {{"option1", Kind::Byte, 1, "the first centroid option", "0"}},
                        {{"option2", Kind::Byte, 1, "the second centroid option", "0"}}},
                       {2},
                       {0, 0, 2,
                        {{0, "the quantities were computed"},
                         {1, "the station has no existing-ground cross section"},
                         {2, "the station has no planned cross section"},
                         {101, "a side slope does not meet the existing ground"},
                         {-1, "the areas could not be stored into the station's record"}}}};

// The stand-ins the levelling field-book input (XSLEVINP) starts: the tag
// and a spare byte first.
const Record kXscalc01{"the stand-in of the recomputation question (XSLEVINP starts it)",
                       {kBlankTag, kSpare, {{"flag", Kind::Flag, 1, "1: recomputation is proposed", "0"}}},
                       {1},
                       {kNoResult, 0, 1, {}}};

// The four answers of 8, 4, 4 and 2 bytes carry values and no result code, hence kNoResult. The
// `kind` field here is not a selection buffer: `selects` stays false.
const Record kXsdraw01{"the stand-in of the section list (XSLEVINP starts it); it answers the section chosen: "
                       "its added distance (8 bytes), station (4), plus (4) and a code (2)",
                       {kBlankTag,
                        kSpare,
                        {{"kind", Kind::Byte, 1, "the kind of list (2 from XSLEVINP)", "2"}},
                        {{"distance", Kind::Real, 8, "the added distance of the current section (m)", "0"}},
                        {{"station", Kind::I32, 4, "its station number", "0"}},
                        {{"plus", Kind::Real4, 4, "its plus (m)", "0"}},
                        {{"icons", Kind::PStrBlank, 81, "the icon text of the list", ""}}},
                       {8, 4, 4, 2},
                       {kNoResult, 0, 1, {}}};

const Record kSymbpick{"the stand-in of the cross-section symbol pick (XSLEVINP starts it); it answers the second "
                       "value (2 bytes), the symbol (2) and a result byte (0 picked, -1 none)",
                       {kBlankTag,
                        kSpare,
                        {{"mode", Kind::Byte, 1, "the pick mode", "0"}},
                        {{"icons", Kind::PStrBlank, 17, "the icon text of the pick", ""}},
                        {{"second", Kind::I16, 2, "the second value shown", "0"}},
                        {{"symbol", Kind::I16, 2, "the symbol code shown", "0"}}},
                       {2, 2, 1},
                       {kNoResult, 0, 1, {}}};

const Record kTblmaint{"the table-maintenance task (a point of an entity kind's relational table is chosen); it "
                       "answers the chosen entity name (41 bytes: a length byte and 40 characters)",
                       {{{"request", Kind::I16, 2, "the request (1: choose a record)", "1"}},
                        {{"kind", Kind::I16, 2, "the entity kind whose table is listed"}},
                        {{"shown", Kind::PStr, 41, "the entity name shown first", ""}}},
                       {41},
                       {kNoResult, 0, 1, {}}};

const Record kCndwork{"the calculation-conditions task",
                      {{{"page", Kind::I16, 2,
                         "the page to edit plus one: 1 to 9 edit the pages 0 to 8 of the calculation conditions"}}},
                      {2},
                      {0,
                       0,
                       2,
                       {{0, "the page was stored"},
                        {1, "left with key 7 or 8, nothing stored"},
                        {2, "the condition server did not take the page"},
                        {-1, "the page cannot be fetched"}}}};

// The stand-ins of the host programs the library runs (field book,
// coordinates, trial): 1 works once and is answered with 0.
const Record kHostStandIn{"a stand-in of a host program that the application library runs as a task",
                          {{{"value", Kind::I16, 2, "1: work once (answered with 0)", "1"}}},
                          {2},
                          {0, 0, 2, {{0, "done"}}}};

// Six reals and 10 zero bytes make a message of 58 bytes. The answer's 28 bytes are 8 + 8 + 10 +
// 2, in the order the text names them.
const Record kLotshift{"the stand-in of the outside program that drags a table piece to a new place; it answers "
                       "X, Y, the 10 bytes and a 16-bit status (8: the point confirmed)",
                       {{{"paper-height", Kind::Real, 8, "the paper's height (mm)", "297"},
                         {"paper-width", Kind::Real, 8, "the paper's width (mm)", "420"},
                         {"piece-height", Kind::Real, 8, "the piece's height (mm)", "10"},
                         {"piece-width", Kind::Real, 8, "the piece's width (mm)", "10"},
                         {"x", Kind::Real, 8, "the piece's placement X (mm)", "0"},
                         {"y", Kind::Real, 8, "the piece's placement Y (mm)", "0"},
                         {nullptr, Kind::Zero, 10, nullptr}}},
                       {28},
                       {kNoResult, 0, 1, {}}};

// The samples of the land-register code tables and of the list control.
const Record kCodesamp{"a sample task of the land-register code tables; it answers a 24-byte text: \"CKU <status> "
                       "<code>\" or \"ADR <status> <key>\"",
                       {{{"request", Kind::Text, 24,
                          "\"CKU <code>\": the district list from that district code; \"ADR <key>\": the address "
                          "list of the owner of the 11-character key"}}},
                       {24},
                       {kNoResult, 0, 1, {}}};

const Record kListhost{"a test host of the list and table control library; it answers a 24-byte text: \"LIST "
                       "<result> <count>\"",
                       {{{"file", Kind::Text, 80, "the description file of the form table (a suite path)"}}},
                       {24},
                       {kNoResult, 0, 1, {}}};

// One message of 1 + 2 + 2 + 123 = 128 bytes. No answer size is listed, so task_usage says that it
// answers nothing.
const Record kOptpick{"the stand-in of the selection program (notes its start message in C:\\TEMP\\OPTPICK.LOG)",
                      {{{"mode", Kind::Byte, 1, "the first byte of the start message", "0"},
                        {"first", Kind::I16, 2, "the first 16-bit value", "0"},
                        {"second", Kind::I16, 2, "the second 16-bit value", "0"},
                        {nullptr, Kind::Zero, 123, nullptr}}},
                      {},
                      {kNoResult, 0, 1, {}}};

// Every task program with a parameter record, by name.
const std::vector<std::pair<const char*, const Record*>>& tasks() {
  // The table keeps pointers, so what it points to has to outlive this call: the copies are
  // static, and they stand before the table because it takes their addresses.
  static const Record mpe_sample = sample(kMpeAp), cal3_sample = sample(kCalAp3), cal_sample = sample(kCalAp),
                      pclrdr_sample = sample(kPclrdr2);
  static const Record trnetadj = network_adjustment("the traverse network adjustment (CAL_AP3 template)");
  static const Record lvnetadj = network_adjustment("the levelling network adjustment (CAL_AP3 template)");
  // The names are compared whole with what bare_name gives, so they have to be in capitals and
  // without .EXE. Programs that share a record share its fields and result texts, so a change to a
  // record reaches each of them.
  static const std::vector<std::pair<const char*, const Record*>> table = {
      {"ANGOBSB1", &kMpeAp}, {"ANGOBSB2", &kMpeAp}, {"ANGOBSB3", &kMpeAp}, {"ARRSDMFR", &kMpeAp},
      {"ARRSDMSH", &kMpeAp}, {"ARRSLDFR", &kMpeAp}, {"ARRSLDSH", &kMpeAp}, {"CASHBK1N", &kMpeAp},
      {"CASHBK2N", &kMpeAp}, {"CASHFIG1", &kMpeAp}, {"CASHMP5S", &kMpeAp}, {"CASHMP6S", &kMpeAp},
      {"CASHSAMP", &kMpeAp}, {"DISTTOTL", &kMpeAp}, {"LAREAACC", &kMpeAp}, {"LISTSAMP", &kMpeAp},
      {"LNDRDJS1", &kMpeAp}, {"LNDRDJS2", &kMpeAp}, {"LNDRDJS3", &kMpeAp}, {"OFFSTBK1", &kMpeAp},
      {"PCLOBSB1", &kMpeAp}, {"PCLOBSB2", &kMpeAp}, {"RADTRAV2", &kMpeAp}, {"RADTRAVF", &kMpeAp},
      {"RADTRAVS", &kMpeAp}, {"SAMPLMPE", &mpe_sample}, {"TRAVBOOK", &kMpeAp}, {"TRAVTSK2", &kMpeAp},
      {"TRVSAMP", &kMpeAp},  {"CRDCHECK", &kCalAp3}, {"DBCALSMP", &cal3_sample}, {"HGTCHECK", &kCalAp3},
      {"SAMPLCAL", &cal3_sample}, {"TRNETAD2", &trnetadj}, {"TRVCLOS1", &kCalAp3}, {"TRVCLOS2", &kCalAp3},
      {"TRNETADJ", &trnetadj}, {"LVNETADJ", &lvnetadj}, {"TRNETAD3", &kCalAp}, {"LVNETAD2", &kCalAp},
      {"PCLRDR2", &kPclrdr2}, {"SAMPLCA1", &cal_sample}, {"SAMPLPCL", &pclrdr_sample}, {"DBSQUEEZ", &kDbsqueez}, {"XSLEVCNV", &kXslevcnv}, {"XSOBSSHT", &kXsobssht},
      {"XSSHTDRW", &kXsshtdrw},
      {"ANGCALC1", &kCalcStandIn}, {"RADCALC1", &kCalcStandIn}, {"RADENTWR", &kCalcStandIn},
      {"TRVCALC1", &kCalcStandIn}, {"TRVENTWR", &kCalcStandIn}, {"HWYSIMCV", &kHwysimcv},
      {"EVOLCALC", &kEvolcalc}, {"XSCALC01", &kXscalc01}, {"XSDRAW01", &kXsdraw01}, {"SYMBPICK", &kSymbpick},
      {"TBLMAINT", &kTblmaint}, {"CNDWORK", &kCndwork}, {"FBOOKHST", &kHostStandIn}, {"XYPTHOST", &kHostStandIn},
      {"TRIALHST", &kHostStandIn}, {"LOTSHIFT", &kLotshift}, {"OPTPICK", &kOptpick}, {"CODESAMP", &kCodesamp},
      {"LISTHOST", &kListhost},
  };
  return table;
}

// What the host's report at a task's end (task_report.h) knows of a
// program beyond its record, by program: the form of the input sheets its
// selection must name; the item of its input sheet without which it has
// nothing to work on, and what that item holds; a failure it answers
// without a message of its own, and the causes its docs give for it.
struct ReportEntry {
  const char* program;
  const char* input_form;
  int input_item;
  const char* item_holds;
  // 0 for a program without such a failure; `causes` is then empty, so a match on code 0 gives no
  // text.
  int32_t silent_code;
  const char* causes;
  // Also decides whether input_sheet_program has an answer: an entry with 0 here counts there as
  // no entry, even when it has an input form.
  int16_t number = 0;  // the program number its selection items and operation records carry (0: none)
  bool route = false;  // its selection names the route element whose operation record that is
};
const std::vector<ReportEntry>& report_entries() {
  static constexpr const char kStart[] = "the start point of the check route";
  static const std::vector<ReportEntry> table = {
      {"CRDCHECK", "", 3, kStart, 1,
       "a station of the route without its angle or its distance in the observation tables, or a closing angle "
       "without new points: the run ends after the reading with nothing written (docs/checks.md)"},
      {"HGTCHECK", "", 3, kStart, 1,
       "more than 500 eccentric pairs in the angle table (the later ones are dropped) or a route point refused by "
       "the reference-point table (docs/checks.md)"},
      {"CASHFIG1", "06288_00", 0, "", 0, ""},
      {"CASHBK1N", "M8861FOM", 0, "", 0, ""},
      {"CASHBK2N", "M8861FOM", 0, "", 0, ""},
      {"CASHMP5S", "M8861FOM", 0, "", 0, ""},
      {"CASHMP6S", "M8861FOM", 0, "", 0, ""},
      // The programs of the input sheets picked with --input-sheets.
      {"RADTRAV2", "08646_00", 0, "", 0, "", 8646, true},
      {"RADTRAVS", "08646_00", 0, "", 0, "", 8646, true},
      {"RADTRAVF", "08646_00", 0, "", 0, "", 8646, true},
      {"TRAVBOOK", "08833_IN", 0, "", 0, "", 8833, true},
      {"TRAVTSK2", "08833_IN", 0, "", 0, "", 8833, true},
      {"ANGOBSB1", "06202_IN", 0, "", 0, "", 6202},
      {"ANGOBSB3", "06202_IN", 0, "", 0, "", 6202},
      {"ANGOBSB2", "06203_IN", 0, "", 0, "", 6203},
      {"OFFSTBK1", "08642_00", 0, "", 0, "", 8642},
      {"PCLOBSB1", "08651_00", 0, "", 0, "", 8651},
      {"PCLOBSB2", "08651_00", 0, "", 0, "", 8651},
      {"DISTTOTL", "M8662FOM", 0, "", 0, "", 8662},
      {"LAREAACC", "08664_00", 0, "", 0, "", 8664},
      {"LNDRDJS1", "08664_00", 0, "", 0, "", 8664},
      {"LNDRDJS2", "08664_00", 0, "", 0, "", 8664},
      {"LNDRDJS3", "08668_00", 0, "", 0, "", 8668},
  };
  return table;
}

const ReportEntry* report_entry(const std::string& program) {
  const std::string n = bare_name(program);
  for (const auto& e : report_entries())
    if (n == e.program) return &e;
  return nullptr;
}

// The helper tasks whose record holds what only their starter has (the
// control block of the starter's open drawing, its whole tables, a
// conversation of requests): who starts them, and how a person starts
// that program.
const std::vector<std::pair<const char*, const char*>>& starters() {
  static const std::vector<std::pair<const char*, const char*>> table = {
      {"ATTRWORK",
       "ATTRCHNG, the attribute change, starts it and hands it the control block of its open drawing with each "
       "mark request. A person starts ATTRCHNG: qorhost --workspace W --drawing DRAWING run ATTRCHNG"},
      {"DXFICND",
       "the DXF converter starts it and hands it the lent drawing's control block and the DXF file's name. A "
       "person runs: qorhost --workspace W --drawing DRAWING convert DXFINOUTCNVJKNSET 1 DXFFILE"},
      {"DXFOCND",
       "the DXF converter starts it and hands it the lent drawing's control block and the DXF file's name. A "
       "person runs: qorhost --workspace W --drawing DRAWING convert DXFINOUTCNVJKNSET 0 DXFFILE"},
      {"EVOLSUB1",
       "EARTHVOL, the earthwork quantities, starts it and hands it the station's quantity record, the item "
       "names, the road drawing conditions and its condition area. A person starts EARTHVOL: qorhost "
       "--workspace W --drawing DRAWING run EARTHVOL"},
      {"SECLNDRW",
       "the drawing-writer calls of the application library (STT_DRF to END_DRF) start it in a task that draws "
       "entities, and send it requests one after the other (11 with entity ids, 3 and 4 around an undo block, "
       "99 to end). A person starts that task"},
  };
  return table;
}

}  // namespace

// Cuts the string at name_start, raises it to capitals and then drops a final .EXE, so
// trnetadj.exe and TRNETADJ give the same name. The capitals have to come first, or the comparison
// would miss .exe. A name that is just .EXE keeps its four characters instead of being cut to
// nothing.
std::string bare_name(const std::string& program) {
  std::string n = qor::upper_sjis(std::string_view(program).substr(qor::name_start(program)));
  if (n.size() > 4 && n.compare(n.size() - 4, 4, ".EXE") == 0) n.resize(n.size() - 4);
  return n;
}

namespace {

// nullptr means that the program has no parameter record. The first entry with the name wins, so a
// second entry of the same name would not be reached.
const Record* find(const std::string& program) {
  const std::string n = bare_name(program);
  for (const auto& [name, rec] : tasks())
    if (n == name) return rec;
  return nullptr;
}

// The length byte of PStr, PStrBlank and Path comes off the width, so a field of 81 bytes is shown
// as up to 80. Zero fields have no form to show; task_usage skips them before it asks.
std::string value_form(const Field& f) {
  switch (f.kind) {
    case Kind::Text: return "TEXT, " + std::to_string(f.width) + " bytes";
    case Kind::PStr:
    case Kind::PStrBlank: return "TEXT, up to " + std::to_string(f.width - 1) + " bytes";
    case Kind::Path: return "PATH (a suite path), up to " + std::to_string(f.width - 1) + " bytes";
    case Kind::Byte: return "0 to 255";
    case Kind::SByte: return "-128 to 127";
    case Kind::Flag: return "0 or 1";
    case Kind::I16: return "16-bit integer";
    case Kind::I32: return "32-bit integer";
    case Kind::Real: return "real";
    case Kind::Real4: return "real (4 bytes)";
    case Kind::Sheet: return "NAME:NUMBER";
    case Kind::Zero: break;
  }
  return "";
}

// One field's bytes from its value; false with the reason.
bool put_field(const Field& f, const std::string& v, std::string& out, std::string& why) {
  // Whole numbers and reals go through the message-file reader as if they were lines of such a
  // file: the value 7 of an I16 field becomes "i16 7". The reader's own checks then hold for the
  // command line too.
  auto through = [&](const std::string& line) {
    std::string bytes, err;
    if (!parse_message(line, bytes, err)) {
      // The message-file reader names its own kind and value first.
      const size_t colon = err.find(": ");
      // Cuts the reader's prefix up to the first ": ", because build_task_record puts the field's
      // name and value in front of the reason itself.
      why = colon == std::string::npos ? err : err.substr(colon + 2);
      return false;
    }
    out += bytes;
    return true;
  };
  switch (f.kind) {
    case Kind::Text:
    case Kind::PStr:
    case Kind::Path:
    case Kind::PStrBlank: {
      std::string cp;
      // Converted before the length is tested, since the width counts code page 932 bytes and not
      // the UTF-8 bytes of the value.
      if (!qor::utf8_to_cp932(v, cp)) {
        why = "a character has no code page 932 form";
        return false;
      }
      const size_t room = f.kind == Kind::Text ? size_t(f.width) : size_t(f.width - 1);
      if (cp.size() > room) {
        why = "longer than " + std::to_string(room) + " bytes";
        return false;
      }
      if (f.kind == Kind::Text) {
        // With width 8, CAL_AP becomes its six characters and two blanks.
        out += cp + std::string(room - cp.size(), ' ');
      } else {
        // For width 9 and the value AB the bytes are 02 41 42 and then six fill bytes: blanks for
        // PStrBlank, zeros for PStr and Path. The length counts the text alone, without the fill,
        // and a text that takes the whole room gets no fill.
        out += static_cast<char>(cp.size());
        out += cp + std::string(room - cp.size(), f.kind == Kind::PStrBlank ? ' ' : '\0');
      }
      return true;
    }
    case Kind::Flag:
      if (v != "0" && v != "1") {
        why = "not 0 or 1";
        return false;
      }
      // The comparison gives the byte 1 or 0, not the character '1' or '0'.
      out += static_cast<char>(v == "1");
      return true;
    case Kind::Byte: return through("u8 " + v);
    case Kind::SByte: return through("i8 " + v);
    case Kind::I16: return through("i16 " + v);
    case Kind::I32: return through("i32 " + v);
    case Kind::Real:
    case Kind::Real4:
      // A finite decimal number only.
      if (v.empty() || v.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        why = "not a real number";
        return false;
      }
      // By now the value holds only digits, signs, points and e or E, so inf, nan and hexadecimal
      // forms are out. Whether these characters stand in an order that makes a number is left to
      // the reader.
      return through((f.kind == Kind::Real ? "f64 " : "f32 ") + v);
    // Sheets and gaps get their bytes in build_task_record, which does not call this function for
    // them; a call with one of these kinds is refused without a reason.
    case Kind::Sheet:
    case Kind::Zero: break;
  }
  return false;
}

}  // namespace

bool has_task_record(const std::string& program) { return find(program) != nullptr; }

// Gives the causes only for the one silent code of the program's entry: CRDCHECK with code 1 gets
// its text, CRDCHECK with code 2 an empty string.
std::string failure_causes(const std::string& program, int32_t code) {
  const ReportEntry* e = report_entry(program);
  return e && e->silent_code == code ? e->causes : std::string();
}

// `what` is set on each call, to an empty text when the program has no entry, so nothing of the
// caller's earlier text stays in it. The answer 0 means that no item is needed.
int input_item(const std::string& program, std::string& what) {
  const ReportEntry* e = report_entry(program);
  what = e ? e->item_holds : "";
  return e ? e->input_item : 0;
}

std::string input_form(const std::string& program) {
  const ReportEntry* e = report_entry(program);
  return e ? e->input_form : std::string();
}

std::vector<NeededTable> needed_tables(const std::string& program) {
  // The land-register data of the cadastral lists: the parcels' area
  // records that the coordinate-area computation sheets write, and the
  // parcel-information and district tables of the land register.
  static const char kAreas[] = "B:\\画地面積.DBF";
  static const char kParcels[] = "C:\\画地情報.DBZ";
  static const char kDistricts[] = "C:\\地区.DBC";
  const std::string n = bare_name(program);
  if (n != "LAREAACC" && n != "LNDRDJS1" && n != "LNDRDJS2" && n != "DISTTOTL") return {};
  return {{kAreas, "the parcels' area records",
           "CASHBK1N or CASHBK2N writes them when it computes the lots' areas"},
          {kParcels, "the land register's parcel information (each parcel's district and land kind)",
           "the land register's maintenance, outside the suite, makes it"},
          {kDistricts, "the land register's district table (codes and names)",
           "the land register's maintenance, outside the suite, makes it"}};
}

// Only an entry with a program number counts. For RADTRAV2 the answer is 8646 with the form
// 08646_00 and `route` true; CASHBK1N has a form but the number 0, so `form` comes back empty and
// the answer is 0. Both outputs are set on each call.
int16_t input_sheet_program(const std::string& program, std::string& form, bool& route) {
  const ReportEntry* e = report_entry(program);
  const bool picked = e && e->number != 0;
  form = picked ? e->input_form : "";
  route = picked && e->route;
  return picked ? e->number : 0;
}

// Answers one of three texts: the starter of a helper task, a line for a program without a record,
// or the field list of the record. It does not check that the program exists, so an unknown name
// gets the second text.
std::string task_usage(const std::string& program) {
  const std::string n = bare_name(program);
  const Record* rec = find(program);
  if (rec == nullptr) {
    for (const auto& [name, starter] : starters())
      if (n == name)
        return n + " is a helper task: " + starter + ".\nqorhost --workspace DIR run " + n +
               " --send FILE sends its messages written by hand (docs/host.md).\n";
    return n + " takes no parameter record: qorhost --workspace DIR run " + n +
           " starts it (--send FILE sends messages written by hand, docs/host.md)\n";
  }
  std::string s = "usage: qorhost --workspace DIR run " + n + " [FIELD=VALUE]... [run options]\n" + n + ", " +
                  rec->what + ". The host sends its starter's messages built from the fields:\n";
  int m = 0;
  for (const Message& msg : rec->messages) {
    size_t bytes = 0;
    // Zero fields count towards the size shown although the loop below does not list them: for
    // DBSQUEEZ the line says 165 bytes with three fields under it.
    for (const Field& f : msg) bytes += size_t(f.width);
    s += "  message " + std::to_string(++m) + " (" + std::to_string(bytes) + (bytes == 1 ? " byte)\n" : " bytes)\n");
    for (const Field& f : msg) {
      if (f.kind == Kind::Zero) continue;
      // The null test has to come first, because the tests after it read the fallback's
      // characters. "#sheet" is put into words, since the number is known only from the sheet
      // field.
      std::string fallback = f.fallback == nullptr ? "required"
                             : std::string(f.fallback) == "#sheet" ? "default: the sheet's number"
                             : *f.fallback == '\0'                 ? "default: empty"
                                                                   : std::string("default: ") + f.fallback;
      s += "    " + std::string(f.name) + "=" + value_form(f) + "  (" + fallback + ")\n        " + f.meaning + "\n";
    }
  }
  if (rec->answers.empty()) return s + "It answers nothing.\n";
  s += "It answers";
  for (size_t i = 0; i < rec->answers.size(); ++i)
    s += (i ? ", then " : " ") + std::to_string(rec->answers[i]) + " byte" + (rec->answers[i] == 1 ? "" : "s");
  if (rec->result.answer == kNoResult) {
    s += ": a value of its own, not a result.\n";
  } else {
    s += "; the result:";
    for (const auto& [code, text] : rec->result.texts) s += " " + std::to_string(code) + " " + text + ";";
    s += " any other a failure (the host then exits with 4).\n";
  }
  return s;
}

// Looks for `run` with a program name after it, then for --help or -h behind that name: in run
// TRNETADJ --help the search starts after TRNETADJ. A help word in front of `run` is not taken as
// a question about a task. True means that the usage is already printed.
bool task_help_asked(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "run") != 0) continue;
    for (int j = i + 2; j < argc; ++j)
      if (std::strcmp(argv[j], "--help") == 0 || std::strcmp(argv[j], "-h") == 0) {
        std::fputs(task_usage(argv[i + 1]).c_str(), stdout);
        return true;
      }
    return false;
  }
  return false;
}

// Works in two passes. The first checks the words against the record's fields and collects them;
// the second walks the record's messages in order and lays out each field, from its given value or
// its default, so the order of the words does not matter. On false, `out` may hold the messages
// built up to the refusal and is not complete.
bool build_task_record(const std::string& program, const std::vector<std::string>& words, TaskRecord& out,
                       std::string& err) {
  const std::string n = bare_name(program);
  const Record* rec = find(program);
  out = TaskRecord{};
  if (rec == nullptr) {
    err = "run " + n + " takes no parameter record" + (words.empty() ? "" : " (" + words.front() + ")");
    return false;
  }
  auto refuse = [&](const std::string& why) {
    err = "run " + n + ": " + why + "; qorhost run " + n + " --help lists the fields";
    return false;
  };
  std::vector<std::pair<std::string, std::string>> given;
  for (const std::string& w : words) {
    // The first '=' splits the word, so a value may hold further ones: file=B:\A=1.SIM sets the
    // field file to B:\A=1.SIM.
    const size_t eq = w.find('=');
    if (eq == std::string::npos || eq == 0) return refuse(w + ": expected FIELD=VALUE");
    const std::string name = w.substr(0, eq);
    bool known = false;
    for (const Message& msg : rec->messages)
      for (const Field& f : msg) known = known || (f.name != nullptr && name == f.name);
    if (!known) return refuse("no field " + name);
    for (const auto& g : given)
      if (g.first == name) return refuse("field " + name + " given twice");
    // Kept even when the text after '=' is empty: that counts as given and does not bring in the
    // default.
    given.emplace_back(name, w.substr(eq + 1));
  }
  for (const Message& msg : rec->messages) {
    std::string bytes;
    // Starts at 0 for each message, so "#sheet" sees only a sheet field that stands before it in
    // the same message.
    int32_t sheet_number = 0;
    for (const Field& f : msg) {
      if (f.kind == Kind::Zero) {
        bytes += std::string(size_t(f.width), '\0');
        continue;
      }
      const std::string* v = nullptr;
      for (const auto& g : given)
        if (g.first == f.name) v = &g.second;
      std::string value;
      if (v != nullptr) {
        value = *v;
      } else if (f.fallback == nullptr) {
        return refuse("field " + std::string(f.name) + " is missing");
      } else if (std::string(f.fallback) == "#sheet") {
        value = std::to_string(sheet_number);
      } else {
        value = f.fallback;
      }
      const std::string what = "field " + std::string(f.name) + "=" + value + ": ";
      if (f.kind == Kind::Sheet) {
        // The last colon separates the number: TRVIN:5 gives the name TRVIN and the number 5. A
        // colon found at the start means an empty name and is refused.
        const size_t colon = value.rfind(':');
        int64_t number = 0;
        std::string why;
        if (colon == std::string::npos || colon == 0) return refuse(what + "expected NAME:NUMBER");
        std::string cp;
        // The converted name only serves to measure the 8 bytes; out.sheets gets the name as it
        // was typed.
        if (!qor::utf8_to_cp932(value.substr(0, colon), cp) || cp.size() > 8)
          return refuse(what + "the sheet name does not fit its 8 bytes");
        // From 1 up, so the -1 with which open_sheet asks for a new sheet cannot be given here.
        if (!read_in_range(value.substr(colon + 1), 1, INT32_MAX, number, why))
          return refuse(what + "the number is " + why);
        sheet_number = static_cast<int32_t>(number);
        // `sheets`, `sheet_input` and `part_at` grow together: the same index in each belongs to
        // the same sheet.
        out.sheets.emplace_back(value.substr(0, colon), sheet_number);
        out.sheet_input.push_back(f.input);
        // Kept as message index and offset, not as an address, because `bytes` is still growing
        // and is copied into out.messages later. This message is not pushed yet, so the present
        // size is the index it will get: the second sheet of a CAL_AP3 task, in the third message,
        // is noted as (2, 0).
        out.part_at.emplace_back(out.messages.size(), bytes.size());
        bytes += std::string(24, '\0');
        continue;
      }
      std::string why;
      // Lets the test below see how many bytes put_field added. A field with too few or too many
      // would shift the ones after it in the message.
      const size_t before = bytes.size();
      if (f.kind == Kind::Path) out.paths.emplace_back(f.name, value);
      if (!put_field(f, value, bytes, why)) return refuse(what + why);
      if (bytes.size() - before != size_t(f.width))
        return refuse(what + "does not fit its " + std::to_string(f.width) + " bytes");
      // Only records with `selects` count here; XSDRAW01 and TBLMAINT also have a field called
      // kind, with another use. The field is one signed byte and has just been appended, so it is
      // the last of `bytes`.
      if (rec->selects && std::strcmp(f.name, "kind") == 0) out.selection_kind = static_cast<int8_t>(bytes.back());
    }
    out.messages.push_back(bytes);
  }
  out.answers = rec->answers;
  return true;
}

// `parts` has to be in the order of rec.sheets. Each part overwrites its 24 zero bytes in place,
// so the message keeps its length; with fewer parts than sheets the remaining places stay zero.
void fill_sheet_parts(TaskRecord& rec, const std::vector<std::array<uint8_t, 24>>& parts) {
  for (size_t i = 0; i < rec.part_at.size() && i < parts.size(); ++i)
    std::memcpy(rec.messages[rec.part_at[i].first].data() + rec.part_at[i].second, parts[i].data(), 24);
}

// Judges one answer by its index. False means that there is no judgement, not that the task
// failed: the program has no record, this answer is not the one with the result, or its size is
// not the one listed. `code`, `failed` and `text` then keep their old values. The size test also
// keeps the read inside the answer: for DBSQUEEZ 163 + 2 is just the 165 bytes listed.
bool task_result(const std::string& program, size_t index, const std::string& answer, int32_t& code, bool& failed,
                 std::string& text) {
  const Record* rec = find(program);
  if (rec == nullptr || index != rec->result.answer || index >= rec->answers.size() ||
      answer.size() != size_t(rec->answers[index]))
    return false;
  const auto* p = reinterpret_cast<const uint8_t*>(answer.data()) + rec->result.offset;
  // Two bytes are read with a sign, one byte without: FF FF gives -1, while a single FF gives 255.
  code = rec->result.width == 2 ? qor::ld_i16(p) : *p;
  failed = true;
  // Stays for a code that the table does not list. A listed code brings its own text, and only 0
  // clears `failed`: code 1 of TRNETADJ is explained but remains a failure.
  text = "a failure";
  for (const auto& [c, t] : rec->result.texts)
    if (c == code) {
      text = t;
      failed = c != 0;
    }
  return true;
}

}  // namespace qorhost
