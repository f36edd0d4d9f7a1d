// The favourites file's reader, on UTF-8 text as the loader hands it over:
// a message always says where, and what it reads survives a write and a
// second read unchanged.
#include <cstdlib>

#include "common/utf8.h"
#include "favorites/favorites_json.h"
#include "favorites/favorites_text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!quillary::is_valid_utf8(text)) return 0;
  const auto favorites = quillary::read_favorites_text(text);
  if (!favorites.ok()) {
    if (favorites.error().find(" at line ") == std::string::npos) std::abort();
    return 0;
  }
  const auto written = quillary::write_favorites_pretty(favorites.value());
  if (!written.ok()) std::abort();
  const auto again = quillary::read_favorites_text(written.value());
  if (!again.ok() || again.value() != favorites.value()) std::abort();
  return 0;
}
