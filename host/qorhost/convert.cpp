#include "convert.h"
#include "terminal_out.h"

#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>

#include "cnvrtr/left_out.h"
#include "cnvrtr/result_text.h"
#include "numbers.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace qorhost {

namespace {

namespace fs = std::filesystem;

// Argument kinds as the exports declare them, beside the plain value types
// (bool: one byte; uint8_t, int16_t, int32_t; double).
struct Dbcb {};                   // var DBCB: the control block of the host's drawing
struct FileName {};               // a length-prefixed name, by reference
template <class T> struct Var {};  // T by reference, shown after the call
struct Rtn {};                    // var rtn, the 32-bit result, always last

// One argument's storage: the value the export gets (or the variable it
// changes).
struct Cell {
  uint8_t name[256] = {};
  bool b = false;
  uint8_t u8 = 0;
  int16_t i16 = 0;
  int32_t i32 = 0;
  double d = 0;
};

template <class T> T& ref(Cell& c);
template <> bool& ref<bool>(Cell& c) { return c.b; }
template <> uint8_t& ref<uint8_t>(Cell& c) { return c.u8; }
template <> int16_t& ref<int16_t>(Cell& c) { return c.i16; }
template <> int32_t& ref<int32_t>(Cell& c) { return c.i32; }
template <> double& ref<double>(Cell& c) { return c.d; }

// Reads a value of the command line into the cell; false with the reason.
bool integer(const std::string& v, int64_t lo, int64_t hi, int64_t& out, std::string& why) {
  return read_in_range(v, lo, hi, out, why, "an integer");
}

template <class T> bool read_value(const std::string& v, Cell& c, std::string& why);
template <> bool read_value<bool>(const std::string& v, Cell& c, std::string& why) {
  if (v != "0" && v != "1") {
    why = "not a boolean (0 or 1)";
    return false;
  }
  c.b = v == "1";
  return true;
}
template <class T> bool read_int(const std::string& v, Cell& c, std::string& why, int64_t lo, int64_t hi) {
  int64_t n = 0;
  if (!integer(v, lo, hi, n, why)) return false;
  ref<T>(c) = static_cast<T>(n);
  return true;
}
template <> bool read_value<uint8_t>(const std::string& v, Cell& c, std::string& why) {
  return read_int<uint8_t>(v, c, why, 0, UINT8_MAX);
}
template <> bool read_value<int16_t>(const std::string& v, Cell& c, std::string& why) {
  return read_int<int16_t>(v, c, why, INT16_MIN, INT16_MAX);
}
template <> bool read_value<int32_t>(const std::string& v, Cell& c, std::string& why) {
  return read_int<int32_t>(v, c, why, INT32_MIN, INT32_MAX);
}
template <> bool read_value<double>(const std::string& v, Cell& c, std::string& why) {
  // Decimal only: strtod would also take hexadecimal, "inf" and leading blanks.
  if (v.empty() || v.find_first_not_of("0123456789+-.eE") != std::string::npos) {
    why = "not a real number";
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(v.c_str(), &end);
  if (end == nullptr || *end != '\0' || errno == ERANGE || !std::isfinite(d)) {
    why = "not a real number";
    return false;
  }
  c.d = d;
  return true;
}
template <> bool read_value<FileName>(const std::string& v, Cell& c, std::string& why) {
  std::string suite;
  if (!qor::utf8_to_cp932(v, suite)) {
    why = "a character has no code page 932 form";
    return false;
  }
  if (suite.size() > 255) {
    why = "longer than 255 bytes";
    return false;
  }
  qor::pstr_set(c.name, suite);
  return true;
}

// The result with what it says to a person: the converter's log message
// for the code and its meaning, or that it is the file copy's code.
void print_rtn(int32_t rtn) {
  if (rtn == cnvrtr::RTN_OK) {
    std::printf("rtn 0\n");
    return;
  }
  const cnvrtr::ResultText* t = cnvrtr::result_text(rtn);
  if (t == nullptr)
    std::printf("rtn %d: the file copy's own result\n", rtn);
  else if (t->message != nullptr)
    std::printf("rtn %d: %s (%s)\n", rtn, terminal_text(t->message).c_str(), t->meaning);
  else
    std::printf("rtn %d: %s\n", rtn, t->meaning);
}

template <class T> void show(const char* name, Cell& c) {
  if constexpr (std::is_same_v<T, double>)
    std::printf("%s %.15g\n", name, c.d);
  else
    std::printf("%s %d\n", name, static_cast<int>(ref<T>(c)));
}

// What the host does with each argument kind: whether it is taken from the
// command line, how it is read, passed and shown.
template <class A> struct Arg {  // a plain value
  using type = A;
  static constexpr bool given = true, lends = false;
  static bool read(const std::string& v, Cell& c, std::string& why) { return read_value<A>(v, c, why); }
  static type pass(Cell& c, uint8_t*) { return ref<A>(c); }
  static void print(const char*, Cell&) {}
};
template <> struct Arg<FileName> {
  using type = const uint8_t*;
  static constexpr bool given = true, lends = false;
  static bool read(const std::string& v, Cell& c, std::string& why) { return read_value<FileName>(v, c, why); }
  static type pass(Cell& c, uint8_t*) { return c.name; }
  static void print(const char*, Cell&) {}
};
template <class T> struct Arg<Var<T>> {
  using type = T*;
  static constexpr bool given = true, lends = false;
  static bool read(const std::string& v, Cell& c, std::string& why) { return read_value<T>(v, c, why); }
  static type pass(Cell& c, uint8_t*) { return &ref<T>(c); }
  static void print(const char* name, Cell& c) { show<T>(name, c); }
};
template <> struct Arg<Dbcb> {
  using type = uint8_t*;
  static constexpr bool given = false, lends = true;
  static bool read(const std::string&, Cell&, std::string&) { return true; }
  static type pass(Cell&, uint8_t* dbcb) { return dbcb; }
  static void print(const char*, Cell&) {}
};
template <> struct Arg<Rtn> {  // starts at 0: what the export leaves is shown
  using type = int32_t*;
  static constexpr bool given = false, lends = false;
  static bool read(const std::string&, Cell&, std::string&) { return true; }
  static type pass(Cell& c, uint8_t*) { return &c.i32; }
  static void print(const char*, Cell& c) { print_rtn(c.i32); }
};

struct Export {
  const char* name;
  bool x_build;
  std::vector<const char*> args;  // names in declaration order
  std::vector<bool> given;        // taken from the command line
  bool lends = false;             // takes the host's drawing
  bool (*read)(size_t, const std::string&, Cell&, std::string&);
  void (*call)(void*, std::vector<Cell>&, uint8_t*);
  void (*print)(const std::vector<const char*>&, std::vector<Cell>&);
};

template <class... A, size_t... I>
void call_with(void* fn, std::vector<Cell>& c, uint8_t* dbcb, std::index_sequence<I...>) {
  using F = void (*)(typename Arg<A>::type...);
  reinterpret_cast<F>(fn)(Arg<A>::pass(c[I], dbcb)...);
  (void)c, (void)dbcb;
}

// One export's entry: its argument kinds give how its values are read and
// how it is called.
template <class... A>
Export declare(const char* name, bool x_build, std::array<const char*, sizeof...(A)> names) {
  Export e{name, x_build, {names.begin(), names.end()}, {Arg<A>::given...}, (Arg<A>::lends || ...), nullptr,
           nullptr, nullptr};
  e.read = [](size_t i, const std::string& v, Cell& c, std::string& why) {
    using R = bool (*)(const std::string&, Cell&, std::string&);
    const R readers[] = {&Arg<A>::read..., nullptr};
    return readers[i](v, c, why);
  };
  e.call = [](void* fn, std::vector<Cell>& c, uint8_t* dbcb) {
    call_with<A...>(fn, c, dbcb, std::index_sequence_for<A...>{});
  };
  e.print = [](const std::vector<const char*>& n, std::vector<Cell>& c) {
    size_t i = 0;
    ((Arg<A>::print(n[i], c[i]), ++i), ...);
    (void)n, (void)c, (void)i;
  };
  return e;
}

constexpr bool kStd = false, kX = true;
using B = bool;
using I32 = int32_t;
using I16 = int16_t;
using U8 = uint8_t;
using R = double;
using N = FileName;

// The exports of both builds with their arguments in declaration order.
const std::vector<Export>& exports() {
  static const std::vector<Export> table = {
      // The standard build Y4CNVRTR.
      declare<>("DRAFTCONVERTINIT", kStd, {}),
      declare<>("DRAFTCONVERTFINISH", kStd, {}),
      declare<Dbcb, N, B, Rtn>("TUF2CURDRAFTCONVERT", kStd, {"DBCB", "TufName", "PrcDisp", "rtn"}),
      declare<N, N, B, Rtn>("TUF2NEWDRAFTCONVERT", kStd, {"TufName", "DrfName", "PrcDisp", "rtn"}),
      declare<Dbcb, N, B, Rtn>("CURDRAFT2TUFCONVERT", kStd, {"DBCB", "TufName", "PrcDisp", "rtn"}),
      declare<N, N, B, Rtn>("EXTDRAFT2TUFCONVERT", kStd, {"DrfName", "TufName", "PrcDisp", "rtn"}),
      declare<Dbcb, I32, N, Rtn>("DXFINOUTCNVJKNSET", kStd, {"DBCB", "CnvMode", "DxfNam", "rtn"}),
      declare<Dbcb, Var<B>, Var<R>, Var<R>, Var<B>, Var<R>, Var<I32>, Rtn>(
          "DXF2CURDRAFTJOKEN", kStd, {"DBCB", "AutoSize", "SizW", "SizH", "AutoScale", "Scale", "Kei", "rtn"}),
      declare<Dbcb, N, I32, B, R, B, B, Rtn>(
          "DXF2CURDRAFTCONVERT", kStd,
          {"DBCB", "DXFNAME", "Kei", "AutoScale", "Scale", "DwgFlag", "PrcDisp", "rtn"}),
      declare<Var<B>, Var<R>, Var<R>, Var<B>, Var<R>, Var<I32>, Rtn>(
          "DXF2NEWDRAFTJOKEN", kStd, {"AutoSize", "SizW", "SizH", "AutoScale", "Scale", "Kei", "rtn"}),
      declare<N, N, B, R, R, I32, B, R, B, B, Rtn>(
          "DXF2NEWDRAFTCONVERT", kStd,
          {"DXFNAME", "DrfName", "AutoSize", "SizH", "SizW", "Kei", "AutoScale", "Scale", "DwgFlag", "PrcDisp",
           "rtn"}),
      declare<Dbcb, Var<I32>, Rtn>("CURDRAFT2DXFJOKEN", kStd, {"DBCB", "Kei", "rtn"}),
      declare<Dbcb, N, I32, B, B, Rtn>("CURDRAFT2DXFCONVERT", kStd,
                                       {"DBCB", "DXFNAME", "Kei", "DwgFlag", "PrcDisp", "rtn"}),
      declare<N, Var<I32>, Rtn>("EXTDRAFT2DXFJOKEN", kStd, {"DrfName", "Kei", "rtn"}),
      declare<N, N, I32, B, B, Rtn>("EXTDRAFT2DXFCONVERT", kStd,
                                    {"DrfName", "DXFNAME", "Kei", "DwgFlag", "PrcDisp", "rtn"}),
      // The X build Y4XCNVRT: file to file only.
      declare<>("DRAFTCONVERTFINISH", kX, {}),
      declare<>("DRAFTCONVERTINIT", kX, {}),
      declare<N, N, B, R, R, I32, B, R, B, B, B, Rtn>(
          "DXF2NEWDRAFTCONVERT", kX,
          {"DXFNAME", "DrfName", "AutoSize", "SizH", "SizW", "Kei", "AutoScale", "Scale", "DwgFlag", "PrcDisp",
           "pdmflg", "rtn"}),
      declare<I16, Rtn>("DXF2NEWDRAFTJOKEN", kX, {"Font", "rtn"}),
      declare<N, N, I32, B, B, Rtn>("EXTDRAFT2DXFCONVERT", kX,
                                    {"DrfName", "DXFNAME", "Kei", "DwgFlag", "PrcDisp", "rtn"}),
      declare<I16, I16, U8, U8, I16, I16, Rtn>("EXTDRAFT2DXFJOKEN", kX,
                                                {"Version", "LayKind", "Haiti", "Kinto", "Font", "BFont", "rtn"}),
      declare<N, N, B, Rtn>("EXTDRAFT2TUFCONVERT", kX, {"DrfName", "TufName", "PrcDisp", "rtn"}),
      declare<N, N, B, Rtn>("TUF2NEWDRAFTCONVERT", kX, {"TufName", "DrfName", "PrcDisp", "rtn"}),
  };
  return table;
}

const Export* find(const std::string& name, bool x_build) {
  for (const Export& e : exports())
    if (e.x_build == x_build && name == e.name) return &e;
  return nullptr;
}

const char* library(bool x_build) { return x_build ? "liby4xcnvrt.so" : "liby4cnvrtr.so"; }

// The values of the command line in the export's cells; false with the
// reason in `err`.
bool read_values(const Export& e, const std::vector<std::string>& values, std::vector<Cell>& cells,
                 std::string& err) {
  std::string usage = std::string(e.name);
  size_t wanted = 0;
  for (size_t i = 0; i < e.args.size(); ++i)
    if (e.given[i]) {
      usage += std::string(" ") + e.args[i];
      ++wanted;
    }
  if (values.size() != wanted) {
    err = "convert " + usage + ": " + std::to_string(wanted) + " value" + (wanted == 1 ? "" : "s") +
          " expected, " + std::to_string(values.size()) + " given";
    return false;
  }
  cells.assign(e.args.size(), Cell{});
  for (size_t i = 0, v = 0; i < e.args.size(); ++i) {
    if (!e.given[i]) continue;
    std::string why;
    if (!e.read(i, values[v], cells[i], why)) {
      err = std::string("convert ") + e.name + ": " + e.args[i] + " " + values[v] + ": " + why;
      return false;
    }
    ++v;
  }
  return true;
}

// The converter's log as a host file.
fs::path converter_log(bool x_build) {
  qor::HostPath hp = qor::host_path(qor::dirs::folder(cnvrtr::log_folder(!x_build)) + cnvrtr::kLogFileName);
  return hp.ok() ? hp.path : fs::path();
}
// When the file was last written; nothing when there is none.
std::optional<fs::file_time_type> written_at(const fs::path& p) {
  std::error_code ec;
  if (p.empty() || !fs::is_regular_file(p, ec)) return std::nullopt;
  const fs::file_time_type t = fs::last_write_time(p, ec);
  return ec ? std::nullopt : std::optional<fs::file_time_type>(t);
}

// What a DXF conversion could not keep, as the blocks of the converter's
// log say it (cnvrtr/left_out.h): the writer's filled areas and elements on
// layers without a record, the reader's element count, cut texts and
// names. A DXF conversion begins the log anew, so after one that went well
// the log is the run's own.
void report_from_log(const fs::path& log) {
  std::FILE* f = log.empty() ? nullptr : std::fopen(log.c_str(), "rb");
  if (f == nullptr) return;
  int32_t fills = 0, no_record = 0;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f) != nullptr) {
    const std::string line(buf);
    int kind = 0;
    int32_t n = 0, m = 0, k = 0;
    std::string name;
    if (cnvrtr::left_out_of_line(line, kind, n)) {
      if (kind == cnvrtr::kKindFill && n > 0) fills += n;
    } else if (cnvrtr::no_layer_record_of_line(line, n)) {
      no_record += n;
    } else if (cnvrtr::read_counts_of_line(line, n, m)) {
      std::printf("%d entities read, %d elements in the drawing\n", n, m);
    } else if (cnvrtr::texts_cut_of_line(line, n, m, k)) {
      std::printf("%d text%s cut to the %d bytes a text keeps (the longest had %d)\n", n, n == 1 ? "" : "s", m,
                  k);
    } else if (cnvrtr::names_cut_of_line(line, n, m)) {
      std::printf("%d layer name%s cut to the %d bytes of a drawing layer's name\n", n, n == 1 ? "" : "s", m);
    } else if (cnvrtr::names_alike_of_line(line, n, name)) {
      std::printf("%d layers share the name \"%s\" after the cut\n", n, terminal_text(name).c_str());
    }
  }
  std::fclose(f);
  if (fills > 0) std::printf("%d filled area%s not written\n", fills, fills == 1 ? "" : "s");
  if (no_record > 0)
    std::printf("%d element%s not written: %s on a layer the drawing has no record of\n", no_record,
                no_record == 1 ? "" : "s", no_record == 1 ? "it lies" : "they lie");
}

