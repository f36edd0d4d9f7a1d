#pragma once

namespace quillary::shell {

// gtk_init_check, for a process in which nothing draws with GL when
// `draws_without_gl`: then neither GTK nor the engine sets up GL in it.
bool start_gtk(bool draws_without_gl);

}  // namespace quillary::shell
