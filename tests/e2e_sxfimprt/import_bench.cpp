// Peak memory of SXFIMPRT importing a 30 MB part 21 file, the whole process.
//
// The file is made here, the same every time: the drafting tables once, then
// units of the features the SXF test files hold (a trimmed line, a
// polyline, a circle, an arc, an ellipse, an elliptic arc, a text, a colour
// fill of a composite curve, a linear dimension with its projection lines,
// terminators and value, and a point marker) on one sheet, each unit at its
// own place, until the file holds 30 MB.
//
// BM_ImportPeak runs the converter as a child process on a workspace of its
// own and reads the child's peak resident memory (ru_maxrss; the file is
// made by another child, so that the converter's process does not start
// from the peak of a process that held it). Counters:
// file_MiB, peak_MiB and peak_x_file (peak over the file's size), and
// exit_code (0 when the drawing was made).
#include <qcore/process.h>
#include <qcore/paths.h>
#include <qcore/settings.h>

#include <qortest/tempdir.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kFileBytes = 30u * 1000 * 1000;

// The tables: two layers (the second hidden), colours, line kinds (one user
// kind), curve styles, text styles and a font; ids below 100.
const char kTables[] =
    "#10=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n#11=DRAUGHTING_PRE_DEFINED_COLOUR('blue');\n"
    "#12=COLOUR_RGB('',0.2,0.4,0.6);\n"
    "#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');\n#21=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed');\n"
    "#22=CURVE_STYLE_FONT('\\X2\\4E0070B993967DDA\\X0\\',(#23,#24));\n"
    "#23=CURVE_STYLE_FONT_PATTERN(10.0,1.5);\n#24=CURVE_STYLE_FONT_PATTERN(0.5,1.5);\n"
    "#30=CURVE_STYLE('',#20,POSITIVE_LENGTH_MEASURE(0.25),#10);\n"
    "#31=CURVE_STYLE('',#21,POSITIVE_LENGTH_MEASURE(0.5),#12);\n"
    "#32=CURVE_STYLE('',#22,POSITIVE_LENGTH_MEASURE(0.25),#11);\n"
    "#33=CURVE_STYLE('',#20,POSITIVE_LENGTH_MEASURE(0.13),#10);\n"
    "#40=PRESENTATION_STYLE_ASSIGNMENT((#30));\n#41=PRESENTATION_STYLE_ASSIGNMENT((#31));\n"
    "#42=PRESENTATION_STYLE_ASSIGNMENT((#32));\n#43=PRESENTATION_STYLE_ASSIGNMENT((#33));\n"
    "#46=PRESENTATION_STYLE_ASSIGNMENT((#47));\n#47=TEXT_STYLE('',#48);\n#48=TEXT_STYLE_FOR_DEFINED_FONT(#11);\n"
    "#50=DRAUGHTING_PRE_DEFINED_TEXT_FONT('\\X2\\FF2DFF33002030B430B730C330AF\\X0\\');\n"
    "#51=TEXT_STYLE_FOR_DEFINED_FONT(#10);\n#52=TEXT_STYLE_WITH_SPACING('',#51,0.5);\n"
    "#53=PRESENTATION_STYLE_ASSIGNMENT((#52));\n"
    "#60=DIRECTION('',(1.0,0.0));\n#61=DIRECTION('',(-1.0,0.0));\n#62=DIRECTION('',(0.0,1.0));\n"
    "#63=DIRECTION('',(0.86602540378443871,0.49999999999999994));\n#64=DIRECTION('',(2.0,1.0));\n"
    "#65=VECTOR('',#60,1.0);\n#66=VECTOR('',#62,1.0);\n#67=VECTOR('',#64,1.0);\n"
    "#70=PRE_DEFINED_TERMINATOR_SYMBOL('open arrow');\n#71=PRE_DEFINED_POINT_MARKER_SYMBOL('plus');\n"
    "#72=FILL_AREA_STYLE_COLOUR('',#10);\n#73=FILL_AREA_STYLE('',(#72));\n#74=PRESENTATION_STYLE_ASSIGNMENT((#73));\n"
    "#75=SYMBOL_COLOUR(#10);\n#76=SYMBOL_STYLE('',#75);\n#77=PRESENTATION_STYLE_ASSIGNMENT((#76));\n";

