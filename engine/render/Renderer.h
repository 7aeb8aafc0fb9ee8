// Renderer: the drawing back end behind the director. The director calls render() once per frame,
// after the scene graph has been updated, with the running scene (a TransitionScene while a
// transition plays) and the overlay to draw over it, if any; headless runs set none and draw
// nothing.
#pragma once

namespace engine {

class Node;
class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void render(Scene& runningScene, Node* overlay) = 0;
};

} // namespace engine
