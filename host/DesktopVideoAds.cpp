// DesktopVideoAds: answers go through the main-thread queue, so the game hears them at the start
// of the next frame and never from inside its own request, as with the phone's service.
#include "host/DesktopVideoAds.h"

#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <functional>
#include <utility>

namespace {

// Stands in for a video-ad service by turning each request into callbacks on
// ApppPlayVideoAdSDKPlugin, with mode_ choosing between success and failure. Start-up, preparation
// and trigger loading post their answer to the main-thread queue, while a click hands the player a
// set of callbacks that report how the video and its end card went. The mode is read once when a
// trigger loads and again when it plays, so a change in between affects a trigger already reported
// ready.
constexpr const char* kZone = "desktop";
constexpr const char* kNoVideoMessage = "no video is on offer";

// The answer runs after the caller has returned, so it must own whatever it uses: the lambdas
// posted here capture strings by value and never capture this.
void nextFrame(std::function<void()> answer) {
    engine::MainThreadQueue::getInstance().post(std::move(answer));
}

} // namespace

std::optional<DesktopVideoAds::Mode> DesktopVideoAds::modeNamed(const std::string& name) {
    // Comparing with nameOf keeps the spellings in one place. The match is exact, so "Plays" gives
    // nothing, and a mode left out of this list cannot be found by name.
    for (const Mode mode : {Mode::Plays, Mode::NoVideo, Mode::FailsToPlay}) {
        if (name == nameOf(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

const char* DesktopVideoAds::nameOf(Mode mode) {
    switch (mode) {
    case Mode::NoVideo:
        return "none";
    case Mode::FailsToPlay:
        return "fails";
    case Mode::Plays:
        break;
    }
    return "plays";
}

DesktopVideoAds::Mode DesktopVideoAds::nextMode() const {
    switch (mode_) {
    case Mode::Plays:
        return Mode::NoVideo;
    case Mode::NoVideo:
        return Mode::FailsToPlay;
    case Mode::FailsToPlay:
        break;
    }
    return Mode::Plays;
}

void DesktopVideoAds::init() {
    nextFrame([] { ApppPlayVideoAdSDKPlugin::cbInitSuccess(); });
}

void DesktopVideoAds::prepare() {
    nextFrame([] { ApppPlayVideoAdSDKPlugin::cbPrepareAdSuccess(); });
}

void DesktopVideoAds::loadTrigger(const std::string& triggerId,
                                  const std::string& secondTriggerId) {
    if (mode_ == Mode::NoVideo) {
        engine::log("DesktopVideoAds: trigger %s: %s", triggerId.c_str(), kNoVideoMessage);
        nextFrame([] { ApppPlayVideoAdSDKPlugin::cbTriggerFailure(kZone, kNoVideoMessage); });
        return;
    }
    nextFrame([triggerId, secondTriggerId] {
        ApppPlayVideoAdSDKPlugin::cbTriggerSuccess(kZone, triggerId, secondTriggerId);
    });
}

void DesktopVideoAds::play(VideoAdPlayer& player) {
    // Only FailsToPlay makes the player fail; a click that arrives in NoVideo mode, after a
    // trigger was loaded under another mode, still plays a normal video.
    const bool fails = mode_ == Mode::FailsToPlay;
    engine::log("DesktopVideoAds: playing a %s video", fails ? "failing" : "short");
    player.play(
        fails,
        VideoAdPlayer::Callbacks{
            .onWatched = [] { ApppPlayVideoAdSDKPlugin::cbConversion(kZone, "video", "end"); },
            // Reported as the player opens, inside the game's click: held to
            // the next frame like every other answer.
            .onError =
                [](const std::string& message) {
                    nextFrame([message] { ApppPlayVideoAdSDKPlugin::cbConversionError(message); });
                },
            .onEndCardClosed = [] { ApppPlayVideoAdSDKPlugin::cbCloseVideoLP(); },
            .onEndCardFailed = [] { ApppPlayVideoAdSDKPlugin::cbFailVideoLP(); },
        });
}
