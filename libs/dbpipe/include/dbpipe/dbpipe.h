// Client of the drawing-database manager DFKEEPER ("dbcal.lib"): every
// operation is one 740-byte request over the pipe "\PIPE\DBMAN", answered
// in place. The caller owns a 288-byte context per open database; the
// client keeps the pipe name, handle and held flag in it and the manager
// its cursor. Operations answer 0 when done; a transport failure (no pipe,
// a failed write, a short or mismatched reply) answers a non-zero code and
// leaves a trace line, so no caller ever reads a stale reply.
//
// While the connection is held, the requests of an element whose replies
// the caller does not read (element put with its attribute definitions,
// element data, next element, delete) are sent in batches: each waits to
// go with the next ones, and a batch goes when it is full, before any other
// request and on `db_flush`, release or close. A manager that takes the
// batch request (dbpipe/batch.h) gets a batch as one message, any other
// its requests' blocks one after the other. Such a request's failure is
// answered by the call that sends its batch; a full batch request is
// answered while the next one fills, so its failure is answered by the call
// that sends the next one, or by the flush. The connection is then closed,
// so every later request over it fails too.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace dbpipe {

constexpr int kRequestBytes = 740;
constexpr int kContextBytes = 288;
constexpr int kArgsAt = 290;
constexpr int kPieceBytes = 256;
constexpr int kModeInfBytes = 2048;
constexpr const char* kPipeName = "\\PIPE\\DBMAN";
// The most requests a client sends over the held connection as blocks
// before it reads their replies (to a manager without the batch request);
// each side's socket keeps room for two such batches.
constexpr int kBatchRequests = 128;

// Context offsets.
constexpr int kCtxPipeName = 2;   // zero-terminated, up to 81 bytes
constexpr int kCtxHandle = 83;    // 32-bit
constexpr int kCtxLength = 87;    // 32-bit, always 740
constexpr int kCtxId = 260;       // 32-bit, the manager's element ID
constexpr int kCtxLeng = 264;     // 32-bit
constexpr int kCtxHeld = 285;     // 1 between hold and release

// Results besides the manager's own.
constexpr int32_t kNoPipe = 230;        // the pipe cannot be opened
constexpr int32_t kSendFailed = -1;
constexpr int32_t kReceiveFailed = -2;  // failed, short or closed mid-reply
constexpr int32_t kBadReply = -3;       // a reply to another request, a bad length
constexpr int32_t kPathTooLong = -4;    // a path of more than 255 bytes

struct QOR_PACKED DBPIPE_REQUEST {
  int16_t code;
  uint8_t context[kContextBytes];
  uint8_t args[kRequestBytes - kArgsAt];
};
QOR_RECORD(DBPIPE_REQUEST, 740);
QOR_OFFSET(DBPIPE_REQUEST, context, 2);
QOR_OFFSET(DBPIPE_REQUEST, args, 290);

// Request codes.
enum Code : int16_t {
  kOpen = -109, kClose = 2, kMoveToEnd = 13, kNextElement = 14, kElementData = 18,
  kDeleteElement = 21, kSetValue = 24, kPutElement = 27, kPointAttr = 31, kLineAttr = 33,
  kFaceAttr = 35, kSymbolAttr = 37, kMarkAttr = 39, kArrowAttr = 41, kViewField = 54,
  kDefineLayer = 62, kReadLayer = 64, kSystemName = 83, kSheetName = 85, kSheetFrame = 87,
  kSheetSize = 89, kSheetMessage = 91, kGroupName = 93, kSelectionName = 103,
  kHeaderValues = 105, kBackground = 111, kBackgroundOptions = 116, kImageCount = 118,
  kReadModeInf = 121, kWriteModeInf = 122, kSheetPrintStart = 972, kSheetPrintPiece = 973,
  kHold = 978, kRelease = 979, kBatch = 980, kWorkDatabase = 982,
};

