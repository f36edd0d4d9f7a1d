#pragma once

#include <webkit2/webkit2.h>

namespace quillary::shell {

class Shell;

// Serves the embedded assets under our scheme to the shell's own web views.
void register_asset_scheme(WebKitWebContext* context, Shell& shell);

}  // namespace quillary::shell
