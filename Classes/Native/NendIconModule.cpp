// NendIconModule: forwards the icon-ad requests to the current host, keeping row sizes within
// what the advertising network can fill.
#include "Classes/Native/NendIconModule.h"

#include "Classes/Native/Host.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

int rowIconCount(int requested) {
    const int count = std::clamp(requested, 1, NendIconModule::kMaxIconCount);
    if (count != requested) {
        engine::log("NendIconModule: icon count %d out of range, using %d", requested, count);
    }
    return count;
}

} // namespace

void NendIconModule::createNADIconLoader(const std::string& apiKey, const std::string& spotId) {
    if (Host* host = Host::current()) {
        host->createNADIconLoader(apiKey, spotId);
    }
}

void NendIconModule::createNADIconViewTop(int iconCount) {
    if (Host* host = Host::current()) {
        host->createNADIconViewTop(rowIconCount(iconCount));
    }
}

void NendIconModule::createNADIconViewBottom(int iconCount) {
    if (Host* host = Host::current()) {
        host->createNADIconViewBottom(rowIconCount(iconCount));
    }
}

void NendIconModule::load() {
    if (Host* host = Host::current()) {
        host->loadNADIcon();
    }
}

void NendIconModule::pause() {
    if (Host* host = Host::current()) {
        host->pauseNADIcon();
    }
}

void NendIconModule::resume() {
    if (Host* host = Host::current()) {
        host->resumeNADIcon();
    }
}

void NendIconModule::showNADIconViewTop() {
    if (Host* host = Host::current()) {
        host->showNADIconViewTop();
    }
}

void NendIconModule::hideNADIconViewTop() {
    if (Host* host = Host::current()) {
        host->hideNADIconViewTop();
    }
}

void NendIconModule::showNADIconViewBottom() {
    if (Host* host = Host::current()) {
        host->showNADIconViewBottom();
    }
}

void NendIconModule::hideNADIconViewBottom() {
    if (Host* host = Host::current()) {
        host->hideNADIconViewBottom();
    }
}

void NendIconModule::release() {
    if (Host* host = Host::current()) {
        host->releaseNADIcon();
    }
}
