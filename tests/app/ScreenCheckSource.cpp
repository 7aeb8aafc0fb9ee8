// The layout check's rules live with the game executable in app/vorpel/screencheck/, and folders
// of app/ build executables only; their tests compile the rules' sources into their own binary.
#include "app/vorpel/screencheck/DrawnScreen.cpp"
#include "app/vorpel/screencheck/LayoutInspector.cpp"
