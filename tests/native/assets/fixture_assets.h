#pragma once

#include "assets/asset_table.h"

namespace quillary::assets {

// The generator's table over tests/native/assets/fixture (generated).
const AssetTable& fixture_assets();

}  // namespace quillary::assets
