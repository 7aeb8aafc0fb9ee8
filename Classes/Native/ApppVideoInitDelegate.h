// ApppVideoInitDelegate: receives the video-ad service's answer to its start-up
// (ApppPlayVideoAdSDKPlugin::initVideoAd).
#pragma once

#include <string>

class ApppVideoInitDelegate {
public:
    virtual ~ApppVideoInitDelegate() = default;

    virtual void initSuccess() = 0;
    virtual void initFailure(const std::string& message) = 0;
};
