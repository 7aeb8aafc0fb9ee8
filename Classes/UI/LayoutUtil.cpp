// LayoutUtil: single-pass splitting, version parsing with atoi per part, replacement and joining;
// the layout helpers load through the engine's layout loader.
#include "Classes/UI/LayoutUtil.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cstdlib>

// Collects characters into a piece and closes it at each delimiter. Because empty pieces are
// dropped, a result's index is not its field position: "a,,b," split at ',' gives {"a", "b"}. An
// empty text gives an empty list.
std::vector<std::string> LayoutUtil::split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text) {
        if (c != delimiter) {
            piece += c;
            continue;
        }
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
        piece.clear();
    }
    // The last piece has no delimiter after it, so the loop never stores it; a text ending in a
    // delimiter leaves nothing to add here.
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<int> LayoutUtil::split_int(const std::string& text, char delimiter) {
    std::vector<int> numbers;
    for (const std::string& piece : split(text, delimiter)) {
        // atoi turns a piece that does not start with a number into 0 instead of dropping it, so
        // "3,x,5" gives 3, 0, 5.
        numbers.push_back(std::atoi(piece.c_str()));
    }
    return numbers;
}

void LayoutUtil::parseVer(const std::string& version, int* major, int* minor, int* patch) {
    // Stands in for outputs the caller left out, so the loop can write all three parts without
    // testing for null.
    int scratch[3] = {0, 0, 0};
    int* const outputs[3] = {major != nullptr ? major : &scratch[0],
                             minor != nullptr ? minor : &scratch[1],
                             patch != nullptr ? patch : &scratch[2]};
    std::string rest = version;
    for (int* const output : outputs) {
        const std::size_t dot = rest.find('.');
        *output = std::atoi(rest.substr(0, dot).c_str());
        // This was the last part, so later outputs stay untouched. For "2.10" the first round
        // writes 2 and the second writes 10 and returns here. A fourth part is never read.
        if (dot == std::string::npos) {
            return;
        }
        rest = rest.substr(dot + 1);
    }
}

std::string LayoutUtil::strReplace(std::string& text, const std::string& search,
                                   const std::string& replacement) {
    // An empty search text is found at every position, so the loop below would never end.
    if (search.empty()) {
        return text;
    }
    // The search resumes behind the inserted text. Replacing "a" by "ab" in "aa" gives "abab";
    // resuming at the match itself would find the new "a" again forever.
    for (std::size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

std::string LayoutUtil::comp(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Empty parts keep their comma: {"a", "", "b"} becomes "a,,b", which split would read back
        // as two pieces.
        joined += (i == 0 ? "" : ",") + parts[i];
    }
    return joined;
}

bool LayoutUtil::isEmpty(const std::vector<engine::Node*>& nodes) {
    return nodes.empty();
}

engine::Node* LayoutUtil::loadScaled(const std::string& path) {
    engine::Node* layout = engine::LayoutLoader::createNode(path);
    if (layout) {
        layout->setScale(engine::Director::getInstance()->getView().getDesignScale());
    }
    return layout;
}

engine::Node* LayoutUtil::loadLayer(engine::Node* parent, const std::string& path, int tag,
                                    int zOrder) {
    // Without a parent the file is not even loaded, so no unattached layer is left over.
    engine::Node* layer = parent ? loadScaled(path) : nullptr;
    if (layer) {
        layer->setTag(tag);
        parent->addChild(layer, zOrder);
    }
    return layer;
}

bool LayoutUtil::playAnimationOnce(engine::Node* node, const std::string& path,
                                   const std::string& animation, std::function<void()> onEnd) {
    if (!node) {
        return false;
    }
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(path);
    // Tested before anything is run on the node, so a false result leaves the node as it was.
    if (!timeline || !timeline->isAnimationInfoExists(animation)) {
        engine::log("LayoutUtil::playAnimationOnce: %s has no animation \"%s\"", path.c_str(),
                    animation.c_str());
        return false;
    }
    node->runAction(timeline);
    if (onEnd) {
        timeline->setLastFrameCallFunc([timeline, onEnd = std::move(onEnd)] {
            // Clearing the timeline's callback can destroy this lambda together with its captured
            // onEnd, so a local copy is taken first and only that copy is used afterwards.
            const std::function<void()> callback = onEnd;
            timeline->clearLastFrameCallFunc();
            callback();
        });
    }
    timeline->play(animation, false);
    return true;
}

void LayoutUtil::setDummyItem(engine::ui::ListView* list, const std::string& widgetFile,
                              int count) {
    // The null test sits in the loop condition, so a missing list or a count of 0 or less loads
    // nothing.
    for (int i = 0; i < count && list != nullptr; ++i) {
        engine::Node* loaded = engine::LayoutLoader::createNode(widgetFile);
        if (loaded == nullptr) {
            engine::log("LayoutUtil::setDummyItem: %s did not load", widgetFile.c_str());
            return;
        }
        auto* item = dynamic_cast<engine::ui::Widget*>(loaded);
        if (item == nullptr) {
            // A list holds widgets only; a plain node tree gets a layout panel of its size.
            engine::ui::Layout* holder = engine::ui::Layout::create();
            holder->setContentSize(loaded->getContentSize());
            holder->addChild(loaded);
            item = holder;
        }
        item->setVisible(false);
        list->pushBackCustomItem(item);
    }
}

void LayoutUtil::keepAboveFooter(engine::Node* area, float screenHeight, float scale) {
    // The design screen's height in layout units.
    constexpr float kDesignHeight = 1704.0f;
    if (area == nullptr || scale <= 0.0f) {
        return;
    }
    // Converts the screen height to layout units before comparing. A height of 1200 at scale 0.75
    // is 1600 units, so 104 are lacking.
    const float lacking = kDesignHeight - screenHeight / scale;
    if (lacking <= 0.0f) {
        return;
    }
    const engine::Size size = area->getContentSize();
    // Shrinking by the same amount as the move up keeps the top edge still for a bottom-anchored
    // area: with 104 lacking, y 300 and height 900 become 404 and 796, and the top stays at 1200.
    // The height stops at 0.
    area->setContentSize({size.width, std::max(0.0f, size.height - lacking)});
    area->setPositionY(area->getPositionY() + lacking);
}
