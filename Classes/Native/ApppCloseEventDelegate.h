// ApppCloseEventDelegate: receives the end of the video's end card
// (ApppPlayVideoAdSDKPlugin::setLPEventDelegate): closed by the player or failed to show.
#pragma once

class ApppCloseEventDelegate {
public:
    virtual ~ApppCloseEventDelegate() = default;

    virtual void closeVideoLP() = 0;
    virtual void failVideoLP() = 0;
};
