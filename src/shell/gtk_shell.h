#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "common/command_types.h"
#include "shell/builder.h"
#include "shell/drag_regions.h"
#include "shell/gobject_ptr.h"
#include "shell/router.h"

namespace quillary::shell {

class Shell;

// One window of the application with its web view; GTK owns both widgets.
struct ShellWindow {
  ShellWindow(Shell& s, const WindowConfig& c) : shell(s), config(c) {}

  Shell& shell;
  const WindowConfig& config;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  DragRegions regions;
};

class Shell final : public AppHandle, public ShellOps {
 public:
  Shell(Builder builder, Context context);
  ~Shell() override;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  Status open_windows();
  Status run_setup() { return builder_.setup(*this); }

  // AppHandle
  bool has_window(std::string_view label) const override;
  std::optional<std::string> post_close(std::string_view label) override;

  // ShellOps (gtk_shell_ops.cpp)
  Result<nlohmann::json> execute(const ShellCommand& command) override;

  // A message of the page in `from`; returns the reply text.
  std::string answer(const ShellWindow& from, std::string_view text);
  // A link to another site that the window refused to load.
  void open_refused_link(const ShellWindow& from, const std::string& url);
  bool owns(WebKitWebView* view) const;
  bool opens_links_on_click() const;

 private:
  ShellWindow* find(std::string_view label) const;
  void close_now(const std::string& label);
  void hand_view_to_automation(WebKitAutomationSession* session);

  Builder builder_;
  Context context_;
  GObjectPtr<WebKitWebContext> web_context_;
  gulong automation_started_ = 0;   // on web_context_, which may outlive us
  std::set<guint> pending_closes_;  // idle sources queued by post_close
  std::map<std::string, std::unique_ptr<ShellWindow>, std::less<>> windows_;
};

}  // namespace quillary::shell