// The new database's mode information (2048 bytes) before the open's own
// changes.
void default_mode_inf(uint8_t out[kModeInfBytes]);

// Sends the requests waiting on the held connection and reads their replies
// (nothing when none wait): 0 when the manager carried out every one.
int32_t db_flush(uint8_t* ctx);

// The element number of the element just written (from the cursor's ID),
// once the requests that wrote it were sent (`db_flush`).
int32_t element_number(const uint8_t* context);

// The reply buffer of streamed replies (64 KB, kept for the process) and
// the bytes the last stream gathered.
const uint8_t* reply_buffer();
int32_t reply_length();

// ---- operations ---------------------------------------------------------
// Opens (or makes) a database; a new file, not named "*...", gets the
// defaults. The manager's result (0 = open) or a transport code.
int32_t db_open(uint8_t* ctx, const char* path);
int32_t db_close(uint8_t* ctx);
int32_t db_hold(uint8_t* ctx);
int32_t db_release(uint8_t* ctx);
int32_t db_move_to_end(uint8_t* ctx);
int32_t db_next_element(uint8_t* ctx);
// Element data in pieces of 256 bytes; nothing is sent for 0 bytes.
int32_t db_element_data(uint8_t* ctx, const uint8_t* data, int32_t length);
int32_t db_delete_element(uint8_t* ctx, int32_t element);
int32_t db_set_value(uint8_t* ctx, int16_t value);
// Tells the manager that the open database is a work file which the client
// syncs when it puts it in place: the manager's close need not sync it. A
// manager that does not take the request refuses it (non-zero here), which
// changes nothing else.
int32_t db_work_database(uint8_t* ctx);
// Puts an element head (138 bytes) and defines the attributes its kind uses.
int32_t db_put_element(uint8_t* ctx, const uint8_t head[138]);
int32_t db_define_layer(uint8_t* ctx, int16_t layer, const char* name, int16_t v1, int16_t v2,
                        const uint8_t record[72]);
// `defined` is false when the manager says the layer is not defined.
int32_t db_read_layer(uint8_t* ctx, int16_t layer, bool* defined);
int32_t db_set_name(uint8_t* ctx, int16_t code, const char* name16, int16_t value);
int32_t db_group_name(uint8_t* ctx, int16_t index, const char* name16);
int32_t db_selection_name(uint8_t* ctx, const char* name16);
int32_t db_read_mode_inf(uint8_t* ctx, int32_t offset, uint8_t* out, int32_t length);
int32_t db_write_mode_inf(uint8_t* ctx, int32_t offset, const uint8_t* data, int32_t length);
int32_t db_view_field(uint8_t* ctx, int16_t value);
int32_t db_image_count(uint8_t* ctx, int16_t count);
// Sheet frame (87) or sheet size (89): four reals.
int32_t db_sheet_reals(uint8_t* ctx, int16_t code, const double four[4]);
int32_t db_sheet_message(uint8_t* ctx, const char* text);
int32_t db_header_values(uint8_t* ctx, int32_t v1, int32_t v2);
// Background image: a file name of at most 256 bytes and two values.
int32_t db_background(uint8_t* ctx, const char* file, int32_t v1, int32_t v2);
int32_t db_background_options(uint8_t* ctx, const uint8_t four[4]);
int32_t db_sheet_print_start(uint8_t* ctx);
// Sheet print information in pieces of 256 bytes.
int32_t db_sheet_print_info(uint8_t* ctx, uint8_t sheet, int32_t offset, const uint8_t* data,
                            int32_t length);

}  // namespace dbpipe

extern "C" {
// The transport: 0 when done.
int32_t Open_Client_IPC(uint8_t* context, const char* pipe_name);
int32_t Client_Send(uint8_t* context, const void* block, int32_t length);
int32_t Client_Receive(uint8_t* context, void* block, int32_t length);
int32_t Close_Client_IPC(uint8_t* context);
}
