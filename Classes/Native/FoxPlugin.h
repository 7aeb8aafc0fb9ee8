// FoxPlugin: the install-measurement service, through the host: the conversion at first boot,
// a session at every start and return, and measurement points reached in play.
#pragma once

#include <string>

class FoxPlugin {
public:
    static void sendConversion(const std::string& measurementUrl);
    static void sendStartSession();
    static void sendLtv(const std::string& pointId);
};
