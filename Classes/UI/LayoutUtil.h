// LayoutUtil: text utilities shared by the game model and the screens (splitting stored lists,
// parsing version texts, replacing and joining) and small layout-file helpers. Holds no state.
#pragma once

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
    // Appends `count` hidden items loaded from a layout file to the list (placeholders that keep
    // its scroll length); a file that does not load appends nothing and is logged.
    static void setDummyItem(engine::ui::ListView* list, const std::string& widgetFile, int count);
};
