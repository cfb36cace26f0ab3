#pragma once

#include <cstdint>

namespace backend {

// The most bytes one answer of the service may hold: a page of 100 records is
// some tens of kilobytes, so only a broken or hostile backend comes near it.
inline constexpr int64_t MaximumAnswerLength = 64 * 1024 * 1024;
// How deep the arrays and objects of an answer may nest.
inline constexpr int MaximumAnswerDepth = 64;

} // namespace backend
