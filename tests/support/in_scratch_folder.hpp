#pragma once

// For the tests that call the core directly: it opens its files in the
// current folder, as the program does.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch.hpp"

namespace skor_test {

/// A test whose current folder is a fresh scratch folder, `dir_`; the
/// folder it started in is current again when it ends.
class InScratchFolder : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    ScratchDir dir_;
    std::filesystem::path previous_;
};

}  // namespace skor_test
