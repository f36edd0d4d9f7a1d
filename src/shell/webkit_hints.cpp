#include "shell/webkit_hints.h"

#include <string_view>

namespace quillary::shell {
namespace {

// Engine features by identifier; one this engine lacks does nothing. The
// settings' own DNS-prefetching switch is deprecated and off by default;
// the page's <link rel=dns-prefetch> has a feature of its own.
constexpr std::string_view kHintFeatures[] = {"LinkPreconnect", "LinkDNSPrefetch", "LinkPrefetch"};

}  // namespace

void refuse_network_hints(WebKitSettings* settings) {
  g_autoptr(WebKitFeatureList) features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    for (std::string_view name : kHintFeatures) {
      if (name == webkit_feature_get_identifier(feature))
        webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
}

}  // namespace quillary::shell
