// LayoutUtil: text utilities shared by the game model and the screens (splitting stored lists,
// parsing version texts, replacing and joining) and the layout-file helpers every screen and
// pop-up uses: loading a layer scaled to the screen, playing a layout's animation once with an end
// callback, placeholder list items. Holds no state.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {
class ListView;
}
} // namespace engine

class LayoutUtil {
public:
    // The pieces between delimiters; empty pieces are dropped.
    static std::vector<std::string> split(const std::string& text, char delimiter);
    static std::vector<int> split_int(const std::string& text, char delimiter);
    // Reads major.minor.patch into the outputs given; outputs beyond the parts present keep their
    // values ("2.10" leaves the patch alone); a missing output is skipped.
    static void parseVer(const std::string& version, int* major = nullptr, int* minor = nullptr,
                         int* patch = nullptr);
    // Replaces every occurrence from left to right, continuing after each inserted replacement;
    // an empty search text changes nothing. Returns the changed text.
    static std::string strReplace(std::string& text, const std::string& search,
                                  const std::string& replacement);
    // The strings joined by ",".
    static std::string comp(const std::vector<std::string>& parts);

    static bool isEmpty(const std::vector<engine::Node*>& nodes);

    // The layout, scaled by window width / 960 as full-screen layouts and pop-ups are made for a
    // 960-unit-wide screen; nullptr when it does not load (the loader logs why).
    static engine::Node* loadScaled(const std::string& path);
    // A screen's layer: the scaled layout, tagged and added to `parent` with the z-order; nullptr,
    // and nothing added, when it does not load.
    static engine::Node* loadLayer(engine::Node* parent, const std::string& path, int tag,
                                   int zOrder);
    // Plays `animation` of the file's timeline once on `node`, on a fresh timeline run there, and
    // calls `onEnd` (when given) at its last frame, once: the callback is cleared before it runs,
    // so it may remove the node and a timeline left on the node never calls it again. False, and
    // nothing runs, without a node or when the file has no such animation.
    static bool playAnimationOnce(engine::Node* node, const std::string& path,
                                  const std::string& animation, std::function<void()> onEnd = {});
    // A screen layout's list or scroll area that ends on the design's footer, the layout hanging
    // from the screen's top at `scale`: on a screen shorter than the design the area gives up the
    // height the screen lacks at its bottom, so it ends at the footer instead of under it.
    static void keepAboveFooter(engine::Node* area, float screenHeight, float scale);
    // Appends `count` hidden items loaded from a layout file to the list (placeholders that keep
    // its scroll length); a file that does not load appends nothing and is logged.
    static void setDummyItem(engine::ui::ListView* list, const std::string& widgetFile, int count);
};
