// Internal routines of Y4APPKIT: the kept blocks, the element-database
// server client and the operation-record calls. None of them is exported
// as a C function: the task programs carry copies of several of these
// modules under the same names, and each copy keeps its own link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include "flsvcli/flsvcli.h"
#include "y4appkit/edb_client.h"

namespace appkit {

inline constexpr size_t kDbcbSize = 284, kSdbmSize = 256, kOcbSize = 64;
inline constexpr size_t kOperecSize = 42;

// ------------------------------------------------------------ kept blocks (CMN_MAN)

uint8_t* kept_dbcb();
uint8_t* kept_sdbm();
uint8_t* kept_edb();
uint8_t* kept_ocb();

// ------------------------------------------------------ element-database client

// The requests shared with the task framework: y4appkit/edb_client.h.
// Module LNKUNLNK: link to and unlink from "ELMSRV".
void LNKUNLNK(uint8_t* edb);
void UNLNK(uint8_t* edb);
void E_STT(uint8_t* edb);
void E_END(uint8_t* edb);
void SKL_RFR(uint8_t* edb, int16_t view_frame, int32_t id);
void SKL_RMK(uint8_t* edb, int32_t id);
// Module E_EKIND: the entity-kind requests. The kind record (25 bytes):
// kind code i16, name (length byte and 20 bytes), table definition number
// i16 at 23 (0 or less: the kind has no table). Texts of capacity 16 are
// 17-byte length-prefixed buffers.
inline constexpr size_t kEkindRecSize = 25;
void E_EKIND(uint8_t* edb, int16_t kind, uint8_t* ekind_rec);                    // 181
void E_EKIND_COUNT(uint8_t* edb, int32_t* count);                                // 182
void E_EKIND_CODE(uint8_t* edb, int16_t position, int32_t* kind);                // 183
void E_EKNAM(uint8_t* edb, int16_t table, uint8_t* first16, uint8_t* second16);  // 184
void E_EKIND_NAME(uint8_t* edb, int16_t kind, uint8_t* name16, int32_t* result); // 185
void E_EKIND_AT(uint8_t* edb, int16_t position, int32_t* result, uint8_t* ekind_rec);  // 186
// Module UNDO: the element-database undo steps; they do nothing. The entity
// undo routines call the first four (start, define, end, recover).
void UNDO(int32_t edb);
void UNDO_DEF(int32_t edb);
void UNDO_END(int32_t edb);
void UNDO_RCV(int32_t edb);
void UNDO_5(int32_t edb);
void UNDO_6(int32_t edb);
void UNDO_7(int32_t edb);
void UNDO_8(int32_t edb);

// ------------------------------------------------ file-and-folder service client

// The client the library shares with the task programs (libs/flsvcli):
// the folder requests it sends, by their names in this namespace too.
using ::FLSVCSTT;
using ::FLSVCEND;
using ::ZGET_DIR;
using ::ZGETDIR;
using ::ZGETSDIR;  // sheet data folder with "\" appended
using ::ZGETWDIR;  // work folder with "\" appended
using ::ZGETENVD;  // environment folder with "\" appended
using ::DIR_TYPE;  // the service's alternative root

// ------------------------------------------------------ element-kind tables

// Module SUBPRC: the file name alone (drive and folders removed).
std::string DEL_DRIVE(std::string_view path);
// Module SUBPRC: a number as decimal text with blanks in front up to
// `width` characters; a longer number stays whole.
std::string ZOK_INTSTR(int32_t value, size_t width);
// A definition file's place: its suite path (at most 80 characters), the
// name as used, and its host path (empty when the name would leave its
// folder).
struct SystemName {
  std::string path;
  std::string file;
  std::filesystem::path host;
};
SystemName in_folder(const std::string& folder, const std::string& file);
// The definition file: in the sheet data folder, else under the service's
// alternative root. Links and unlinks the service.
SystemName GET_SYSTEM_NAME(const std::string& name);
// The file name in the work folder, kept to 80 characters.
std::string GET_INDEX_NAME(const std::string& name);
// The table file (16) and key field (80) named after "SELECT->1".
bool RDB_FNMKEY_GET(const std::string& name, std::string& table16, std::string& key80);

// ------------------------------------------------------ operation-record calls

// Module O_LNK (the library's own copy): link, unlink, one exchange.
void OPRC_LNK(const uint8_t* ocb);
void OPRC_UNLNK(const uint8_t* ocb);
void OPRC_SEND_RECV(int16_t code, uint8_t* body);
// Module CM_SR: one exchange over a link of its own; 0, or the failing
// status with the body left as it was.
int32_t CM_SEND_RECV(int16_t code, uint8_t* body);

void GET_OPRC_ID(uint8_t* ocb, int32_t id, uint8_t* operec);
// Module RD_OPRC: status 1 for id -1 (nothing read), else 0 and the
// record's 32-bit value at offset 7.
void READ_OPEREC(int32_t id, int32_t* value, int32_t* status);
void ADD_OPRC_ID(uint8_t* ocb, const uint8_t* operec, int32_t* id);
void PUT_OPRC_ID(uint8_t* ocb, int32_t id, const uint8_t* operec);
int32_t GET_MAX_OPRC_ID(uint8_t* ocb);
int32_t GET_NOW_OPRC_ID(uint8_t* ocb);
int32_t GET_NEW_OPRC_ID(uint8_t* ocb);
void PUT_NOW_OPRC_ID(uint8_t* ocb, int32_t id);
uint8_t OPRC_SENSE(uint8_t* ocb);
void OPRC_SENCE_CHG(uint8_t* ocb, uint8_t mode);
void CLR_UNDO_OPRC();
void ADD_UNDO_OPRC(int32_t id);
void REPS_UNDO_OPRC();
void REPM_UNDO_OPRC(int32_t* id);
void REPE_UNDO_OPRC();

// Page information of drawing sheets (module CM_DRAF). Names and texts are
// length-prefixed: a name of up to 20 characters (21 bytes), a text of up
// to 80 (81 bytes).
void CM_DRF_COUNT(int32_t* count);
void CM_DRF_PINFO2(int16_t sheet, int32_t* a, int32_t* b, int32_t* c, int32_t* d, uint8_t* name,
                   uint8_t* text);
void CM_DRF_PINFO(int16_t sheet, int32_t* a, int32_t* b, int32_t* c, uint8_t* name, uint8_t* text);
void CM_DRF_PSWAP(int16_t sheet);
void CM_DRF_ADDON2(int32_t* sheet, int16_t a, int16_t b, int32_t c, const uint8_t* d4,
                   const uint8_t* name, const uint8_t* text);
void CM_DRF_ADDON(int32_t* sheet, int16_t a, int16_t b, int32_t c, const uint8_t* name,
                  const uint8_t* text);
void CM_DRF_ABORT();
void CM_DRF_IFCHG2(int16_t sheet, int16_t a, int16_t b, int32_t c, const uint8_t* d4,
                   const uint8_t* name, const uint8_t* text);
void CM_DRF_IFCHG(int16_t sheet, int16_t a, int16_t b, int32_t c, const uint8_t* name,
                  const uint8_t* text);
void ITEM_MOJI(int16_t item, const uint8_t* text);

}  // namespace appkit
