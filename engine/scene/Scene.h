// Scene: the root of a screen's node tree, sized to the window when made. The director runs one
// scene at a time; a TransitionScene stands in for the running scene while one replaces another.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

} // namespace engine
