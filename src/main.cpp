/*
 * Opens any missing standard streams, then returns start's exit code.
 */
#include "lib/startup.h"
#include "platform/platform.h"

int main() {
  quillary::platform::open_missing_standard_streams();
  return quillary::start(quillary::program_steps());
}
