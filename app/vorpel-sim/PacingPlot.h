// PacingPlot: draws a vorpel-sim run as a picture by running the repository's plot script
// (tools/content/plot_pacing.py) over the run's hourly and event CSV files. The script runs under
// a Python interpreter started with an argument vector, never through a shell, so no file name
// is ever read as a command.
#pragma once

#include <string>

class PacingPlot {
public:
    // `interpreter` is a path, or a name looked up on PATH; `scriptPath` is the plot script.
    PacingPlot(std::string interpreter, std::string scriptPath);

    // True when the script is there to be run; otherwise false with what is missing. Checked
    // before a run so a long run does not end without its picture.
    bool isReady(std::string& error) const;
    // Runs the script and waits for it; true when it finished well and the PNG exists, otherwise
    // false with why (no interpreter, no matplotlib, the script's failure). The script's own
    // messages go to standard error.
    bool draw(const std::string& hourlyCsv, const std::string& eventsCsv,
              const std::string& pngPath, const std::string& title, std::string& error) const;

private:
    std::string interpreter_;
    std::string scriptPath_;
};
