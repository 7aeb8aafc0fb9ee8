// LayoutReader: builds what one layout file describes: the node tree (each node's type, common
// properties, the properties of its widget kind and its children, with nested layout files
// loaded in place) and the timeline. It throws LayoutError on the first problem; LayoutLoader
// catches it and reports it.
#pragma once

#include "engine/base/Ref.h"
#include "engine/layout/JsonFields.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

#include <memory>
#include <picojson.h>
#include <string>
#include <vector>

namespace engine {

class LayoutReader {
public:
    // Files named as the game names them ("csb/main_view.csb"), found through the search paths.
    // `openFiles` are the files being read further up, to refuse a file that includes itself.
    explicit LayoutReader(std::string path, std::vector<std::string> openFiles = {});

    RefPtr<Node> readNodeTree();
    RefPtr<ActionTimeline> readTimeline();

private:
    const picojson::value& document();
    RefPtr<Node> readNode(const picojson::value& value, const std::string& path);
    RefPtr<Node> makeNode(const std::string& type, const JsonFields& fields);
    RefPtr<Node> readNestedLayout(const JsonFields& fields);
    void readChildren(Node& node, const JsonFields& fields);
    void readTrack(ActionTimeline& timeline, const picojson::value& value, const std::string& path);

    std::string path_;
    std::vector<std::string> openFiles_;
    // The parsed file, shared with the layout cache; read on first use.
    std::shared_ptr<const picojson::value> document_;
};

} // namespace engine
