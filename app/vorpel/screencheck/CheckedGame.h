// CheckedGame: the game as the layout check runs it. It boots a headless game session on a fresh
// save in the folder it is given, from the content the options name, with an off-screen renderer
// made first, so images take the sizes they are drawn at and texts are measured with their real
// fonts; then, one phone shape after the other, it puts screens up, runs their frames, inspects
// them and draws their pictures.
#pragma once

#include "app/vorpel/GameSession.h"
#include "app/vorpel/VorpelOptions.h"
#include "app/vorpel/screencheck/LayoutInspector.h"
#include "engine/base/Geometry.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlTextCache.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

class CheckedGame {
public:
    // A frame of the check, in seconds: animations follow the clock, so coarse frames reach the
    // same pictures as the game's own.
    static constexpr float kFrameSeconds = 1.0f / 15.0f;

    CheckedGame(const VorpelOptions& options, const std::string& dataDir);
    ~CheckedGame();
    CheckedGame(const CheckedGame&) = delete;
    CheckedGame& operator=(const CheckedGame&) = delete;

    // Runs the boot to its hand-over; false, with the reason, when it ends without a game.
    bool boot(std::string& error);
    // The exit status the boot's end calls for (GameSession's), when boot() failed.
    int bootFailureStatus() const { return bootFailureStatus_; }

    // Lays the screens built from now on out for a phone of that size in pixels; false when no
    // surface of that size can be drawn on.
    bool useShape(const engine::Size& shape);
    const engine::Size& getShape() const { return shape_; }
    // Replaces the running screen at once and runs one frame.
    void show(engine::Scene* scene);
    // Runs frames for that long, answering screenshot requests as a renderer would.
    void run(float seconds);
    engine::Scene* getRunningScene() const;
    // A finger's tap at a point of the screen, over a frame for each phase.
    void tapAt(const engine::Vec2& point);
    // A tap at the centre of the first shown node of that name below `root` (the running screen
    // when none is given); false when none is shown.
    bool tap(const std::string& nodeName, engine::Node* root = nullptr);
    // The running screen's findings.
    std::vector<LayoutFinding> inspect(const InspectedScreen& screen);
    // The running screen drawn off screen; nullptr when it cannot be.
    engine::SurfacePtr picture();

private:
    bool makeSurface(const engine::Size& shape);

    engine::Size shape_;
    std::unique_ptr<engine::SdlContext> context_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlTextCache> textInk_;
    std::unique_ptr<GameSession> session_;
    int bootFailureStatus_ = GameSession::kExitNoGame;
};
