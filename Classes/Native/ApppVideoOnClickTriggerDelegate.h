// ApppVideoOnClickTriggerDelegate: receives the outcome of a started video
// (ApppPlayVideoAdSDKPlugin::onTriggerClick); conversion means it was watched to its end.
#pragma once

#include <string>

class ApppVideoOnClickTriggerDelegate {
public:
    virtual ~ApppVideoOnClickTriggerDelegate() = default;

    virtual void conversion(const std::string& text1, const std::string& text2,
                            const std::string& text3) = 0;
    virtual void conversionError(const std::string& message) = 0;
};
