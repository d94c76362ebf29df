// TUF reader: the keyword table with its version filter, the reader state
// and the do-nothing defaults of the hooks that the figure and symbol
// modules define.
#include <cmath>
#include <string>
#include <string_view>

#include "tuf/format.h"
#include "tuf/reader.h"

namespace cnvrtr::tufin {

namespace {

// Turns the text of a record line into a NameKind and holds the one State that the handlers share.
// record_keyword cuts the keyword from the line, then GIVE_VAL drops its blanks, looks it up and
// filters the result by the version in the state. A "VER" record changes that version, so the same
// keyword can give K_OTHER before it and a real kind after it; lines must therefore be classified
// in file order.
struct Keyword {
  const char* text;
  NameKind kind;
};

namespace t = cnvrtr::tuf;

const Keyword kKeywords[] = {
    {t::ZUMEN, K_ZUMEN},       {t::ZUMENKIND, K_ZUMENKIND}, {t::LAY, K_LAY},
    {t::SOU, K_SOU},           {t::PEN, K_PEN},             {t::SEN, K_SEN},
    {t::FONT, K_FONT},         {t::PMK, K_PMK},             {t::PCOL, K_PCOL},
    {t::PPAT, K_PPAT},         {t::MOJIANG, K_MOJIANG},     {t::CMOJIANG, K_CMOJIANG},
    {t::SYMBANG, K_SYMBANG},   {t::MOJISIZE, K_MOJISIZE},   {t::CMOJISIZE, K_CMOJISIZE},
    {t::SYMBSIZE, K_SYMBSIZE}, {t::PMSIZE, K_PMSIZE},       {t::YKIND, K_YKIND},
    {t::YPOS, K_YPOS},         {t::YSIZE, K_YSIZE},         {t::DOWN, K_DOWN},
    {t::LINE, K_LINE},         {t::ARC, K_ARC},             {t::CIR, K_CIR},
    {t::POLYS, K_POLYS},       {t::MOJI, K_MOJI},           {t::CMOJI, K_CMOJI},
    {t::MARK, K_MARK},         {t::HIKI, K_HIKI},           {t::SUNPO, K_SUNPO},
    {t::ASUNPO, K_ASUNPO},     {t::CONTAS, K_CONTAS},       {t::CLOTH, K_CLOTH},
    {t::SYMB, K_SYMB},         {t::FILLS, K_FILLS},         {t::PCIR, K_PCIR},
    {t::BIMG, K_BIMG},         {t::PIMG, K_PIMG},           {t::VER, K_VER},
    {t::SETS, K_SETS},         {t::SETE, K_SETS},           {t::BPOINT, K_BPOINT},
    {t::BPOLYS, K_BPOLYS},     {t::BRECT, K_BRECT},         {t::PLINE, K_PLINE},
    {t::PARC, K_PARC},         {t::PCIRC, K_PCIRC},         {t::PMOJI, K_PMOJI},
    {t::SENEX, K_SENEX},       {t::CLRV, K_CLRV},           {t::WIDTHV, K_WIDTHV},
    {t::FONTEX, K_FONTEX},     {t::MOJISIZEHI, K_MOJISIZEHI}, {t::FONTFLAG, K_FONTFLAG},
    {t::MOJIPNT, K_MOJIPNT},   {t::PPATEX, K_PPATEX},       {t::CONTAH, K_CONTAH},
};

State g_state;

}  // namespace

State& state() { return g_state; }

// Everything but zuban goes back to the defaults of State, the version too, so zuban must be
// stored before this call.
void CURRENT_INIT() {
  const int16_t zuban = g_state.DATAHEAD.zuban;
  g_state = State{};
  g_state.DATAHEAD.zuban = zuban;
}

// Rounding to hundredths keeps a version such as 1.03, which has no exact binary form, from
// falling just below the limit: 1.03 gives 103, 1.02 gives 102.
bool new_record_set() { return std::lround(100.0 * g_state.CMNTUFVER) >= 103; }

std::string record_keyword(std::string_view line) {
  const size_t comma = line.find(',');
  // 1-based position 3 or later: at least two bytes before the comma.
  if (comma != std::string_view::npos && comma >= 2) return std::string(line.substr(0, std::min<size_t>(comma, 80)));
  // A bare word may stand anywhere in the line, but the whole line comes back, so GIVE_VAL knows
  // it only if nothing but blanks surrounds the word.
  for (const char* word : tuf::kBareKeywords)
    if (line.find(word) != std::string_view::npos) return std::string(line.substr(0, 80));
  return {};
}

NameKind GIVE_VAL(std::string_view keyword) {
  std::string key;
  for (char c : keyword)
    if (c != ' ') key += c;
  NameKind kind = K_OTHER;
  for (const Keyword& k : kKeywords) {
    if (key == k.text) {
      kind = k.kind;
      break;
    }
  }
  if (new_record_set()) {
    if (kind == K_PEN || kind == K_FONT || kind == K_PCOL) kind = K_OTHER;
  } else if (kind >= K_SENEX && kind <= K_PPATEX) {
    // This range test rests on the order of the NameKind enumerators: one placed between K_SENEX
    // and K_PPATEX is filtered too.
    kind = K_OTHER;
  }
  return kind;
}

}  // namespace cnvrtr::tufin
