// Benchmark of layout loading: a generated file of 200 nodes (panels, images, labels, buttons)
// with a small timeline, loaded again and again as a screen or a tap effect would. Its floor reads
// and parses the same file with the same JSON parser into plain structs: what any loader must do
// before it makes a single node. Nothing here asserts a speed.
#include "bench/support/FloorReport.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <picojson.h>
#include <string>
#include <vector>

namespace {

// Index 0 stands for the root, so the loop makes nodeCount - 1 children: 200 gives the root plus
// node_1 to node_199. The kind follows index % 4, so node_1 is an ImageView, node_2 a Text, node_3
// a Button and node_4 a Layout. The timeline names node_1, which therefore needs a nodeCount of at
// least 2.
std::string generatedLayout(int nodeCount) {
    std::string children;
    const char* kinds[] = {"Layout", "ImageView", "Text", "Button"};
    for (int index = 1; index < nodeCount; ++index) {
        const std::string kind = kinds[index % 4];
        std::string extra;
        if (kind == "ImageView") {
            // Each extra brings its own leading comma, so a Layout, which has none, still closes
            // as valid JSON. The benchmark writes no such texture into its folder.
            extra = R"(, "texture": "material/missing.png")";
        } else if (kind == "Text") {
            extra = R"(, "text": "label", "fontSize": 24)";
        } else if (kind == "Button") {
            extra = R"(, "title": "OK", "size": [120, 48])";
        }
        // The comma goes before every child but the first, which leaves none trailing before the
        // closing bracket.
        children += std::string(index > 1 ? "," : "") + R"({"type": ")" + kind +
                    R"(", "name": "node_)" + std::to_string(index) + R"(", "position": [)" +
                    std::to_string(index) + R"(, 10], "anchor": [0.5, 0.5])" + extra + "}";
    }
    return R"({"root": {"type": "Node", "name": "bench_root", "children": [)" + children +
           R"(]}, "timeline": {"animations": [{"name": "in", "start": 0, "end": 30}],
           "tracks": [{"node": "node_1", "property": "opacity",
           "keyframes": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}})";
}

// The generated file on the search paths for one benchmark, with the log silenced.
class LayoutFile {
public:
    // The folder name is fixed, so both benchmarks write to the same place, each creating the file
    // anew and removing it when its LayoutFile goes out of scope.
    LayoutFile() : folder_(std::filesystem::temp_directory_path() / "vorpel-bench-layout") {
        std::filesystem::create_directories(folder_ / "csb");
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.writeStringToFile(generatedLayout(200), (folder_ / "csb/bench.csb").string());
        files.setSearchPaths({folder_.string()});
        engine::setLogSink([](const std::string&) {});
    }
    ~LayoutFile() {
        engine::setLogSink({});
        std::filesystem::remove_all(folder_);
    }
    // The destructor deletes the folder, so a copy going away would take the file from under the
    // other.
    LayoutFile(const LayoutFile&) = delete;
    LayoutFile& operator=(const LayoutFile&) = delete;

private:
    std::filesystem::path folder_;
};

void LoadLayoutOf200Nodes(benchmark::State& state) {
    const LayoutFile file;
    for (auto _ : state) {
        const engine::LayoutLoader::Loaded loaded = engine::LayoutLoader::load("csb/bench.csb");
        benchmark::DoNotOptimize(loaded.node);
        // Clearing the pool inside the loop keeps autoreleased objects from piling up over the
        // iterations, and its cost counts towards the load. It comes after the last use of
        // loaded.node.
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(LoadLayoutOf200Nodes)->Unit(benchmark::kMicrosecond);

// What the floor keeps of each node.
struct PlainNode {
    std::string type;
    std::string name;
    double x = 0.0;
    double y = 0.0;
    double anchorX = 0.0;
    double anchorY = 0.0;
    // Holds the texture, text or title, whichever the node has; it stays empty for a Layout.
    std::string content;
};

// The value must be an array. A missing or non-numeric entry reads as 0: for [7, 10], index 1
// gives 10 and index 2 gives 0.
double numberAt(const picojson::value& list, std::size_t index) {
    const picojson::array& values = list.get<picojson::array>();
    return index < values.size() && values[index].is<double>() ? values[index].get<double>() : 0.0;
}

void FloorParseSameFileIntoPlainStructs(benchmark::State& state) {
    const LayoutFile file;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (auto _ : state) {
        // Path lookup and file read are repeated in every iteration, so the floor pays for them as
        // well as for the parsing.
        const std::string text =
            files.getStringFromFile(files.fullPathForFilename("csb/bench.csb"));
        picojson::value document;
        const std::string error = picojson::parse(document, text);
        std::vector<PlainNode> nodes;
        const picojson::value& root = document.get("root");
        // Only the children are kept, so the file of 200 nodes yields 199 entries.
        for (const picojson::value& child : root.get("children").get<picojson::array>()) {
            PlainNode& node = nodes.emplace_back();
            node.type = child.get("type").to_str();
            node.name = child.get("name").to_str();
            node.x = numberAt(child.get("position"), 0);
            node.y = numberAt(child.get("position"), 1);
            node.anchorX = numberAt(child.get("anchor"), 0);
            node.anchorY = numberAt(child.get("anchor"), 1);
            for (const char* field : {"texture", "text", "title"}) {
                if (child.contains(field)) {
                    node.content = child.get(field).to_str();
                }
            }
        }
        // Keyframes of all tracks go into one list; the generated file gives (0, 0) and (30, 255).
        // The parser holds numbers as doubles, hence the cast of the frame.
        std::vector<std::pair<int, double>> keyframes;
        for (const picojson::value& track :
             document.get("timeline").get("tracks").get<picojson::array>()) {
            for (const picojson::value& key : track.get("keyframes").get<picojson::array>()) {
                keyframes.emplace_back(static_cast<int>(key.get("frame").get<double>()),
                                       key.get("value").get<double>());
            }
        }
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(nodes.data());
        benchmark::DoNotOptimize(keyframes.data());
    }
}
BENCHMARK(FloorParseSameFileIntoPlainStructs)->Unit(benchmark::kMicrosecond);

} // namespace

// The comparison finds its two benchmarks by name, so these strings must change along with the
// functions registered above.
int main(int argc, char** argv) {
    return bench::runWithFloorReport(
        argc, argv,
        {bench::Comparison{"layout: loading 200 nodes against parsing them into structs",
                           "LoadLayoutOf200Nodes", "FloorParseSameFileIntoPlainStructs", 5.0}});
}
