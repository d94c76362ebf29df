// The standard headers most of the suite's libraries and programs read,
// compiled once per kind of object (cmake/Suite.cmake). None of them reads
// <bits/char_traits.h> (so no <string>, <string_view>, <memory>,
// <iterator>, streams, <filesystem>, <atomic> or <mutex>): GCC 12 does not
// keep a precompiled header's "#pragma GCC diagnostic" regions, and that
// header's regions are what keep the false array-bounds and string-overflow
// warnings of inlined string copies quiet at -O2. Nor <chrono>: it does not
// compile under the code page 932 execution character set.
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
#include <functional>
#include <initializer_list>
#include <limits>
#include <list>
#include <map>
#include <new>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
