/*
 * Serves requests from the table built into the program.
 */
#include "asset_table.h"
#include "assets.h"

namespace quillary::assets {

std::optional<Response> serve(std::string_view path) { return serve(embedded_assets(), path); }

}  // namespace quillary::assets
