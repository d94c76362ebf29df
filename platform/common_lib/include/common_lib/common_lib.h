// The SXF library: reads one SXF file and hands out its definition tables,
// assemblies and features (records in sxf_records.h).
//
// One source, two builds in the program folder's "SXFLIB" subfolder:
// libcommon_lib.so reads feature-comment files (".SFC") and exports the
// names below; libcommon_lib_AP202.so reads part 21 files (".P21") and
// exports the same entries with "_AP202" after the base name
// (SXFopen_AP202, SXFclose_AP202, SXFread_table_AP202, ...). Callers load
// the library at run time and resolve the entries by name; the function
// types are given here.
//
// Codes: 0 success; -10001 the file cannot be opened; -10002 it is not an
// exchange structure; -10003 it breaks the SXF rules; -10004 no file open;
// -10005 a call that this library does not support (the writing entries
// and the message queue). Every read entry sets its end flag after the
// last table record, assembly or feature (then answers 0).
//
// The library writes its log ("out.log", "outAP202.log") into the current
// folder at open: one line per entity it could not map.
#pragma once

#include <cstdint>

namespace sxf {

constexpr int kOk = 0;
constexpr int kCannotOpen = -10001;
constexpr int kNotExchange = -10002;
constexpr int kBreaksRules = -10003;
constexpr int kNotOpen = -10004;
constexpr int kNotSupported = -10005;

// Entry types, the same for both builds.
using OpenFn = int (*)(char* path, int mode, double tolerance, double angle_tolerance,
                       double divide, int level, int kind, char* file_text, char* author_text,
                       char* organisation_text, char* translator_text);
using ReadTableFn = int (*)(int table, void* record, int* end);
using ReadAssemblyFn = int (*)(int kind, void** record, int* end);
using ReadFeatureFn = int (*)(char* name, void** feature, int* end);
using DeleteFeatureFn = int (*)(char* name, void** feature);
using DeleteAssemblyFn = int (*)(int kind, void** record);
using CloseFn = int (*)();
using WriteTableFn = int (*)(int table, void* record);
using WriteAssemblyFn = int (*)(int kind, void* record);
using WriteFeatureFn = int (*)(char* name, void* feature);
using PopMsgFn = int (*)(char** message, int* code, char** detail);

// The four text buffers of the open hold this many bytes.
constexpr int kOpenTextBytes = 257;
// Longest feature name the library hands out, with its terminating zero.
constexpr int kFeatureNameBytes = 64;

}  // namespace sxf
