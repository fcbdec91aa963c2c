#pragma once

// A suite declares its needs once, in tests/dos_suites.cmake, which hands
// them to its process as SKOR_SUITE_NEEDS. Before any of its tests runs,
// every need is checked (see suite_needs.hpp), and a suite with needs
// missing is skipped as a whole; under CI (CI=true) it fails instead, so
// that a broken path cannot turn suites off unnoticed.

namespace testing {
class Environment;
}

namespace skor_test {

/// The check of the needs of the suite this process runs, for
/// testing::AddGlobalTestEnvironment.
testing::Environment* unmet_needs_skip();

}  // namespace skor_test
