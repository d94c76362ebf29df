// Base system Y4NUBEXD: tasks, task channels, servers, shared state of the
// session, and the file, drive and string services of the task programs.
// The X build of the base system uses these same functions.
//
// Results: channel, server and file calls answer an int32 status, also kept
// in the RC field of the link record (TCB):
//   0  done
//   1  the other side has ended or closed the channel (never a hang)
//   2  the server is not running (SRVLNKC, SRVLNK2, SRVLNK)
//   3  the message received had another length than asked for (the bytes
//      that fit were copied, the rest dropped)
//   4  the link record is not open, or an argument is invalid
//   5  the program or server could not be started
//   6  no reply is waiting on an in-process server link
//
// Texts: names of servers, events and shared blocks are zero-terminated,
// read up to their width (8 characters for servers); program names are
// 15-character fields (a zero ends them early); file names are
// length-prefixed strings (pointer to the length byte).
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"

// Link record of one task channel or server link, owned by the caller.
struct QOR_PACKED NubexRef {
  uint32_t OFF;
  char ID[21];
};
QOR_RECORD(NubexRef, 25);

struct QOR_PACKED TCB {
  int16_t SELF0TASK0NO;   // own task number
  int16_t OYAKO0TASK0NO;  // task number at the other end (parent or server)
  NubexRef S0R0MAIL0ID;   // the channel: OFF is its handle in this process
  NubexRef SENDLOCKSEM;
  NubexRef SENDSEM;
  NubexRef RECVSEM;
  NubexRef SRV0LOCK0ID;   // OFF is 1 while this link holds its server's lock
  NubexRef DUMMY;
  uint8_t YOBI[98];
  int16_t DB0FLAG;
  int16_t RC;             // result of the last call on this record
};
QOR_RECORD(TCB, 256);
QOR_OFFSET(TCB, S0R0MAIL0ID, 4);
QOR_OFFSET(TCB, YOBI, 154);
QOR_OFFSET(TCB, DB0FLAG, 252);
QOR_OFFSET(TCB, RC, 254);

// File block of a record file (files of fixed-size records), owned by the
// caller and filled by the RECF_ open calls.
struct QOR_PACKED RECFILE {
  int32_t handle;
  int32_t record_length;
  uint32_t stamp;
  uint8_t reserved[52];
};
QOR_RECORD(RECFILE, 64);

// Task record filled by TASKH2_START (the caller passes at least 256 bytes).
inline constexpr size_t kTaskRecordSize = 256;
inline constexpr size_t kTaskRecordTaskNo = 0;     // int16 own task number
inline constexpr size_t kTaskRecordParentNo = 2;   // int16 starter's task number
inline constexpr size_t kTaskRecordName = 4;       // 8 characters, the task's name
inline constexpr size_t kTaskRecordSemaphore = 172;  // int32 task semaphore handle
inline constexpr size_t kTaskRecordWaitResult = 200; // int32 last SEMWAIT result

// Command area of a task (shared segment "TASKCMD_<n>", 256 bytes).
inline constexpr size_t kTaskCmdAreaSize = 256;
inline constexpr size_t kTaskCmdKind = 49;     // int16 command kind
inline constexpr size_t kTaskCmdFlag = 51;     // uint8 command flag, bit 0 = carry on
inline constexpr size_t kTaskCmdCounters = 52; // 6 x int16, kind k at 52 + 2(k-1)

