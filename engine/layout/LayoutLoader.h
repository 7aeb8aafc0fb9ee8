// LayoutLoader: loads the game's layout files ("csb/....csb", our own JSON format described in
// docs/layout-format.md) into node trees and timelines. Every load builds a fresh, independent
// tree, from the parsed copy the layout cache keeps after the file's first reading. A missing or
// broken file gives one log line naming the file and what is wrong, and nullptr; nothing is
// thrown to the caller.
#pragma once

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

#include <string>

namespace engine {

class LayoutLoader {
public:
    struct Loaded {
        Node* node = nullptr;
        ActionTimeline* timeline = nullptr;
    };

    // The node tree, owned by the release pool; nested layouts run their own timelines.
    static Node* createNode(const std::string& path);
    // The file's timeline, not yet running; a file without one gives an empty timeline.
    static ActionTimeline* createTimeline(const std::string& path);
    // Both from one reading of the file; both nullptr when either part is broken.
    static Loaded load(const std::string& path);
};

} // namespace engine
