// NendIconModule: forwards the icon-ad requests to the current host, keeping row sizes within
// what the advertising network can fill.
#include "Classes/Native/NendIconModule.h"

#include "Classes/Native/Host.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

// Passes each icon-ad request to Host::call as a pointer to a Host member function plus its
// arguments, and keeps no state of its own. The two calls that create a row are the ones that may
// change an argument: their count goes through rowIconCount first, so the host receives a number
// from 1 to kMaxIconCount.
int rowIconCount(int requested) {
    // With kMaxIconCount at 6, a request for 9 becomes 6 and one for 0 or -2 becomes 1; 4 passes
    // unchanged and writes no log line.
    const int count = std::clamp(requested, 1, NendIconModule::kMaxIconCount);
    if (count != requested) {
        engine::log("NendIconModule: icon count %d out of range, using %d", requested, count);
    }
    return count;
}

} // namespace

void NendIconModule::createNADIconLoader(const std::string& apiKey, const std::string& spotId) {
    Host::call(&Host::createNADIconLoader, apiKey, spotId);
}

void NendIconModule::createNADIconViewTop(int iconCount) {
    Host::call(&Host::createNADIconViewTop, rowIconCount(iconCount));
}

void NendIconModule::createNADIconViewBottom(int iconCount) {
    Host::call(&Host::createNADIconViewBottom, rowIconCount(iconCount));
}

void NendIconModule::load() {
    Host::call(&Host::loadNADIcon);
}

void NendIconModule::pause() {
    Host::call(&Host::pauseNADIcon);
}

void NendIconModule::resume() {
    Host::call(&Host::resumeNADIcon);
}

void NendIconModule::showNADIconViewTop() {
    Host::call(&Host::showNADIconViewTop);
}

void NendIconModule::hideNADIconViewTop() {
    Host::call(&Host::hideNADIconViewTop);
}

void NendIconModule::showNADIconViewBottom() {
    Host::call(&Host::showNADIconViewBottom);
}

void NendIconModule::hideNADIconViewBottom() {
    Host::call(&Host::hideNADIconViewBottom);
}

void NendIconModule::release() {
    Host::call(&Host::releaseNADIcon);
}
