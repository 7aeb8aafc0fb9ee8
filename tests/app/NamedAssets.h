// NamedAssets: stand-ins for every file that master rows name, for tests of the content checker
// whose folders hold documents only: images and sounds are small bundled ones (the checker
// decodes them), the screens' layouts are empty ones, resident layouts hold the nodes and
// animations the game plays, and each area map has one area in the planet view per resident.
#pragma once

#include "Classes/Module/Row.h"

#include <string>

namespace testsupport {

void writeNamedAssets(const std::string& dir, const RowList& planets, const RowList& charas);

} // namespace testsupport
