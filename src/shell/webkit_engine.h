#pragma once

#include <string_view>

#include <webkit2/webkit2.h>

namespace quillary::shell {

class Shell;

// Sets the engine's renderer for this machine, before GTK starts; true when
// the program then draws without GL (no GPU, and neither renderer setting
// is the user's own).
bool choose_renderer();

// Our own web context: data and cache folders named by the application
// identifier under the XDG base folders, the asset scheme registered
// secure and CORS-enabled, automation allowed only when asked for.
// Returns a new reference.
WebKitWebContext* make_web_context(std::string_view identifier, bool automation, Shell& shell);

}  // namespace quillary::shell
