// vorpel-sim's run and report live with its tool in app/vorpel-sim/, and folders of app/ build
// executables only; its tests compile those sources into their own binary here.
#include "app/vorpel-sim/PacingSummary.cpp"
#include "app/vorpel-sim/SimReport.cpp"
#include "app/vorpel-sim/Simulation.cpp"
