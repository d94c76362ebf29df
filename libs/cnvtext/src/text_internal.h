// Shared pieces of the text modules: reading and writing length-prefixed
// texts of a given capacity, and whole-character cuts in a lead-byte set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/text.h"

namespace cnvtext {

constexpr qor::LeadSet kSetA = qor::LeadSet::Ext;    // 0x80-0x9F, 0xE0-0xFD
constexpr qor::LeadSet kSetB = qor::LeadSet::Cp932;  // 0x81-0x9F, 0xE0-0xFC

// Longest front part of at most `count` bytes made of whole characters of
// the set (a lead byte always takes the byte after it).
size_t whole_cut(std::string_view s, long count, qor::LeadSet set);

// The text of a length-prefixed argument, at most `cap` bytes.
std::string arg(const uint8_t* p, size_t cap);
// Store `s` cut to `cap` bytes (whole characters of set A).
void put(uint8_t* p, std::string_view s, size_t cap);

}  // namespace cnvtext
