// Libraries that misbehave, for the loader's tests (SXF_TEST_LIB):
// 1 lacks its close entry; 2 never sets an end flag; 3 throws from its
// open. All write a log line at open.
#include <cstdio>
#include <stdexcept>

#if SXF_TEST_LIB == 2
namespace {
int g_counter = 0;
}
#endif

extern "C" {
int SXFopen_part21(char*, int, double, double, double, int, int, char*, char*, char*, char*) {
  if (std::FILE* f = std::fopen("out.log", "wb")) {
    std::fputs("#1 test: opened\r\n", f);
    std::fclose(f);
  }
#if SXF_TEST_LIB == 3
  throw std::runtime_error("thrown inside the library");
#endif
  return 0;
}
int SXFread_table(int, void*, int* end) {
#if SXF_TEST_LIB == 2
  (void)end;
  return ++g_counter;
#else
  *end = 1;
  return 0;
#endif
}
int SXFread_assembly_name(int, void** rec, int* end) {
#if SXF_TEST_LIB == 2
  static char record[300];
  *rec = record;
  (void)end;
  return ++g_counter;
#else
  *end = 1;
  return 0;
#endif
}
int SXFread_next_feature(char* name, void** feature, int* end) {
#if SXF_TEST_LIB == 2
  static char record[64];
  name[0] = 'X';
  name[1] = 0;
  *feature = record;
  (void)end;
  return 1;
#else
  *end = 1;
  return 0;
#endif
}
int SXFdelete_feature(char*, void**) { return 0; }
int SXFdelete_assembly(int, void**) { return 0; }
#if SXF_TEST_LIB != 1
int SXFclose_part21() { return 0; }
#endif
int SXFwrite_table(int, void*) { return 0; }
int SXFwrite_assembly_name(int, void*) { return 0; }
int SXFwrite_next_feature(char*, void*) { return 0; }
int SXFPopMsg(char**, int*, char**) { return 0; }
}
