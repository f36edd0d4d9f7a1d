/*
 * Computes a SHA-256 digest with GLib and wraps its Base64 text as a script hash source.
 */
#include "script_digest.h"

#include <glib.h>

namespace quillary::tools {

std::string script_digest(std::string_view bytes) {
  g_autoptr(GChecksum) checksum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(checksum, reinterpret_cast<const guchar*>(bytes.data()),
                    static_cast<gssize>(bytes.size()));
  guint8 digest[32];
  // Passes the buffer size in; GLib writes back the digest length, 32 for SHA-256.
  gsize length = sizeof digest;
  g_checksum_get_digest(checksum, digest, &length);
  g_autofree gchar* base64 = g_base64_encode(digest, length);
  return std::string("'sha256-") + base64 + "'";
}

}  // namespace quillary::tools
