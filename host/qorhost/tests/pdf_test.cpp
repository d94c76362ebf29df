// What the host says of the sheet utility library's PDF results: the codes
// of each printer path, and print errors handed on shifted by the path
// that printed.
#include <gtest/gtest.h>

#include <string>

#include "../pdf.h"

namespace {

TEST(PdfResults, EachCodeWithItsMeaning) {
  struct Case {
    int32_t code;
    const char* says;  // a part of the text; empty: no text
  } cases[] = {
      {0, ""},
      {-1, "no PDF printer"},
      {-2, "not a PDF printer"},
      {-10003, "no printer settings for the PDF writer"},
      {-10104, "no PostScript file"},
      {-10206, "SHAREMEM_CREATEPDF"},
      {-11001, "not among the printers"},
      {-11013, "\"*.PDF\""},
      {-11015, "output folder is empty"},
      // Print errors: the writer, the distiller, the PDF printer.
      {-20001, "printing through the PDF writer: the sheet document cannot be opened"},
      {-20099, "printing through the PDF writer: the writer's device"},
      {-30005, "printing through the distiller: the printer cannot be had"},
      {-40008, "printing through the PDF printer: the print job did not end"},
      {-40100, "printing through the PDF printer: the sheet graphics library"},
      // Codes the library does not give.
      {-3, ""},
      {-10205, ""},
      {-20000, ""},
      {-20002, ""},
      {-41001, ""},
  };
  for (const Case& c : cases) {
    const std::string text = qorhost::pdf_result_text(c.code);
    if (*c.says == 0)
      EXPECT_EQ(text, "") << c.code;
    else
      EXPECT_NE(text.find(c.says), std::string::npos) << c.code << ": " << text;
  }
}

}  // namespace
