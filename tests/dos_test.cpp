// SKOR.COM and PLACE.COM under dosbox: the host's run and placing cases, all
// in one start of the emulator, each in a folder of its own. Output must be
// the host's with DOS line ends, and both files byte-identical to what the
// host build leaves.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/place_cases.hpp"
#include "support/run_cases.hpp"

namespace {

using namespace skor_test;
namespace fs = std::filesystem;

// Folder names must fit DOS's 8.3.
std::string run_id(size_t index) { return "R" + std::to_string(100 + index).substr(1); }
std::string place_id(size_t index) { return "P" + std::to_string(100 + index).substr(1); }

bool runs_on_dos(const RunCase& c)
{
    // dosbox can stand in neither /dev/full for a full disk nor a pipe for
    // a file that cannot seek.
    const auto host_only = [](Kind kind) { return kind == Kind::DevFull || kind == Kind::Fifo; };
    return !host_only(c.table.kind) && !host_only(c.settings.kind);
}

/// The emulator's one session: every case laid out, run by one RUN.BAT.
class DosSession {
public:
    static const DosSession& get()
    {
        static const DosSession session;
        return session;
    }

    fs::path folder(const std::string& id) const { return root_.path() / id; }
    Bytes out(const std::string& id) const { return read_file(results() / (id + ".OUT")).value_or(""); }

    /// The program's exit status as the batch file saw it; -1 when it wrote none.
    int status(const std::string& id) const
    {
        const auto text = read_file(results() / (id + ".ST"));
        if (!text || text->size() < 2 || (*text)[0] != 'S') {
            return -1;
        }
        return std::stoi(text->substr(1));
    }

    const Outcome& emulator() const { return emulator_; }

private:
    DosSession()
    {
        fs::create_directory(results());
        fs::copy_file(SKOR_COM, root_.path() / "SKOR.COM");
        fs::copy_file(PLACE_COM, root_.path() / "PLACE.COM");

        Bytes batch = "@ECHO OFF\r\n";
        for (size_t i = 0; i < run_cases().size(); ++i) {
            const RunCase& c = run_cases()[i];
            if (!runs_on_dos(c)) {
                continue;
            }
            fs::create_directory(folder(run_id(i)));
            set_up(folder(run_id(i)), c);
            std::string command = "\\SKOR.COM";
            for (const auto& arg : c.args) {
                command += " " + arg;
            }
            add_case(batch, run_id(i), command + " <NUL");
        }
        for (size_t i = 0; i < place_cases().size(); ++i) {
            const std::string id = place_id(i);
            fs::create_directory(folder(id));
            write_file(folder(id) / "top.dat", "");
            write_file(folder(id) / "ayar.opt", "AYAR1234");
            write_file(results() / (id + ".IN"), place_cases()[i].input);
            add_case(batch, id, "\\PLACE.COM <\\RES\\" + id + ".IN");
        }
        batch += "EXIT\r\n";
        write_file(root_.path() / "RUN.BAT", batch);

        const fs::path home = root_.path() / ".home";
        fs::create_directory(home);
        write_file(home / "dosbox.conf", "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[cpu]\ncycles=max\n");
        emulator_ = run_program("/usr/bin/env", root_.path(), {},
                                {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + home.string(),
                                 "timeout", "300", DOSBOX, "-conf", (home / "dosbox.conf").string(), "-c",
                                 "mount c " + root_.path().string(), "-c", "c:", "-c", "RUN.BAT"});
    }

    fs::path results() const { return root_.path() / "RES"; }

    // Runs `command` in the case's folder with its output in RES\<id>.OUT and
    // its ERRORLEVEL in RES\<id>.ST. IF ERRORLEVEL n holds for n and above;
    // redirection on an IF line would create the file even when the IF
    // fails, so the status is written through jumps.
    static void add_case(Bytes& batch, const std::string& id, const std::string& command)
    {
        const std::string status_file = "\\RES\\" + id + ".ST";
        batch += "CD \\" + id + "\r\n";
        batch += command + " >\\RES\\" + id + ".OUT\r\n";
        batch += "IF ERRORLEVEL 255 GOTO A" + id + "\r\n";
        batch += "IF ERRORLEVEL 2 GOTO B" + id + "\r\n";
        batch += "IF ERRORLEVEL 1 GOTO C" + id + "\r\n";
        batch += "ECHO S0>" + status_file + "\r\nGOTO D" + id + "\r\n";
        batch += ":A" + id + "\r\nECHO S255>" + status_file + "\r\nGOTO D" + id + "\r\n";
        batch += ":B" + id + "\r\nECHO S2>" + status_file + "\r\nGOTO D" + id + "\r\n";
        batch += ":C" + id + "\r\nECHO S1>" + status_file + "\r\n";
        batch += ":D" + id + "\r\n";
    }

    ScratchDir root_;
    Outcome emulator_;
};

class DosRun : public testing::TestWithParam<size_t> {};

TEST_P(DosRun, SameAsHostWithDosLineEnds)
{
    const RunCase& c = run_cases()[GetParam()];
    if (!runs_on_dos(c)) {
        GTEST_SKIP() << "needs a host device";
    }
    const DosSession& dos = DosSession::get();
    ASSERT_EQ(dos.emulator().status, 0) << dos.emulator().out << dos.emulator().err;
    const std::string id = run_id(GetParam());

    EXPECT_EQ(dos.out(id), crlf(c.out));
    EXPECT_EQ(dos.status(id), c.status);
    expect_files(dos.folder(id), c);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosRun, testing::Range<size_t>(0, run_cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(run_cases()[info.param].name);
                         });

class DosPlace : public testing::TestWithParam<size_t> {};

TEST_P(DosPlace, SameAsHostWithDosLineEnds)
{
    const PlaceCase& c = place_cases()[GetParam()];
    const DosSession& dos = DosSession::get();
    ASSERT_EQ(dos.emulator().status, 0) << dos.emulator().out << dos.emulator().err;
    const std::string id = place_id(GetParam());
    const PlaceResult expected = expected_result(c);

    EXPECT_EQ(dos.out(id), crlf(expected.out));
    EXPECT_EQ(dos.status(id), 0);
    EXPECT_EQ(read_file(dos.folder(id) / "top.dat"), expected.table);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosPlace, testing::Range<size_t>(0, place_cases().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(place_cases()[info.param].name);
                         });

}  // namespace
