// The game executable's autoplay and picture sources, compiled into the app tests beside the
// session they are part of.
#include "app/vorpel/autoplay/Autoplay.cpp"
#include "app/vorpel/FrameShots.cpp"
#include "app/vorpel/autoplay/HistoryScreenPlayer.cpp"
#include "app/vorpel/autoplay/MainScreenPlayer.cpp"
#include "app/vorpel/autoplay/MainTripPlayer.cpp"
#include "app/vorpel/autoplay/ScreenGestures.cpp"
#include "app/vorpel/autoplay/SettingScreenPlayer.cpp"
#include "app/vorpel/autoplay/SharePlayer.cpp"
#include "app/vorpel/autoplay/ShopScreenPlayer.cpp"
#include "app/vorpel/autoplay/TutorialScreenPlayer.cpp"
