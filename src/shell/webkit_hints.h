#pragma once

#include <webkit2/webkit2.h>

namespace quillary::shell {

// Switches off the page's hints that make the engine look a name up or open
// a connection before any request: preconnect, DNS prefetch and prefetch.
// No content security policy covers the first two.
void refuse_network_hints(WebKitSettings* settings);

}  // namespace quillary::shell
