// AdstirNativeBridge: the row of icon advertisements shown over a pop-up, through the host.
// The row is scaled with the screen width against the 960-unit design width.
#pragma once

#include <string>

class AdstirNativeBridge {
public:
    static void startIconAd(int position, const std::string& mediaId);
    // Sent to the host only while a row is started, so a stop without a start does nothing.
    static void stopIconAd();
};
