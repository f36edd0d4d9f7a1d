/*
 * Fills a buffer from the kernel's random source through getrandom, looping because one call may
 * hand back fewer bytes than were asked for.
 */
#include <sys/random.h>

#include <cerrno>

#include "common/io_error.h"
#include "platform/platform.h"

namespace quillary::platform {

Status random_bytes(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      // Interrupted by a signal: draw again from where the buffer stands.
      if (errno == EINTR) continue;
      return Error{io_error_text(errno)};
    }
    filled += static_cast<std::size_t>(got);
  }
  return success();
}

}  // namespace quillary::platform
