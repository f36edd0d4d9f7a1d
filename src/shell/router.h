#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/command_types.h"
#include "common/result.h"
#include "shell/grant.h"
#include "shell/shell_command.h"

namespace quillary::shell {

// Threat model of the command channel.
// - Who may call: only script running in the top frame of window `main`,
//   in the page served from our own scheme. The transport is registered on
//   that web view alone, in the shell's own script world, which the page's
//   scripts never enter; a bridge that the engine injects into the top
//   frame alone, and that works only on our page, relays the page's calls.
//   A subframe has neither bridge nor handler, and one of another origin (a
//   sandboxed frame's is opaque) cannot reach the top document; one of our
//   own origin could script the top page itself, so it counts as the page.
//   Every navigation to another scheme is refused (main frame and
//   subframes), so no remote document ever runs there; nor does an
//   about:srcdoc frame, whose markup its creator writes. The main frame
//   never keeps an empty document. A message that does not come from our
//   origin is refused before its name is looked at.
// - What the page reaches: every response of our scheme, HTML or not,
//   carries a content security policy that keeps every request (fetch,
//   images, fonts, frames, pings, beacons) on our origin, runs script from
//   our files alone (no inline script, no javascript: address) and lets no
//   document frame one of ours; so no document of our origin reaches
//   another. The hints that no policy covers (preconnect, DNS prefetch,
//   prefetch) are switched off in the engine: nothing the page names is
//   looked up or connected to, also before a refused navigation.
// - What it may call: the program's commands (no permission gates
//   them), and the shell's own commands only where the access grant allows
//   them for window `main` and a local origin. The link opener additionally
//   checks the address against its scheme scope.
// - Navigation: links to other sites are handed to the system's default
//   handler through the link opener, never loaded into the window. The main
//   frame shows the page alone: a response there that is not our HTML
//   document is refused, and nothing is ever downloaded.
// - Every message gets exactly one reply; a malformed one is rejected.

// Carries out one of the shell's own commands.
class ShellOps {
 public:
  virtual ~ShellOps() = default;
  virtual Result<nlohmann::json> execute(const ShellCommand& command) = 0;
};

struct Caller {
  std::string_view window;  // label of the calling window
  bool local_origin;        // the page is ours, served from the asset scheme
};

struct Route {
  const Grant& grant;
  ShellOps& shell;
  const CommandHandler& handler;
  AppHandle& app;
};

// Answers one message of the page; the result is the reply's JSON text.
std::string answer_message(std::string_view text, const Caller& caller, const Route& route);

// The same for an already parsed request.
Answer answer_command(const std::string& cmd, const Payload& payload, const Caller& caller,
                      const Route& route);

}  // namespace quillary::shell
