// The DOS suites' main: gtest's, with an exit status ctest tells a skipped
// suite by. A suite is one process, and a skip is one test's verdict: the
// process says "skipped" (SKIP_STATUS) only when no test failed, none
// passed and one skipped, so that a skip beside a failure leaves the
// suite failed and a skip beside a pass leaves it passed.

#include <gtest/gtest.h>

#include "dos_test_config.hpp"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    const bool all_skipped = tests.successful_test_count() == 0 && tests.skipped_test_count() > 0;
    return status == 0 && all_skipped ? skor_test::config::SKIP_STATUS : status;
}
