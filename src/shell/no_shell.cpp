#include "shell/builder.h"

namespace quillary::shell {

// Stands where the Windows web-view shell goes once its engine's SDK is at
// hand; until then the program starts, builds its context and stops here.
Status run(Builder, Context) { return Error{"this build has no web-view shell"}; }

}  // namespace quillary::shell
