// ApppVideoPrepareAdDelegate: receives the result of preparing video ads
// (ApppPlayVideoAdSDKPlugin::prepareAdDelegate).
#pragma once

#include <string>

class ApppVideoPrepareAdDelegate {
public:
    virtual ~ApppVideoPrepareAdDelegate() = default;

    virtual void prepareAdSuccess() = 0;
    virtual void prepareAdFailure(const std::string& message) = 0;
};
