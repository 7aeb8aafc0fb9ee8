// ApppVideoTriggerDelagate: receives whether a video is ready for a trigger
// (ApppPlayVideoAdSDKPlugin::loadTrigger); the texts identify the video to start.
#pragma once

#include <string>

class ApppVideoTriggerDelagate {
public:
    virtual ~ApppVideoTriggerDelagate() = default;

    virtual void triggerSuccess(const std::string& text1, const std::string& text2,
                                const std::string& text3) = 0;
    virtual void triggerFailure(const std::string& text1, const std::string& text2) = 0;
};