// Conversions that write or read DXF, whose log the host reads.
bool writes_dxf(const std::string& name) { return name.find("2DXFCONVERT") != std::string::npos; }
bool reads_dxf(const std::string& name) { return name.starts_with("DXF2") && name.ends_with("CONVERT"); }

}  // namespace

bool check_convert(const std::string& export_name, const std::vector<std::string>& values, bool x_build,
                   bool drawing_lent, std::string& err) {
  const Export* e = find(export_name, x_build);
  if (e == nullptr) {
    err = find(export_name, !x_build) != nullptr
              ? "convert " + export_name + ": an export of the " + (x_build ? "standard" : "X") + " build " +
                    (x_build ? "(without --x)" : "(--x)")
              : "convert " + export_name + ": no such export of the " + (x_build ? "X" : "standard") + " build";
    return false;
  }
  std::vector<Cell> cells;
  if (!read_values(*e, values, cells, err)) return false;
  if (e->lends && !drawing_lent) {
    err = "convert " + export_name + " works on the host's drawing: --drawing PATH is missing";
    return false;
  }
  return true;
}

int run_convert(const std::string& export_name, const std::vector<std::string>& values, bool x_build,
                const std::vector<fs::path>& lib_dirs) {
  const Export* e = find(export_name, x_build);
  std::vector<Cell> cells;
  std::string err;
  if (e == nullptr || !read_values(*e, values, cells, err)) {
    std::fprintf(stderr, "qorhost: %s\n", err.c_str());
    return 2;
  }
  // The library by its own name from the host's folders only.
  void* lib = nullptr;
  fs::path path;
  std::error_code ec;
  for (const fs::path& d : lib_dirs) {
    if (!fs::is_regular_file(d / library(x_build), ec)) continue;
    path = d / library(x_build);
    lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
      std::fprintf(stderr, "qorhost: cannot load %s: %s\n", path.c_str(), ::dlerror());
      return 3;
    }
    break;
  }
  if (lib == nullptr) {
    std::fprintf(stderr, "qorhost: %s is not in the host's folders\n", library(x_build));
    return 3;
  }
  void* fn = ::dlsym(lib, e->name);
  if (fn == nullptr) {
    std::fprintf(stderr, "qorhost: %s has no export %s\n", path.c_str(), e->name);
    ::dlclose(lib);
    return 3;
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  if (e->lends && DB_OPEN(dbcb, "********") != 0) {
    std::fprintf(stderr, "qorhost: cannot open the lent drawing\n");
    ::dlclose(lib);
    return 3;
  }
  const fs::path log = writes_dxf(e->name) || reads_dxf(e->name) ? converter_log(x_build) : fs::path();
  const auto log_before = written_at(log);
  {
    // The export's progress display is code page 932 text for a person.
    TerminalOutput shown;
    e->call(fn, cells, dbcb);
  }
  if (e->lends) DB_CLOSE(dbcb);
  std::printf("called %s\n", e->name);
  e->print(e->args, cells);
  // The library stays loaded until the host ends, as in the CAD host. An
  // export that answered a failure ends the host with 4.
  const bool has_rtn = !e->args.empty() && std::string(e->args.back()) == "rtn";
  const bool failed = has_rtn && cells.back().i32 != cnvrtr::RTN_OK;
  if (!log.empty() && !failed) {
    const auto log_after = written_at(log);
    if (log_after && log_after != log_before) report_from_log(log);
  }
  std::fflush(stdout);
  return failed ? 4 : 0;
}

}  // namespace qorhost
