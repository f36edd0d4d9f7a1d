#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "shell/grant.h"

namespace quillary::shell {

// The access grant as config/permissions.json ships it.
inline Grant shipped_grant() {
  std::ifstream file(QUILLARY_PERMISSIONS_FILE);
  std::stringstream text;
  text << file.rdbuf();
  return Grant::parse(text.str()).value();
}

}  // namespace quillary::shell
