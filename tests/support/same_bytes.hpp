#pragma once

// Comparing a file with the bytes it must hold, so that a failure says
// where they part.

#include <gtest/gtest.h>

#include <optional>

#include "support/scratch.hpp"

namespace skor_test {

/// Success when `actual` is `expected` byte for byte (nullopt: no such
/// file). Otherwise the message names the first byte that differs, counted
/// from 0, with both values in hex, or the lengths when one is the start of
/// the other, or which of the two is missing.
testing::AssertionResult same_bytes(const std::optional<Bytes>& actual, const std::optional<Bytes>& expected);

}  // namespace skor_test
