// DesktopVideoAds: the desktop's video-ad service. It answers the game as the phone's service
// does, on the next frame: start-up and preparation succeed, a trigger is ready (or not, when no
// video is on offer), and a clicked trigger plays in the overlay's video player, whose end is
// reported through ApppPlayVideoAdSDKPlugin. How videos behave is a setting, to try each path.
#pragma once

#include "host/overlay/VideoAdPlayer.h"

#include <optional>
#include <string>

class DesktopVideoAds {
public:
    enum class Mode {
        Plays,       // a ready trigger, a video watched to its end, an end card closed
        NoVideo,     // every trigger fails: no video is on offer
        FailsToPlay, // a ready trigger, then the video fails and so does its end card
    };

    // "plays", "none" or "fails"; nothing for any other name.
    static std::optional<Mode> modeNamed(const std::string& name);
    static const char* nameOf(Mode mode);

    void setMode(Mode mode) { mode_ = mode; }
    Mode getMode() const { return mode_; }
    // The next mode in the order above, wrapping round (a key cycles through them).
    Mode nextMode() const;

    void init();
    void prepare();
    void loadTrigger(const std::string& triggerId, const std::string& secondTriggerId);
    // Plays in the given player, which must outlive the video.
    void play(VideoAdPlayer& player);

private:
    Mode mode_ = Mode::Plays;
};