extern "C" {

// ------------------------------------------------------------- task channels

// Starts the program (15-character name such as "A:XSLEVCNV.EXE", a name
// without a drive is looked up in the program folder "A:") as a task and
// opens the starter's side of its channel on `tcb`. `mode` is not used.
int32_t TSKOPEN(TCB* tcb, const char* program, const char* mode);
// The same, with the starter's own id and the task's name (8 characters
// each, blank padded) given.
int32_t TSKOPN(TCB* tcb, const char* own_id, const char* task_name, const char* program);
// Closes the starter's side: the task sees the end of its channel. The
// task is not waited for here; it ends by itself.
int32_t TSKCLS(TCB* tcb);
// Sends one message of `length` bytes (boundaries are kept exactly), on a
// task channel or a server link.
int32_t P_SEND(TCB* tcb, const void* buffer, int32_t length);
// Receives the next message into `buffer` (`length` bytes asked for).
int32_t P_RECV(TCB* tcb, void* buffer, int32_t length);
// The task's side of the channel its starter opened.
int32_t CTSKOPN(TCB* tcb);
int32_t C_RECV(TCB* tcb, void* buffer, int32_t length);
int32_t C_SEND(TCB* tcb, const void* buffer, int32_t length);
// A control block received from another task (its link record first, as
// in the drawing-database block) made usable in this task, and released
// again at the end of its use here. A block no component of this process
// takes is left as it was and answers 4.
int32_t TCB_SET(TCB* tcb);
int32_t TCB_UNSET(TCB* tcb);

// ------------------------------------------------------------------- servers

// Links to the server registered under `name` (8 characters).
int32_t SRVLNK2(TCB* link, const char* name);
// Links with the client's 8-character tag.
int32_t SRVLNK(TCB* link, const char* tag, const char* name);
// Links to a running server; 2 when it is not running.
int32_t SRVLNKC(TCB* link, const char* name);
int32_t SRVUNLNK(TCB* link);
// The server lock: between SRVLCK and SRVUNLCK no other client's messages
// reach the server, so one request and its reply stay together.
int32_t SRVLCK(TCB* link);
int32_t SRVUNLCK(TCB* link);
// Starts the server program (15 characters) as the server `name`, owned by
// this task (the 8-byte own task record is that of TASKH2_START); the link
// record remembers the started server for REGSRVCLS. Does not link.
int32_t REGSRVOPN(TCB* link, const void* own_task_record, const char* name, const char* program);
// Ends a server that this task started with REGSRVOPN on `link`.
int32_t REGSRVCLS(TCB* link);
// Starts the server program when the server is not running, then links.
int32_t SRVOPEN(TCB* link, const char* name, const char* program);
// Unlinks, and ends the server when SRVOPEN started it.
int32_t SRVCLS(TCB* link);

// ------------------------------------------------------- task start-up support

// Joins the process to the task system: the 8-byte own id (task number as
// int16 at 0, the starter's task number at 2, blanks after), the command
// segment reference, the task mutex and the task record (256 bytes).
int32_t TASKH2_START(char* self_id, int32_t* cmd_segment, int32_t* task_mutex, uint8_t* task_record);
// Named shared blocks (name zero-terminated). "SHAREMEM_TASK_TYPE" gives the
// task type that the starter set (first 32-bit word: 1 resident task).
int32_t GETSHRSEG(const char* name, void** address, int32_t flags);
int32_t FREESEG(void* address);
// Address of byte `offset` of the shared segment `segment`.
void* MAKEP(int32_t segment, int32_t offset);
void MOVMEM(const void* source, void* destination, int32_t length);
// Named events ("SEM_CMD_<task number>"); gives a handle.
int32_t OPENSEM(const char* name, int32_t* handle);
// Task semaphore: SEMSET raises it, SEMWAIT waits until the base system
// clears it (0 when cleared, 1 when the handle is not valid).
int32_t SEMSET(int32_t handle);
int32_t SEMWAIT(int32_t handle);
int32_t MUTEXLOCK(int32_t handle);
int32_t MUTEXFREE(int32_t handle);
// The main task stops at its next base-system or console call after
// StopMainTask, and goes on after StartMainTask.
void StopMainTask();
void StartMainTask();
void OPEN_ENABLE();
void WAIT_ENABLE();
void SET_ENABLE();
void SET_CMD_BUF();
void CLEAR_CMD_BUF();
void CMD_BUF_POP();
void CANCELAP();
void TERM();
void TERMNATE();
// The base system's own cancel hook, for programs without one.
void CANCELAF();
// Marks the calling thread as the main task and resets the three
// rubber-band values to their unset patterns.
void RABER_INIT(double* x, double* y, double* angle);
// The point where a stopped main task waits (the console library calls it).
void NUBEX_CHECKPOINT();

// ------------------------------------------------------ shared state of the session

// System memory: one 64 KB byte space shared by the session, addressed by
// slot offset (0xF800 system code, 0xFC00 angle, 0xFC10 length, 0xFC50
// message, 0xFCD0 figure number, 0xFCE0 message, ...). Bytes beyond the end
// of the space are not touched.
int32_t SYS_MEM_GET(int32_t slot, void* buffer, int32_t length);
int32_t SYS_MEM_PUT(int32_t slot, const void* buffer, int32_t length);
// Application common areas 0 and 1 (64 KB each).
int32_t AP_COM_AREA_GET(int32_t area, int32_t offset, void* buffer, int32_t length);
int32_t AP_COM_AREA_PUT(int32_t area, int32_t offset, const void* buffer, int32_t length);
// Command state kept per command number (PUT_CRNT_CMDNO), up to 256 bytes.
int32_t CDI_LOAD(void* area, int32_t length);
int32_t CDI_SAVE(int32_t mode, const void* area);
// The task's system flag word: SFLGSET ors bits in, SFLGRST clears them,
// SFLGTEST answers the word (8: stop requested).
void SFLGSET(int32_t bits);
void SFLGRST(int32_t bits);
int32_t SFLGTEST();
void CANCEL_FORBIT();
void CANCEL_ALLOW();
void REP_CMD_PARTNO(int32_t* part_no);
void PUT_CRNT_CMDNO(int32_t command_no);
// Asks the host to run the 4-character command; 0 when it was run.
void COMMAND_EXEC(const char* code, int32_t* result);
// The window record (120 bytes) of the windows the graphics library's
// window side has made in this process: window k (0..6) with its handle at
// 8 + 4k and its two surfaces at 36 + 8k and 40 + 8k; all 0 without windows.
int32_t GET_WINDOW_INFO(uint8_t* info);
int32_t GETWINDOWCOLORTYPE();
// The system status value (registry SYSTEMSTATUS of QorSYS, 1 when unset).
int32_t SYSTEMSTATUS();
int32_t REP_CAD_VERSION();
void SETNUBEXDBERROR(int32_t code);

// --------------------------------------------------------------- file services

// File names are length-prefixed suite paths ("B:\DATA\X.DBF").
void FILECOPY(const uint8_t* source, const uint8_t* destination, int32_t* result);
int32_t FILEDEL(const uint8_t* name);
// Renames (moves) a file: 0 done, 2 the file is not there, 5 the new name
// is taken, its folder missing, or the move failed.
void FRENAME(const uint8_t* from, const uint8_t* to, int32_t* status);
int32_t FILESIZE(const uint8_t* name);
bool FILEDATE(const uint8_t* name, int16_t* year, int16_t* month, int16_t* day);
// Lists the files of `drive` matching the pattern in `name` ("\DIR\*.SIM",
// "*.SIM"): first = 1 starts, 0 continues; `name` gets each file name,
// `result` 0 while one is found.
void FILESRCH(char drive, uint8_t* name, int16_t first, int32_t* result);
void FILESRCH_END();
bool DEVREADY(char drive);
bool L_DEVREADY(const uint8_t* path);
// Free space of the drive in units of 1024 bytes.
int32_t DEV_USE_REST_UNIT(char drive);
// Free space of the drive in bytes (at most 2^31 - 1).
int32_t DEVREST(char drive);
// A fresh work-file name (at most 22 characters), unique in the session.
void GET_WFNM(uint8_t* name);
// Byte files: handle, name; 0 on success.
int32_t PAS_RESET(int32_t* handle, const uint8_t* name);
int32_t PAS_REWRITE(int32_t* handle, const uint8_t* name);
int32_t PAS_APPEND(int32_t* handle, const uint8_t* name);
int32_t PAS_SEEK(int32_t handle, int32_t position);
int32_t PAS_READ(int32_t handle, void* buffer, int32_t count);
int32_t PAS_WRITE(int32_t handle, const void* buffer, int32_t count);
int32_t PAS_CLOSE(int32_t handle);
// Record files: open for reading, for reading and writing (made when
// missing), or made anew; seek to a record number counted from 0; read and
// write one record at the current position (which then moves on); close.
// 0 on success; a read past the end answers 100 and leaves the record.
int32_t RECF_RESET(RECFILE* file, const uint8_t* name, int32_t record_length);
int32_t RECF_UPDATE(RECFILE* file, const uint8_t* name, int32_t record_length);
int32_t RECF_REWRITE(RECFILE* file, const uint8_t* name, int32_t record_length);
int32_t RECF_SEEK(RECFILE* file, int32_t record_no);
int32_t RECF_READ(RECFILE* file, void* record);
int32_t RECF_WRITE(RECFILE* file, const void* record);
int32_t RECF_CLOSE(RECFILE* file);
// Upper-cases the ASCII letters of a length-prefixed string in place.
void STR_UPPER_SJIS(uint8_t* text);
// The full suite path behind a drive-letter path ("M:" -> "M:\FOLDER\").
void SUBST_RTN(const uint8_t* name, uint8_t* path);
// Remembered paths by slot number (0..255), kept for the session.
void GETPATHNAME(int32_t slot, uint8_t* path);
void SETPATHNAME(int32_t slot, const uint8_t* path);
// String and name services (length-prefixed strings, double-byte safe).
void G_GET_FILENAME(const uint8_t* path, uint8_t* name);   // "B:\D\X.DAT" -> "X.DAT"
void G_GET_PATHNAME(const uint8_t* path, uint8_t* folder); // -> "B:\D"
void G_GET_FILEEXT(const uint8_t* path, uint8_t* ext);     // -> "DAT" (no dot)
void G_STRIML(uint8_t* text);   // blanks off the left, in place
void G_STRIMR(uint8_t* text);   // blanks off the right, in place
// 1-based position of `sub` in `text` (at a character start), 0 when none.
int32_t G_POS(const uint8_t* sub, const uint8_t* text);
void G_UPPERCASE(uint8_t* text);
bool G_IS2BYTELEFT(uint8_t c);
// Cuts to at most `length` bytes without splitting a double-byte character.
void G_STRCUT(uint8_t* text, int32_t length);
// A free-space figure (units of 1024 bytes) as a text of up to 7 characters.
void UNITTOUNITSTR(int32_t units, uint8_t* text);
// Tests on a file name: exists; its drive write-protected; free space of
// its drive in units of 1024 bytes.
bool L_FSTAT(const uint8_t* name);
// The full file-name check: an optional drive ("B:"), folders and a file
// name, each a non-empty run of code page 932 characters without control
// characters or any of < > : " / | ? *; the name does not end in "." or a
// blank.
bool FULLFNAME_CHECK(const uint8_t* name);
bool L_DEVPROTECT(const uint8_t* name);
// The same for a drive letter.
bool DEVPROTECT(char drive);
// The reserve in bytes a drive keeps free of the suite's files (none here).
int32_t MIN_DEV_REST_SIZE(char drive);
int32_t L_DEV_USE_REST_UNIT(const uint8_t* name);
// FILECOPY for a file that others may hold open.
void FILECOPYSHARING(const uint8_t* source, const uint8_t* destination, int32_t* result);
// Folders: make (with the folders above it), remove an empty one.
void MKDDIR(const uint8_t* name, int32_t* result);
void DIRDEL(const uint8_t* name, int32_t* result);
// File bracket: serialises file work of the session's processes.
void FDHOLD();
void FDFREE();

}  // extern "C"
