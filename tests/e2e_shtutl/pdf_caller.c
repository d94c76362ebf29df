/* An outside caller of the PDF export: loads the utility library by name
   and asks for a PDF of a document with no printer and no DEVMODE, so the
   configured default PDF printer is taken. Exit code 0 when the export
   answered 0, 1 when it answered otherwise (printed), 2 when the library
   or the export cannot be found. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>

typedef int32_t (*make_pdf_fn)(const char*, void*, const char*, const char*, int32_t, int32_t, const char*,
                               const char*, int32_t, int32_t);

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: shtutl_pdf_caller DOCUMENT PDF\n");
    return 2;
  }
  void* lib = dlopen("liby4shtutl.so", RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) {
    fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  make_pdf_fn make_pdf = (make_pdf_fn)dlsym(lib, "ShuMakePdf");
  if (make_pdf == NULL) return 2;
  int32_t r = make_pdf("", NULL, argv[1], "caller", 0, 0, argv[2], "", 0, 0);
  printf("%d\n", (int)r);
  dlclose(lib);
  return r == 0 ? 0 : 1;
}
