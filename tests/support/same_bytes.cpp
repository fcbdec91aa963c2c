/*
 * Compares two optional byte strings and words the failure by how they differ. Missing files are
 * settled first, then equality, then one string being the start of the other, and last a differing
 * byte within the common length.
 */
#include "support/same_bytes.hpp"

#include <algorithm>
#include <string>

namespace skor_test {

namespace {

// The cast matters where char is signed: a byte such as E9h would be negative, and the shift would
// index before the digits. 1Ah gives "1A".
std::string hex(char byte)
{
    constexpr char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    return {digits[value >> 4], digits[value & 0xF]};
}

}  // namespace

testing::AssertionResult same_bytes(const std::optional<Bytes>& actual, const std::optional<Bytes>& expected)
{
    if (!actual || !expected) {
        if (!actual && !expected) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << (actual ? "there is a file of " + std::to_string(actual->size()) +
                                                            " bytes, where none was expected"
                                                      : "there is no file, where " + std::to_string(expected->size()) +
                                                            " bytes were expected");
    }
    // With both ends given, mismatch stops at the shorter string and never reads past it.
    const auto [first, expected_at] = std::mismatch(actual->begin(), actual->end(), expected->begin(), expected->end());
    if (first == actual->end() && expected_at == expected->end()) {
        return testing::AssertionSuccess();
    }
    const auto at = static_cast<size_t>(first - actual->begin());
    // One string ran out without a difference: "abc" against "abcd" reports 3 bytes where 4 were
    // expected, the first 3 agreeing.
    if (first == actual->end() || expected_at == expected->end()) {
        return testing::AssertionFailure() << actual->size() << " bytes where " << expected->size()
                                           << " were expected; the first " << at << " agree";
    }
    const size_t common = std::min(actual->size(), expected->size());
    size_t differing = 0;
    // Bytes before `at` are known to agree, so counting starts there. "abXd" against "abcde" gives
    // at = 2, common = 4 and one differing byte; the lengths are added below.
    for (size_t i = at; i < common; ++i) {
        differing += (*actual)[i] != (*expected)[i] ? 1 : 0;
    }
    testing::AssertionResult failure = testing::AssertionFailure()
                                       << "byte " << at << " (counted from 0) is " << hex(*first) << ", not "
                                       << hex(*expected_at) << "; " << differing << " of the first " << common
                                       << " bytes differ";
    if (actual->size() != expected->size()) {
        failure << "; " << actual->size() << " bytes where " << expected->size() << " were expected";
    }
    return failure;
}

}  // namespace skor_test
