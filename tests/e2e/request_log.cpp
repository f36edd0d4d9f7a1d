// A test build of the program that names each request of its page on
// standard error ("request PATH"), so that a test can see what the page
// asked for and how often. It serves the shipped page.
#include <cstdio>

#include "assets/asset_table.h"
#include "assets/assets.h"

namespace quillary::assets {

std::optional<Response> serve(std::string_view path) {
  std::fprintf(stderr, "request %.*s\n", static_cast<int>(path.size()), path.data());
  return serve(embedded_assets(), path);
}

}  // namespace quillary::assets