// One unit: "@n" is instance base + n, "X" and "Y" the unit's place.
const char kUnit[] =
    "@0=CARTESIAN_POINT('',(X,Y));\n@1=CARTESIAN_POINT('',(X+100.0,Y+50.0));\n"
    "@2=LINE('',@0,#67);\n@3=TRIMMED_CURVE('',@2,(@0),(@1),.T.,.CARTESIAN.);\n"
    "@4=CARTESIAN_POINT('',(X+10.0,Y+10.0));\n@5=CARTESIAN_POINT('',(X+20.0,Y));\n"
    "@6=POLYLINE('',(@0,@4,@5,@1));\n"
    "@7=CARTESIAN_POINT('',(X+50.0,Y+50.0));\n@8=AXIS2_PLACEMENT_2D('',@7,$);\n@9=CIRCLE('',@8,25.0);\n"
    "@10=TRIMMED_CURVE('',@9,(PARAMETER_VALUE(0.0)),(PARAMETER_VALUE(90.0)),.F.,.PARAMETER.);\n"
    "@11=AXIS2_PLACEMENT_2D('',@7,#63);\n@12=ELLIPSE('',@11,30.0,10.0);\n"
    "@13=TRIMMED_CURVE('',@12,(PARAMETER_VALUE(0.0)),(PARAMETER_VALUE(180.0)),.T.,.PARAMETER.);\n"
    "@14=CARTESIAN_POINT('',(X+10.0,Y+20.0));\n@15=AXIS2_PLACEMENT_2D('',@14,$);\n"
    "@16=PLANAR_EXTENT('',42.0,3.5);\n"
    "@17=TEXT_LITERAL_WITH_EXTENT('','\\X2\\533A753B0020FF21FF0DFF11\\X0\\',@15,'centre left',.RIGHT.,#50,@16);\n"
    "@20=ANNOTATION_CURVE_OCCURRENCE('',(#40),@3);\n@21=ANNOTATION_CURVE_OCCURRENCE('',(#41),@6);\n"
    "@22=ANNOTATION_CURVE_OCCURRENCE('',(#42),@9);\n@23=ANNOTATION_CURVE_OCCURRENCE('',(#43),@10);\n"
    "@24=ANNOTATION_CURVE_OCCURRENCE('',(#40),@12);\n@25=ANNOTATION_CURVE_OCCURRENCE('',(#41),@13);\n"
    "@26=ANNOTATION_TEXT_OCCURRENCE('',(#46),@17);\n"
    // a colour fill of a square composite curve
    "@30=CARTESIAN_POINT('',(X+100.0,Y));\n@31=CARTESIAN_POINT('',(X+100.0,Y+100.0));\n"
    "@32=CARTESIAN_POINT('',(X,Y+100.0));\n@33=POLYLINE('',(@0,@30,@31,@32,@0));\n"
    "@34=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,@33);\n@35=COMPOSITE_CURVE('',(@34),.F.);\n"
    "@36=ANNOTATION_CURVE_OCCURRENCE('',(#43),@35);\n@37=ANNOTATION_FILL_AREA('',(@35));\n"
    "@38=ANNOTATION_FILL_AREA_OCCURRENCE('',(#74),@37,@0);\n"
    // a linear dimension
    "@40=CARTESIAN_POINT('',(X,Y+10.0));\n@41=CARTESIAN_POINT('',(X+50.0,Y+10.0));\n"
    "@42=LINE('',@40,#65);\n@43=TRIMMED_CURVE('',@42,(@40),(@41),.T.,.CARTESIAN.);\n"
    "@44=DIMENSION_CURVE('',(#43),@43);\n"
    "@45=CARTESIAN_POINT('',(X,Y+2.0));\n@46=CARTESIAN_POINT('',(X,Y+12.0));\n@47=LINE('',@0,#66);\n"
    "@48=TRIMMED_CURVE('',@47,(@45),(@46),.T.,.CARTESIAN.);\n@49=PROJECTION_CURVE('',(#43),@48);\n"
    "@50=CARTESIAN_POINT('',(X+50.0,Y));\n@51=CARTESIAN_POINT('',(X+50.0,Y+2.0));\n"
    "@52=CARTESIAN_POINT('',(X+50.0,Y+12.0));\n@53=LINE('',@50,#66);\n"
    "@54=TRIMMED_CURVE('',@53,(@51),(@52),.T.,.CARTESIAN.);\n@55=PROJECTION_CURVE('',(#43),@54);\n"
    "@56=AXIS2_PLACEMENT_2D('',@40,#60);\n@57=SYMBOL_TARGET('',@56,1.0,1.0);\n@58=DEFINED_SYMBOL('',#70,@57);\n"
    "@59=DIMENSION_CURVE_TERMINATOR('',(),@58,@44,.DIMENSION_VALUE_ORIGIN.);\n"
    "@60=AXIS2_PLACEMENT_2D('',@41,#61);\n@61=SYMBOL_TARGET('',@60,1.0,1.0);\n@62=DEFINED_SYMBOL('',#70,@61);\n"
    "@63=DIMENSION_CURVE_TERMINATOR('',(),@62,@44,.DIMENSION_VALUE_TARGET.);\n"
    "@64=CARTESIAN_POINT('',(X+20.0,Y+11.0));\n@65=AXIS2_PLACEMENT_2D('',@64,$);\n"
    "@66=PLANAR_EXTENT('',10.5,3.5);\n"
    "@67=TEXT_LITERAL_WITH_EXTENT('','50.00',@65,'bottom centre',.RIGHT.,#50,@66);\n"
    "@68=ANNOTATION_TEXT_OCCURRENCE('',(#53),@67);\n@69=LINEAR_DIMENSION('',(@44,@49,@55,@59,@63,@68));\n"
    // a point marker
    "@70=AXIS2_PLACEMENT_2D('',@7,#63);\n@71=SYMBOL_TARGET('',@70,1.5,1.5);\n@72=DEFINED_SYMBOL('',#71,@71);\n"
    "@73=ANNOTATION_SYMBOL_OCCURRENCE('',(#77),@72);\n";

