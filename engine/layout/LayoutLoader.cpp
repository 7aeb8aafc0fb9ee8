// LayoutLoader: runs a LayoutReader and turns its first error into the one log line.
#include "engine/layout/LayoutLoader.h"

#include "engine/base/AssetProblem.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"

namespace engine {
namespace {

// Hands the tree's reference to the release pool, as every create() does.
template <typename T>
T* toPool(RefPtr<T> object) {
    if (!object) {
        return nullptr;
    }
    object->retain();
    object->autorelease();
    return object.get();
}

} // namespace

Node* LayoutLoader::createNode(const std::string& path) {
    try {
        return toPool(LayoutReader(path).readNodeTree());
    } catch (const LayoutError& error) {
        logAssetProblem(path, error.what());
        return nullptr;
    }
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& path) {
    try {
        return toPool(LayoutReader(path).readTimeline());
    } catch (const LayoutError& error) {
        logAssetProblem(path, std::string("its timeline: ") + error.what());
        return nullptr;
    }
}

LayoutLoader::Loaded LayoutLoader::load(const std::string& path) {
    try {
        LayoutReader reader(path);
        RefPtr<Node> node = reader.readNodeTree();
        RefPtr<ActionTimeline> timeline = reader.readTimeline();
        return Loaded{toPool(std::move(node)), toPool(std::move(timeline))};
    } catch (const LayoutError& error) {
        logAssetProblem(path, error.what());
        return Loaded{};
    }
}

} // namespace engine
