// First: the headers below need its types.
#include <windows.h>

#include <bcrypt.h>
#include <winternl.h>

#include "platform/io_error.h"
#include "platform/platform.h"

namespace quillary::platform {

Status random_bytes(std::span<std::uint8_t> out) {
  // A null algorithm handle with BCRYPT_USE_SYSTEM_PREFERRED_RNG draws from the system's default
  // generator.
  const NTSTATUS drawn = BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()),
                                         BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  // A negative NTSTATUS is a failure; it becomes a Win32 code so that io_error_text can describe
  // it.
  if (drawn < 0) return Error{io_error_text(static_cast<int>(RtlNtStatusToDosError(drawn)))};
  return success();
}

}  // namespace quillary::platform
