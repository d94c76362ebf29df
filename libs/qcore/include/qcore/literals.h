// What the compiler made of the sources' quoted literals.
#pragma once

namespace qor {

// True where quoted literals are code page 932 bytes (every build of the
// suite; a clang fuzz build keeps them UTF-8). Checks of a text's width in
// bytes hold only there.
inline constexpr bool kLiteralsCp932 = sizeof("あ") == 3;

}  // namespace qor
