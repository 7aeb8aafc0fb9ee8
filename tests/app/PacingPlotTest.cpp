// Tests of vorpel-sim's plot runner: each way the plot can fail (no script, no interpreter, no
// matplotlib, a failing script, no picture written) ends with its own message, and the
// repository's script draws a PNG from a small run's CSV files.
#include "app/vorpel-sim/PacingPlot.h"

#include "BuildSettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Runs scripts through PacingPlot with a real interpreter and judges the outcome by the error text
// and the file left behind. Each test starts with two small CSV files in a temporary folder that
// is removed afterwards. The first two tests write tiny scripts of their own to force one outcome
// at a time; the last runs the repository's script on the CSV rows.
class PacingPlotTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test binaries running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vorpel-plot-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        write("hours.csv", "hour,star_total,stars_per_second,grade,met\n"
                           "0,0,0,1,1\n"
                           "12,5000,20,2,3\n"
                           "24,90000,150,3,5\n"
                           "36,400000,0,3,6\n");
        write("events.csv", "hour,event,detail\n"
                            "0.1,newcomer,#2\n"
                            "1.5,grade,grade 2\n"
                            "20,guest,#21\n"
                            "23,departure,#21\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // returned path reaches an interpreter. An existing file is replaced, which lets the failure
    // cases reuse plot.py.
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(PacingPlotTest, EachFailureSaysWhatWentWrong) {
    struct FailureCase {
        const char* interpreter;
        const char* scriptText; // nullptr: no script at all
        const char* expected;
    };
    // An empty script differs from nullptr: the file exists, runs and exits with status 0, so the
    // last case shows that a clean exit without a picture still fails. Exit status 3 stands for a
    // missing matplotlib, which lets that case run where matplotlib is installed.
    const FailureCase cases[] = {
        {build_settings::kPlotPython, nullptr, "is missing"},
        {"/nonexistent/python3", "", "cannot start /nonexistent/python3"},
        {"vorpel-no-such-interpreter", "", "cannot start vorpel-no-such-interpreter"},
        {build_settings::kPlotPython, "import sys\nsys.exit(3)\n", "no matplotlib"},
        {build_settings::kPlotPython, "import sys\nsys.exit(1)\n", "failed (exit status 1)"},
        {build_settings::kPlotPython, "import os, signal\nos.kill(os.getpid(), signal.SIGKILL)\n",
         "killed by signal 9"},
        {build_settings::kPlotPython, "", "did not write"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(std::string(c.interpreter) + " / " + (c.scriptText ? c.scriptText : "none"));
        const std::string script = c.scriptText ? write("plot.py", c.scriptText) : path("none.py");
        const PacingPlot plot(c.interpreter, script);
        std::string error;
        EXPECT_FALSE(plot.draw(path("hours.csv"), path("events.csv"), path("out.png"), "t", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Only a missing script makes isReady false; an interpreter that cannot start shows up in
        // draw alone. The call comes after the message check because it is handed the same string.
        EXPECT_EQ(plot.isReady(error), c.scriptText != nullptr);
    }
}

TEST_F(PacingPlotTest, ArgumentsReachTheScriptAsTheyAreWithNoShell) {
    // A title a shell would expand or split must arrive as one argument, and nothing run.
    const std::string script =
        write("echo.py", "import sys\n"
                         "open(sys.argv[-1], 'w').write('\\n'.join(sys.argv[1:]))\n");
    // Were a shell involved, the substitution would create the file "ran", and the semicolon and
    // spaces would split the title.
    const std::string title = "$(touch " + path("ran") + "); a title";
    const PacingPlot plot(build_settings::kPlotPython, script);
    std::string error;
    ASSERT_TRUE(plot.draw(path("hours.csv"), path("events.csv"), path("out.png"), title, error))
        << error;
    std::ifstream written(path("out.png"));
    const std::string arguments((std::istreambuf_iterator<char>(written)),
                                std::istreambuf_iterator<char>());
    // The script writes its arguments one per line into the last of them, so out.png holds text
    // here. The "--" ends the options, so what follows is read as paths.
    EXPECT_EQ(arguments, "--title\n" + title + "\n--\n" + path("hours.csv") + "\n" +
                             path("events.csv") + "\n" + path("out.png"));
    EXPECT_FALSE(std::filesystem::exists(path("ran")));
}

TEST_F(PacingPlotTest, TheRepositoryScriptDrawsAPng) {
    const PacingPlot plot(build_settings::kPlotPython, build_settings::kPlotScript);
    std::string error;
    ASSERT_TRUE(plot.isReady(error)) << error;
    // The test command installs python3-matplotlib, so a missing one fails here like any fault.
    ASSERT_TRUE(
        plot.draw(path("hours.csv"), path("events.csv"), path("out.png"), "a short run", error))
        << error;
    std::ifstream png(path("out.png"), std::ios::binary);
    // Zero-filled, so a file shorter than four bytes fails the comparison instead of leaving bytes
    // unset.
    char signature[4] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, sizeof signature), "\x89PNG");
}

} // namespace
