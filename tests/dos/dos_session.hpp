#pragma once

// One start of a DOS machine shared by the cases of a suite.

#include <filesystem>
#include <functional>
#include <string>

#include "dos/dos_machine.hpp"

namespace skor_test {

/// The cases of a suite laid out on a machine's drive: their folders in the
/// tree, their commands in the batch.
using LayOutCases = std::function<void(const std::filesystem::path& tree, DosBatch& batch)>;

/// A machine's run of a suite's cases, made once.
class DosSession {
public:
    DosSession(const DosMachine& machine, const LayOutCases& lay_out_cases);

    const std::filesystem::path& tree() const { return tree_; }
    /// Empty when the batch ran to its end (see DosMachine::run).
    const std::string& failure() const { return failure_; }
    DosResult result(const std::string& id) const { return dos_result(tree_, id); }

private:
    ScratchDir root_;
    std::filesystem::path tree_;
    std::string failure_;
};

/// The session of `machine` with the cases that `lay_out_cases` lays out,
/// which `layout` names: made on the first call for the two and kept for the
/// rest of the process, so that the machine starts once for all the cases
/// that ask for it. A call with another layout makes a session of its own.
const DosSession& session_of(const DosMachine& machine, const std::string& layout,
                             const LayOutCases& lay_out_cases);

}  // namespace skor_test
