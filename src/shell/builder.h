#pragma once

#include <functional>
#include <optional>

#include "common/command_types.h"
#include "common/result.h"
#include "shell/context.h"

namespace quillary::shell {

// The link opener plug-in: hands addresses to the system's default handler.
struct LinkOpener {
  bool open_links_on_click;  // inject the page script that takes over clicks
};

using SetupStep = std::function<Status(AppHandle& app)>;

struct Builder {
  std::optional<LinkOpener> link_opener;
  CommandHandler handler = [](std::string_view, const Payload&,
                              AppHandle&) -> std::optional<Answer> { return std::nullopt; };
  SetupStep setup = [](AppHandle&) { return success(); };

  Builder& plugin(LinkOpener opener) {
    link_opener = opener;
    return *this;
  }
  Builder& invoke_handler(CommandHandler h) {
    handler = std::move(h);
    return *this;
  }
  Builder& setup_step(SetupStep step) {
    setup = std::move(step);
    return *this;
  }
};

// Builds the shell (its windows, web views and channel), runs the set-up
// step once and then the event loop on the calling thread until the last
// window has closed. An error when any of that cannot be built or started.
Status run(Builder builder, Context context);

}  // namespace quillary::shell
