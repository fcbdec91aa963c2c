#include "dos/dos_session.hpp"

#include <map>
#include <memory>
#include <utility>

namespace skor_test {

DosSession::DosSession(const DosMachine& machine, const LayOutCases& lay_out_cases) : tree_(root_.path() / "drive")
{
    std::filesystem::create_directories(tree_ / RESULTS_FOLDER);
    DosBatch batch(machine);
    lay_out_cases(tree_, batch);
    failure_ = machine.run(tree_, batch);
}

const DosSession& session_of(const DosMachine& machine, const std::string& layout,
                             const LayOutCases& lay_out_cases)
{
    static std::map<std::pair<const DosMachine*, std::string>, std::unique_ptr<DosSession>> sessions;
    auto& session = sessions[{&machine, layout}];
    if (!session) {
        session = std::make_unique<DosSession>(machine, lay_out_cases);
    }
    return *session;
}

}  // namespace skor_test
