// NodeUtil: labels are told apart by cast; a held look reuses the timeline the node already runs.
#include "Classes/UI/NodeUtil.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

// A null label needs no check of its own: dynamic_cast of a null pointer gives null, so both
// branches are passed over.
void NodeUtil::setText(engine::Node* label, const std::string& text) {
    if (auto* ttf = dynamic_cast<engine::ui::Text*>(label)) {
        ttf->setString(text);
    } else if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        bitmap->setString(text);
    }
}

bool NodeUtil::setChildText(engine::Node* root, const std::string& path, const std::string& text) {
    engine::Node* const label = root ? root->getChildByName(path) : nullptr;
    // The kind is tested here because setText reports nothing. Without this test a path leading to
    // an image would count as written, and setLayoutText would log no line for it.
    if (dynamic_cast<engine::ui::Text*>(label) == nullptr &&
        dynamic_cast<engine::ui::TextBMFont*>(label) == nullptr) {
        return false;
    }
    setText(label, text);
    return true;
}

void NodeUtil::setLayoutText(engine::Node* root, const std::string& path, const std::string& text,
                             const char* owner) {
    if (!setChildText(root, path, text)) {
        engine::log("%s: the layout has no text \"%s\"", owner, path.c_str());
    }
}

std::string NodeUtil::getText(const engine::Node* label) {
    if (const auto* ttf = dynamic_cast<const engine::ui::Text*>(label)) {
        return ttf->getString();
    }
    if (const auto* bitmap = dynamic_cast<const engine::ui::TextBMFont*>(label)) {
        return bitmap->getString();
    }
    return {};
}

void NodeUtil::setVisible(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void NodeUtil::setVisible(engine::Node* root, const std::string& path, bool visible) {
    // A missing root or an unmatched path ends up as null, which the other overload ignores.
    setVisible(root ? root->getChildByName(path) : nullptr, visible);
}

void NodeUtil::setImage(engine::Node* image, const std::string& texture) {
    if (auto* const view = dynamic_cast<engine::ui::ImageView*>(image)) {
        view->loadTexture(texture);
    }
}

engine::ActionTimeline* NodeUtil::getTimeline(engine::Node* node) {
    // An action under the node's tag that is not a timeline fails the cast and counts as none.
    return node ? dynamic_cast<engine::ActionTimeline*>(node->getActionByTag(node->getTag()))
                : nullptr;
}

bool NodeUtil::showAnimationStart(engine::Node* node, const std::string& layoutPath,
                                  const std::string& animation) {
    if (!node) {
        return false;
    }
    // When a timeline is already there, layoutPath is not read, so one node should be given the
    // same layout path on each call.
    engine::ActionTimeline* timeline = getTimeline(node);
    if (!timeline) {
        timeline = engine::LayoutLoader::createTimeline(layoutPath);
        if (!timeline) {
            return false;
        }
        // Once running, the timeline can be found by getTimeline on the next call instead of being
        // created again.
        node->runAction(timeline);
    }
    // A false from here can leave a newly started timeline on the node; a later call with a known
    // animation name picks it up.
    if (!timeline->isAnimationInfoExists(animation)) {
        return false;
    }
    timeline->gotoFrameAndPause(timeline->getAnimationInfo(animation).startIndex);
    return true;
}
