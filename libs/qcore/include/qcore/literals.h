// What the compiler made of the sources' quoted literals.
#pragma once

namespace qor {

// True where quoted literals are code page 932 bytes (every build of the
// suite; a clang fuzz build keeps them UTF-8). Checks of a text's width in
// bytes hold only there.
inline constexpr bool kLiteralsCp932 = sizeof("あ") == 3;

// A UTF-8 text converted to code page 932, kept for the life of the process.
const char* kept_cp932(const char* utf8);

// The code page 932 bytes of a literal: the literal itself in every build
// of the suite; where literals are UTF-8, its converted copy. Names that
// reach a file (table, field and file names) go through it, so that they
// have the same bytes in both.
inline const char* cp932_literal(const char* literal) {
  if constexpr (kLiteralsCp932) return literal;
  return kept_cp932(literal);
}

}  // namespace qor
