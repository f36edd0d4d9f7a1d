#pragma once

#include "common/app_context.h"
#include "common/result.h"
#include "shell/grant.h"

namespace quillary::shell {

// What the shell runs with: the generated context and its resolved grant.
struct Context {
  AppContext app;
  Grant grant;
};

// Fails when the context's access grant does not resolve.
Result<Context> make_context(const AppContext& app);

}  // namespace quillary::shell
