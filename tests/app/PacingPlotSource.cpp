// vorpel-sim's plot runner lives with its tool in app/vorpel-sim/, and folders of app/ build
// executables only; its tests compile that source into their own binary here.
#include "app/vorpel-sim/PacingPlot.cpp"
