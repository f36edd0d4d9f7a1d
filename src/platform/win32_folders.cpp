// First: the headers below need its types.
#include <windows.h>

#include <shlobj.h>

#include "platform/platform.h"
#include "platform/win32_text.h"

namespace quillary::platform {
namespace {

// Default flags: the system neither creates the folder nor answers for one
// that is missing.
std::optional<std::string> known_folder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  const HRESULT found = SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::optional<std::string> folder;
  if (SUCCEEDED(found) && path != nullptr) folder = win32::narrow(path);
  CoTaskMemFree(path);  // also after a failure
  return folder;
}

}  // namespace

std::optional<std::string> desktop_folder() { return known_folder(FOLDERID_Desktop); }

std::optional<std::string> roaming_data_folder() { return known_folder(FOLDERID_RoamingAppData); }

// The known folder is there whenever the system names it.
Status create_roaming_data_folder(const std::string&) { return success(); }

}  // namespace quillary::platform
