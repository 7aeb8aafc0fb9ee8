// Renderer: the drawing back end behind the director. The director calls render() once per frame,
// after the scene graph has been updated, with the running scene (a TransitionScene while a
// transition plays); headless runs set none and draw nothing.
#pragma once

namespace engine {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void render(Scene& runningScene) = 0;
};

} // namespace engine
