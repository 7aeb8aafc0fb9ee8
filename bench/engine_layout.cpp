// Benchmark of layout loading: a generated file of 200 nodes (panels, images, labels, buttons)
// with a small timeline, loaded again and again as a screen or a tap effect would.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace {

std::string generatedLayout(int nodeCount) {
    std::string children;
    const char* kinds[] = {"Layout", "ImageView", "Text", "Button"};
    for (int index = 1; index < nodeCount; ++index) {
        const std::string kind = kinds[index % 4];
        std::string extra;
        if (kind == "ImageView") {
            extra = R"(, "texture": "material/missing.png")";
        } else if (kind == "Text") {
            extra = R"(, "text": "label", "fontSize": 24)";
        } else if (kind == "Button") {
            extra = R"(, "title": "OK", "size": [120, 48])";
        }
        children += std::string(index > 1 ? "," : "") + R"({"type": ")" + kind +
                    R"(", "name": "node_)" + std::to_string(index) + R"(", "position": [)" +
                    std::to_string(index) + R"(, 10], "anchor": [0.5, 0.5])" + extra + "}";
    }
    return R"({"root": {"type": "Node", "name": "bench_root", "children": [)" + children +
           R"(]}, "timeline": {"animations": [{"name": "in", "start": 0, "end": 30}],
           "tracks": [{"node": "node_1", "property": "opacity",
           "keyframes": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255}]}]}})";
}

void LoadLayoutOf200Nodes(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vorpel-bench-layout";
    std::filesystem::create_directories(folder / "csb");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.writeStringToFile(generatedLayout(200), (folder / "csb/bench.csb").string());
    files.setSearchPaths({folder.string()});
    engine::setLogSink([](const std::string&) {});

    for (auto _ : state) {
        const engine::LayoutLoader::Loaded loaded = engine::LayoutLoader::load("csb/bench.csb");
        benchmark::DoNotOptimize(loaded.node);
        engine::AutoreleasePool::getInstance().clear();
    }
    engine::setLogSink({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadLayoutOf200Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
