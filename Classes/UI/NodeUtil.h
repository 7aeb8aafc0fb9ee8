// NodeUtil: the small node chores the screens, pop-ups and residents share: writing a label
// whatever its kind (TrueType or bitmap font), showing or hiding a node, putting a texture in an
// image, finding the timeline a node runs, and holding a layout's look at the first frame of one
// of its animations (the lock, on and off looks of the shop's buttons). Every helper takes a
// missing node (nullptr) as nothing to do.
#pragma once

#include <string>

namespace engine {
class ActionTimeline;
class Node;
} // namespace engine

class NodeUtil {
public:
    // Sets the text of a Text or TextBMFont node; other nodes and nullptr are left alone.
    static void setText(engine::Node* label, const std::string& text);
    // Finds `path` below `root` ("//name" searches every descendant) and sets its text; false
    // when there is no Text or TextBMFont there.
    static bool setChildText(engine::Node* root, const std::string& path, const std::string& text);
    // setChildText, with a log line naming `owner` and the path when there is no text there: for
    // texts a layout is expected to have.
    static void setLayoutText(engine::Node* root, const std::string& path, const std::string& text,
                              const char* owner);
    // The text of a Text or TextBMFont node, empty for anything else.
    static std::string getText(const engine::Node* label);
    static void setVisible(engine::Node* node, bool visible);
    // Finds `path` below `root` and sets its visibility.
    static void setVisible(engine::Node* root, const std::string& path, bool visible);
    // Loads `texture` into an ImageView node; other nodes are left alone.
    static void setImage(engine::Node* image, const std::string& texture);
    // The timeline running on `node`, found by the node's tag as timelines carry it; nullptr when
    // none runs.
    static engine::ActionTimeline* getTimeline(engine::Node* node);
    // Holds `node` at the first frame of `animation` of the layout file's timeline. The node keeps
    // one timeline for this, found again by the node's tag, so calling it every tick adds nothing.
    static bool showAnimationStart(engine::Node* node, const std::string& layoutPath,
                                   const std::string& animation);
};
