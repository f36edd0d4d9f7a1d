// First: the headers below need its types.
#include <windows.h>

#include <shellapi.h>

#include "platform/platform.h"
#include "platform/win32_text.h"

namespace quillary::platform {

// The command line as the process got it, split by the system's own rules
// (blanks separate, double quotes group, backslashes escape only before a
// quote).
std::vector<std::string> arguments() {
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (split == nullptr) return {};
  std::vector<std::string> list;
  for (int i = 1; i < count; ++i) list.push_back(win32::narrow(split[i]));  // 0: the program
  LocalFree(split);
  return list;
}

}  // namespace quillary::platform