// The unit's occurrences on the sheet (the fill's curve among them) and
// which of them lie on the hidden second layer.
const int kOnSheet[] = {20, 21, 22, 23, 24, 25, 26, 36, 38, 69, 73};
const int kHidden[] = {21, 24, 25};

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

void put_unit(std::string& out, uint32_t base, double x, double y) {
  const std::string xs = number(x), ys = number(y);
  for (const char* p = kUnit; *p;) {
    if (*p == '@') {
      int n = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) n = n * 10 + (*p - '0');
      out += '#';
      out += std::to_string(base + n);
    } else if ((*p == 'X' || *p == 'Y') && (p[1] == ',' || p[1] == ')' || p[1] == '+')) {
      const double at = *p == 'X' ? x : y;
      ++p;
      if (*p == '+') {
        char* end = nullptr;
        double d = std::strtod(p + 1, &end);
        out += number(at + d);
        p = end;
      } else {
        out += *(p - 1) == 'X' ? xs : ys;
      }
    } else {
      out += *p++;
    }
  }
}

// The part 21 file of about kFileBytes.
std::string make_file() {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SXF level2 AP202'),'2;1');\n"
      "FILE_NAME('bench','2026-12-18T00:00:00',('a'),('o'),'SXF 3.0','qor','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  s += kTables;
  std::string sheet, shown, hidden;
  auto add = [](std::string& list, uint32_t id) { list += (list.empty() ? "#" : ",#") + std::to_string(id); };
  for (uint32_t k = 0; s.size() + sheet.size() + shown.size() + hidden.size() < kFileBytes; ++k) {
    const uint32_t base = 1000 + k * 100;
    put_unit(s, base, (k % 100) * 200.0, (k / 100) * 150.0);
    for (int n : kOnSheet) {
      add(sheet, base + n);
      bool is_hidden = false;
      for (int h : kHidden) is_hidden = is_hidden || h == n;
      add(is_hidden ? hidden : shown, base + n);
    }
  }
  s += "#1=PRESENTATION_LAYER_ASSIGNMENT('\\X2\\59165F627DDA\\X0\\','',(" + shown + "));\n";
  s += "#2=PRESENTATION_LAYER_ASSIGNMENT('\\X2\\96A0308C7DDA\\X0\\','',(" + hidden + "));\n#3=INVISIBILITY((#2));\n";
  s += "#900=DRAWING_SHEET_REVISION('\\X2\\5E73976256F3\\X0\\',(" + sheet + "),#901,'1');\n";
  s += "#901=GEOMETRIC_REPRESENTATION_CONTEXT('','',2);\n#902=CARTESIAN_POINT('',(0.0,0.0));\n"
       "#903=AXIS2_PLACEMENT_2D('',#902,$);\n#904=PLANAR_BOX('',841.0,594.0,#903);\n#905=PRESENTATION_SIZE(#900,#904);\n";
  return s + "ENDSEC;\nEND-ISO-10303-21;\n";
}

fs::path host(const char* p) { return qor::host_path(p).path; }

void BM_ImportPeak(benchmark::State& state) {
  qortest::TempWorkspace ws;
  fs::create_directories(host("B:\\OUT"));
  // Made by a child of its own: a child process starts with the peak of
  // the process it was forked from, which must not hold the file.
  const pid_t maker = ::fork();
  if (maker == 0) {
    qortest::write_suite_file("B:\\IN\\BENCH.P21", make_file());
    ::_exit(0);
  }
  int made = -1;
  if (maker < 0 || ::waitpid(maker, &made, 0) != maker || made != 0) {
    state.SkipWithError("the file was not made");
    return;
  }
  const uintmax_t file_bytes = fs::file_size(host("B:\\IN\\BENCH.P21"));
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "Qor_SYMBOL_D", "B:\\SYM\\");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.IDX", "");
  qortest::write_suite_file("B:\\SYM\\SYMBSEAT.DAT", "");
  const std::vector<std::string> args = {std::string(SXF_BIN) + "/SXFIMPRT", "B:\\IN\\BENCH.P21", "B:\\OUT\\BENCH.DRW",
                                         "-lB:\\BENCH.LOG", "-NT"};
  double peak = 0;
  int code = -1;
  for (auto _ : state) {
    const pid_t pid = qor::proc::spawn(args);
    int status = 0;
    struct rusage ru {};
    if (pid < 0 || ::wait4(pid, &status, 0, &ru) != pid) {
      state.SkipWithError("SXFIMPRT did not run");
      return;
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    peak = static_cast<double>(ru.ru_maxrss) / 1024.0;
  }
  const double file_mib = static_cast<double>(file_bytes) / (1024.0 * 1024.0);
  state.counters["file_MiB"] = file_mib;
  state.counters["peak_MiB"] = peak;
  state.counters["peak_x_file"] = peak / file_mib;
  state.counters["exit_code"] = code;
  if (code != 0) state.SkipWithError("SXFIMPRT failed");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file_bytes));
}
BENCHMARK(BM_ImportPeak)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
