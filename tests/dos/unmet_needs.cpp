#include "dos/unmet_needs.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dos/suite_needs.hpp"
#include "dos_test_config.hpp"

namespace skor_test {

namespace {

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> items;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

// Checks the needs of the suite this process runs before any of its tests:
// a suite with needs missing is skipped whole, with a line on its output for
// each need (the mark, the need, what is missing, and its details, apart by
// tabs), which tools/check reads; under CI it fails.
class SuiteNeeds final : public testing::Environment {
public:
    void SetUp() override
    {
        const char* needs = std::getenv("SKOR_SUITE_NEEDS");
        std::string problems;
        for (const std::string& need : split(needs != nullptr ? needs : "")) {
            const Missing m = missing(need);
            if (m.what.empty()) {
                continue;
            }
            problems += (problems.empty() ? "" : "; ") + m.what;
            std::cout << config::MISSING_MARK << '\t' << need << '\t' << m.what << '\t' << m.details << '\n';
        }
        if (problems.empty()) {
            return;
        }
        if (under_ci()) {
            FAIL() << problems << " (CI=true: it must run)";
        }
        // The line by which ctest reports the suite as skipped.
        std::cout << config::SKIP_MARK << ": " << problems << std::endl;
        GTEST_SKIP() << problems;
    }
};

}  // namespace

testing::Environment* unmet_needs_skip()
{
    return new SuiteNeeds;
}

}  // namespace skor_test
