// The game executable's autoplay and picture sources, compiled into the app tests beside the
// session they are part of.
#include "app/vorpel/Autoplay.cpp"
#include "app/vorpel/FrameShots.cpp"
#include "app/vorpel/MainScreenPlayer.cpp"
