// Centred-string blocks.
#include "dxfout/cstring.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/cal_srv.h"
#include "dxfout/blockstore.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/fonts.h"
#include "y4strcal/y4strcal.h"

namespace cnvrtr::dxfout {

namespace {

// Turns each centred string into a block of TEXT and CIRCLE, gathered in g_store until the section
// join reads it back. CSTRING_BLOCK_PUT looks up the font, has the string metrics give a base line
// and height, and passes an equivalent ordinary string to CSTR_STRING_WRITE, which picks the
// justification and writes one TEXT or several through TEXTPUTSUB. The counter and the store live
// for one conversion: CSTRINGBLOCKINIT comes before the first put, and names and pairs are read
// before CSTRINGBLOCKFINISH.
constexpr double kZero = 0.00001;
constexpr double kTwoPi = 2 * 3.14159265358979323846;

int32_t g_count = -1;                   // CSTRCOUNT
BlockStore g_store("CSTBLOCK.WFP");

bool r13() { return GETDXFVERSION() > kAC1009; }

// The entry of a font: the drawing's own, else the system's; false when
// neither knows it.
bool font_entry(uint8_t* dbcb, int font, FNT_ENTRY& out) {
  // The table of one entry type is filled through a pointer to the other, so the two must at least
  // agree in size.
  static_assert(sizeof(DBCAL_FONT_ENTRY) == sizeof(FNT_ENTRY));
  std::vector<FNT_ENTRY> table(100);
  int16_t n = 0;
  DB_GETQORFONTTABLE(dbcb, 2, &n, reinterpret_cast<DBCAL_FONT_ENTRY*>(table.data()));
  for (int i = 0; i < n && i < 100; ++i)
    if (table[size_t(i)].font == font) return std::memcpy(&out, &table[size_t(i)], sizeof out), true;
  // Cleared again so that the count of the drawing's table is not taken for the system's.
  n = 0;
  GETQORFONTTABLE(2, &n, table.data());
  for (int i = 0; i < n && i < kSystemFontMax; ++i)
    if (table[size_t(i)].font == font) return std::memcpy(&out, &table[size_t(i)], sizeof out), true;
  return false;
}

void TEXTPUTSUB(BlockText& b, int cmeth, double sx, double sy, double ex, double ey, double size, double ang,
                std::string_view moji) {
  b.entity("TEXT");
  b.integer(62, 0);
  if (r13()) b.line(100, "AcDbText");
  b.real(10, sx);
  b.real(20, sy);
  b.real(40, size);
  b.line(1, moji);
  b.real(50, RAD_TO_DEG(ang));
  // Group 72 is the horizontal justification: 2 right, 1 centred, 3 aligned, 5 fit. These take
  // their place from the second point 11/21, which for centring is the middle of the base line;
  // other methods write neither and stay left-justified at 10/20.
  switch (cmeth) {
    case 1: b.line(72, "2"); b.real(11, ex); b.real(21, ey); break;
    case 2: b.line(72, "1"); b.real(11, (sx + ex) / 2); b.real(21, (sy + ey) / 2); break;
    case 3: b.line(72, "3"); b.real(11, ex); b.real(21, ey); break;
    case 4: b.real(41, 1.0); b.line(72, "5"); b.real(11, ex); b.real(21, ey); break;
    default: break;
  }
}

void CSTR_STRING_WRITE(BlockText& b, const FNT_ENTRY* fe, const string_rec& s, double ang, std::string_view moji) {
  const FontStyle fs = GETFONTSTYLE(s.font);
  // A base line without length (a font nobody measures) keeps the angle.
  double wang = ang;
  if (std::hypot(s.ex - s.sx, s.ey - s.sy) > kZero) GM_LINE_ANGLE(s.sx, s.sy, s.ex, s.ey, &wang);
  double dir = s.dir;
  if (std::isfinite(dir)) {
    dir = std::fmod(dir, kTwoPi);
    if (dir < 0) dir += kTwoPi;
  }
  const qor::PStr t(moji);
  // Without a font entry the natural length counts as 0, which equals the zero-length base line
  // that CSTRING_BLOCK_PUT leaves for an unknown font.
  const double natural = fe ? std::fabs(GETSTRINGLENG_EX(fe, dir, s.size, 1.0, t.raw())) : 0.0;
  const double dist = std::hypot(s.ex - s.sx, s.ey - s.sy);
  const bool fit = natural > dist + kZero || natural < dist - kZero;
  // With dir 0, a natural length of 30 on a base line of 30 takes Haiti; on a base line of 25 it
  // takes Kinto. The strings made in this file have dir 0, so for them the length alone decides.
  const int cmeth = std::fabs(dir) > kZero || fit ? fs.Kinto : fs.Haiti;
  if (cmeth == 5 && fe) {
    double rot = 0;
    STRINGARRANGEINIT_EX(fe, dir, s.size, 1.0, t.raw(), s.sx, s.sy, s.ex, s.ey, &rot);
    qor::PStr rest, piece;
    double adv = 0, gap = 0, x = 0, y = 0;
    while (STRINGARRANGERTN(rest.raw(), piece.raw(), &adv, &gap, &x, &y))
      TEXTPUTSUB(b, 0, x, y, x, y, s.size, rot, piece.view());
  } else {
    // Method 5 needs the font's metrics to arrange the pieces; without them the string goes out
    // whole and left-justified.
    TEXTPUTSUB(b, cmeth == 5 ? 0 : cmeth, s.sx, s.sy, s.ex, s.ey, s.size, wang, moji);
  }
  b.line(7, fs.Styl);
}

}  // namespace

std::string cstring_block_file() { return g_store.path(); }

void CSTRINGBLOCKINIT() {
  g_count = -1;
  // Blocks left from an earlier conversion would carry the same names, as the numbering starts
  // again.
  g_store.remove();
}

void CSTRINGBLOCKFINISH() { g_store.remove(); }

std::string CSTRING_BLOCK_PUT(uint8_t* dbcb, const cstring_rec& r, std::string_view text) {
  ++g_count;
  const std::string name = "QOR-CSTRNG" + std::to_string(g_count);
  const std::string moji(text.substr(0, qor::safe_cut(text, 80)));
  // This buffer is shared with the dimension blocks, so the block has to be ended and appended
  // before another one is begun.
  BlockText& b = block_text();
  // Flag 64 marks the block as referenced, without the anonymous bit. The base point is the
  // string's centre, and the geometry keeps the same coordinates.
  b.begin(name, 64, real_str(r.X), real_str(r.y));

  // The equivalent ordinary string: its base line through the centre.
  string_rec s{};
  s.pkd = 7;
  s.layno = r.layno;
  s.vfno = r.vfno;
  s.penno = r.penno;
  s.font = r.font;
  s.size = r.size;
  // The base line starts as a single point at the centre; if the font is unknown it stays so, and
  // CSTR_STRING_WRITE then uses r.ang.
  s.sx = s.ex = r.X;
  s.sy = s.ey = r.y;
  FNT_ENTRY fe{};
  const bool known = font_entry(dbcb, r.font, fe);
  if (known) {
    const qor::PStr t(moji);
    double x1 = r.X, y1 = r.y, x2 = r.X, y2 = r.y, len = 0, h = r.size;
    GETCSTRINGINFO(r.X, r.y, r.size, r.ang, &fe, t.raw(), &x1, &y1, &x2, &y2, &len, &h);
    // The height from the metrics replaces the size for the text only; the circle below still
    // takes r.size.
    s.sx = x1, s.sy = y1, s.ex = x2, s.ey = y2, s.size = h;
  }
  CSTR_STRING_WRITE(b, known ? &fe : nullptr, s, r.ang, moji);
  // A TEXT entity carries its AcDbText marker twice, the second after its style and justification
  // groups.
  if (r13()) b.line(100, "AcDbText");

  b.entity("CIRCLE");
  b.line(6, "CONTINUOUS");
  b.integer(62, 0);
  if (r13()) b.line(100, "AcDbCircle");
  b.real(10, r.X);
  b.real(20, r.y);
  b.real(40, r.size / 2);

  b.end();

  // Open and write failures of the work file leave the block out.
  g_store.append(b);
  return name;
}

void CSTRINGBLOCKGETINIT() { g_store.get_init(); }
bool CSTRINGBLOCKGET(std::string& groupe, std::string& data) { return g_store.get(groupe, data); }
// Zero unless a read-back is under way.
int32_t CSTRINGBLOCKGETLINECOUNT() { return g_store.line_count(); }
void CSTRINGBLOCKGETFINISH() { g_store.get_finish(); }
std::vector<std::string> cstring_block_names() { return g_store.names(); }
void cstring_blocks_put(int32_t& rtn) { g_store.copy_out(rtn); }

}  // namespace cnvrtr::dxfout
