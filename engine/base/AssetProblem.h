// AssetProblem: a file of the game's content that cannot be loaded (an image, a layout, a font, a
// bitmap font, a sound) is named once on the player's console, so a broken or missing file is seen
// without --verbose while the game goes on without it. The game asks for the same file again, a
// frame or a play later, so the later failures of a file are detail lines.
#pragma once

#include <string>

namespace engine {

// Logs that `file` cannot be loaded and why: a problem line the first time for the file, a
// detail line afterwards. Thread-safe.
void logAssetProblem(const std::string& file, const std::string& reason);

} // namespace engine
