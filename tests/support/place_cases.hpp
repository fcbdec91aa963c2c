#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace skor_test {

/// One run of the placing test program against the seeded table.
struct PlaceCase {
    const char* name;
    Bytes input;        // the candidate, then what the entrant types
    int slot;           // where the entry lands; -1: it does not enter
    std::uint32_t score;
    std::string stored_name;
    // Where set, what the run must leave unread in standard input (a regular
    // file there): the host tests read it back with a cat after the run.
    const char* unread = nullptr;
};

inline void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PlaceCase>& place_cases();

/// The same, with the rows for DOS alone: there Ctrl-Z (1Ah) marks the end
/// of text, while the host keeps it as a name byte like any other.
const std::vector<PlaceCase>& dos_place_cases();

/// A first word that the placing test program refuses as a candidate: it
/// prints `REFUSAL`, ends with `REFUSAL_STATUS` and touches neither file.
struct RefusedCandidate {
    const char* name;
    const char* input;
};

inline void PrintTo(const RefusedCandidate& c, std::ostream* os) { *os << c.name; }

inline constexpr char REFUSAL[] = "gecersiz puan\n";
inline constexpr int REFUSAL_STATUS = 2;
/// What "top.dat" holds before a refused candidate, and after it.
inline const Bytes TABLE_BEFORE_REFUSAL = "old table";

const std::vector<RefusedCandidate>& refused_candidates();

struct PlaceResult {
    Bytes out;    // the whole console output, with '\n' line ends
    Bytes table;  // "top.dat" afterwards
};

/// The seeded table with the case's entry put in its place, and the run's
/// output: a listed name ends at its first zero byte, as the field does.
PlaceResult expected_result(const PlaceCase& c);

}  // namespace skor_test
