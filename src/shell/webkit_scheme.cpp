#include "shell/webkit_scheme.h"

#include <string>

#include "assets/assets.h"
#include "shell/asset_origin.h"
#include "shell/gtk_shell.h"

namespace quillary::shell {
namespace {

void refuse(WebKitURISchemeRequest* request, const char* why) {
  g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, why);
  webkit_uri_scheme_request_finish_error(request, error);
}

// Every response carries it, whatever its type: a document of our origin
// that is not the page (a picture, a data file, a script shown in a frame)
// must not reach another origin either. Nothing of ours is ever framed.
// Scripts come from our files alone, so no inline script, javascript:
// address or eval runs (every template is compiled when the page is
// built). Styles may be inline: the libraries set style
// attributes and the entry document has a style element. Pictures and
// fonts may also be data: and blob: addresses, which leave nothing.
constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self'; "
    "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
    "font-src 'self' data:; connect-src 'self' data: blob:; "
    "frame-ancestors 'none'; base-uri 'none'; form-action 'none'";

void serve_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Only the page in our own windows is answered.
  if (!shell.owns(webkit_uri_scheme_request_get_web_view(request)) ||
      !is_page_address(webkit_uri_scheme_request_get_uri(request)))
    return refuse(request, "not a request of the application's page");

  auto response = assets::serve(webkit_uri_scheme_request_get_path(request));
  if (!response) {
    g_autoptr(GError) error =
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "the entry document is missing");
    return webkit_uri_scheme_request_finish_error(request, error);
  }
  auto* body = new std::string(std::move(response->body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), +[](gpointer owned) { delete static_cast<std::string*>(owned); },
      body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) answer =
      webkit_uri_scheme_response_new(stream, g_bytes_get_size(bytes));
  const char* type = response->content_type.c_str();
  webkit_uri_scheme_response_set_content_type(answer, type);
  // Also as a header, so the page's fetch() sees the type it was given.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type);
  soup_message_headers_append(headers, "Content-Security-Policy", kPagePolicy);
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_response_set_status(answer, 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, answer);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, Shell& shell) {
  const std::string scheme(kAssetScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serve_scheme_request, &shell,
                                         nullptr);
  // Secure, so the page is a secure context; CORS-enabled, so module
  // scripts and fetch() work on it.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace quillary::shell
