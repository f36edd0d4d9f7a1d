/*
 * Pairs the generated context with its parsed grant, passing on the parse error.
 */
#include "shell/context.h"

namespace quillary::shell {

Result<Context> make_context(const AppContext& app) {
  auto grant = Grant::parse(app.grant_json);
  if (!grant) return Error{grant.error()};
  return Context{app, std::move(grant.value())};
}

}  // namespace quillary::shell
