// The shell's own commands, carried out in one place.
#include "shell/gio_opener.h"
#include "shell/gtk_shell.h"
#include "shell/gtk_window.h"

namespace quillary::shell {
namespace {

using nlohmann::json;

// Lets std::visit take a set of lambdas: each lambda's operator() becomes an overload, and the
// alternative the variant holds chooses which one runs.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// A Status becomes a reply: null JSON when it succeeded, otherwise its error text.
Result<json> done(Status status) {
  if (!status) return Error{status.error()};
  return json();
}

// Logical pixels are multiplied by the widget's scale factor, so 800 by 600 at scale 2 answers
// {"width":1600,"height":1200}.
json device_size(GtkWidget* widget, int width, int height) {
  const int scale = gtk_widget_get_scale_factor(widget);
  return json{{"width", width * scale}, {"height", height * scale}};
}

Result<json> window_action(Shell& shell, ShellWindow& w, WindowAction action) {
  GtkWidget* widget = GTK_WIDGET(w.window);
  // The GdkWindow is null until the widget is realized; the state is then empty, so is_minimized
  // answers false.
  GdkWindow* gdk = gtk_widget_get_window(widget);
  const auto state = gdk ? gdk_window_get_state(gdk) : GdkWindowState{};
  switch (action) {
    case WindowAction::close:
      // Closing goes through the shell by label instead of destroying the widget here; a value
      // from post_close is an error and becomes the reply's error.
      if (auto error = shell.post_close(w.config.label)) return Error{*error};
      return json();
    case WindowAction::minimize:
      gtk_window_iconify(w.window);
      return json();
    case WindowAction::maximize:
      gtk_window_maximize(w.window);
      return json();
    case WindowAction::unmaximize:
      gtk_window_unmaximize(w.window);
      return json();
    case WindowAction::scale_factor:
      return json(gtk_widget_get_scale_factor(widget));
    case WindowAction::inner_size:
      // The inner size is the web view's allocation inside the window, whereas the outer size
      // below comes from gtk_window_get_size.
      return device_size(widget, gtk_widget_get_allocated_width(GTK_WIDGET(w.view)),
                         gtk_widget_get_allocated_height(GTK_WIDGET(w.view)));
    case WindowAction::outer_size: {
      int width = 0, height = 0;
      gtk_window_get_size(w.window, &width, &height);
      return device_size(widget, width, height);
    }
    case WindowAction::is_maximized:
      return json(gtk_window_is_maximized(w.window) != FALSE);
    case WindowAction::is_minimized:
      return json((state & GDK_WINDOW_STATE_ICONIFIED) != 0);
    case WindowAction::title:
      return json(gtk_window_get_title(w.window));
  }
  // Every enumerator returns above, so this is reached only for a value outside the enumeration.
  return Error{"unknown window action"};
}

}  // namespace

// Each alternative has its own lambda. Window commands first look the window up by label and
// answer "window <label> not found" when there is none; opener results are null on success; app
// queries read the context's application fields.
Result<json> Shell::execute(const ShellCommand& command) {
  return std::visit(Overloaded{
                        [&](const WindowCommand& c) -> Result<json> {
                          ShellWindow* w = find(c.label);
                          if (!w) return Error{"window " + c.label + " not found"};
                          return window_action(*this, *w, c.action);
                        },
                        [&](const SetSize& c) -> Result<json> {
                          ShellWindow* w = find(c.label);
                          if (!w) return Error{"window " + c.label + " not found"};
                          // The window's own configuration is passed, so a window that is not
                          // resizable gets its fixed minimum and maximum hints moved to the new
                          // size too.
                          set_window_size(w->config, w->window, c.width, c.height);
                          return json();
                        },
                        [&](const OpenUrl& c) { return done(open_with_default_handler(c.url)); },
                        [&](const RevealItem& c) { return done(reveal_in_folder(c.path)); },
                        [&](AppQuery q) -> Result<json> {
                          switch (q) {
                            case AppQuery::name:
                              return json(context_.app.product_name);
                            case AppQuery::version:
                              return json(context_.app.version);
                            case AppQuery::identifier:
                              return json(context_.app.identifier);
                          }
                          // Reached only for a query value outside the enumeration.
                          return Error{"unknown query"};
                        },
                    },
                    command);
}

}  // namespace quillary::shell
