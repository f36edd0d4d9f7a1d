#pragma once

#include <memory>

#include <glib-object.h>

namespace quillary::shell {

// Owns one reference of a GObject; for members, where g_autoptr cannot go.
struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

}  // namespace quillary::shell
