#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "shell/shell_command.h"

namespace quillary::shell {

// Which of the shell's own commands the page may call, resolved once at
// start from config/permissions.json against the shell's permission sets.
class Grant {
 public:
  static Result<Grant> parse(std::string_view json_text);

  bool allows(const CommandEntry& command, std::string_view window, bool local_origin) const;
  bool url_allowed(std::string_view url) const;

  // "plugin:command", sorted.
  std::vector<std::string> allowed_commands() const;
  const std::vector<std::string>& url_scope() const { return url_scope_; }

 private:
  std::vector<std::string> windows_;
  std::map<std::string, const CommandEntry*, std::less<>> commands_;
  std::vector<std::string> url_scope_;
};

// '*' stands for any run of characters, everything else for itself.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace quillary::shell
