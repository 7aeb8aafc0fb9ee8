// ApppPlayNativeBridge: opens the video-ad service's offer wall through the host.
#pragma once

class ApppPlayNativeBridge {
public:
    static void startApppPlay();
};
