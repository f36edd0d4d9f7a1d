#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quillary {

// Window settings fixed at build time; names follow config/app.json.
struct WindowConfig {
  std::string_view label;
  std::string_view url;
  std::string_view title;
  int width;  // logical pixels
  int height;
  bool center;
  bool decorations;
  bool resizable;
  bool maximizable;
  bool minimizable;
  bool closable;
  bool shadow;
  bool visible;
  bool focus;
  bool focusable;
  bool drag_drop_enabled;
  bool zoom_hotkeys_enabled;
};

struct PackageInfo {
  std::string_view name;
  std::string_view version;
  std::string_view authors;
  std::string_view description;
};

struct Icon {
  int width;
  int height;
  std::span<const std::uint8_t> rgba;  // row by row from the top
};

// Everything fixed about the application, generated from config/ at build
// time.
struct AppContext {
  std::string_view product_name;
  std::string_view version;
  std::string_view identifier;
  std::span<const WindowConfig> windows;
  PackageInfo package;
  std::span<const std::string_view> script_digests;
  Icon default_icon;
  std::string_view grant_json;  // config/permissions.json, parsed by the shell
};

// Generated; cheap, only points at constant data.
AppContext generated_app_context();

}  // namespace quillary
