#pragma once

#include <string>
#include <string_view>

namespace quillary::shell {

// The page scripts the shell injects, embedded at build time from scripts/.
std::string shell_script(std::string_view file_name);

}  // namespace quillary::shell
