#include "shell/gtk_start.h"

#include <EGL/egl.h>
#include <gtk/gtk.h>

namespace quillary::shell {
namespace {

// NAME set to VALUE in this process until the guard goes; a value of the
// user's own stays as it is.
class SetForNow {
 public:
  SetForNow(const char* name, const char* value) : name_(name), set_(!g_getenv(name)) {
    if (set_) g_setenv(name, value, TRUE);
  }
  ~SetForNow() {
    if (set_) g_unsetenv(name_);
  }
  SetForNow(const SetForNow&) = delete;
  SetForNow& operator=(const SetForNow&) = delete;
  explicit operator bool() const { return set_; }

 private:
  const char* name_;
  bool set_;
};

}  // namespace

// Without the renderer and compositing, the web view is painted from the web
// process's pictures, yet GTK probes GLX when it opens the display and the
// engine opens an EGL display when it starts the web process: each loads
// Mesa's software driver with LLVM into this process (about 55 MiB resident,
// and the GLX probe stands before the web process starts). GTK reads its own
// switch once, when it starts; the EGL dispatch library reads its vendor list
// once, at the first EGL call, so that call is made here with an empty list.
// Both variables go again at once: the engine's processes, which do need
// EGL, start as they would. Figures: tests/bench/NOTES.md.
bool start_gtk(bool draws_without_gl) {
  if (!draws_without_gl) return gtk_init_check(nullptr, nullptr);
  bool started;
  {
    SetForNow no_gdk_gl("GDK_GL", "disable");
    started = gtk_init_check(nullptr, nullptr);
  }
  if (SetForNow no_vendors("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null"); no_vendors)
    eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  return started;
}

}  // namespace quillary::shell
