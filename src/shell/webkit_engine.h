#pragma once

#include <string_view>

#include <webkit2/webkit2.h>

namespace quillary::shell {

class Shell;

// Our own web context: data and cache folders named by the application
// identifier under the XDG base folders, the asset scheme registered
// secure and CORS-enabled, automation allowed only when asked for.
// Returns a new reference.
WebKitWebContext* make_web_context(std::string_view identifier, bool automation, Shell& shell);

}  // namespace quillary::shell
