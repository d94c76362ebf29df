// The standard headers most of the suite's libraries and programs read,
// compiled once per kind of object (cmake/Suite.cmake). Not <chrono>: it
// does not compile under the code page 932 execution character set. Nor
// <iostream>: it would give every object a static initialiser.
//
// GCC 12 does not keep a precompiled header's "#pragma GCC diagnostic"
// regions, and <bits/char_traits.h>'s regions keep the false array-bounds
// and string-overflow warnings of inlined string copies at -O2 quiet. A
// source that meets one of them (the warning points into char_traits.h)
// goes without the header: source property SKIP_PRECOMPILE_HEADERS in its
// component, with that reason.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
