// The DOS suites' main: gtest's own, with each suite's needs checked first.

#include <gtest/gtest.h>

#include "dos/unmet_needs.hpp"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(skor_test::unmet_needs_skip());
    return RUN_ALL_TESTS();
}
