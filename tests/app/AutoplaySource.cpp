// The game executable's autoplay, picture and data-directory lock sources, compiled into the
// app tests beside the session they are part of.
#include "app/vorpel/Autoplay.cpp"
#include "app/vorpel/DataDirectoryLock.cpp"
#include "app/vorpel/FrameShots.cpp"
#include "app/vorpel/HistoryScreenPlayer.cpp"
#include "app/vorpel/MainScreenPlayer.cpp"
#include "app/vorpel/MainTripPlayer.cpp"
#include "app/vorpel/ScreenGestures.cpp"
#include "app/vorpel/SettingScreenPlayer.cpp"
#include "app/vorpel/SharePlayer.cpp"
#include "app/vorpel/ShopScreenPlayer.cpp"
#include "app/vorpel/TutorialScreenPlayer.cpp"
