/*
 * Echoes a message to standard output and appends it to app.log in the desktop folder, prefixed
 * with the whole seconds since the clock's epoch.
 */
#include "log/write_log.h"

#include "common/file_io.h"
#include "platform/platform.h"

namespace quillary {

Result<std::string> log_entry(std::chrono::system_clock::time_point now, std::string_view message) {
  const auto since_epoch = now.time_since_epoch();
  // A time before the epoch gives an error and no entry.
  if (since_epoch < std::chrono::system_clock::duration::zero()) {
    return Error{"second time provided was later than self"};
  }
  // duration_cast truncates, so 1700000000.9 seconds gives "[1700000000] message\n".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count();
  return "[" + std::to_string(seconds) + "] " + std::string(message) + "\n";
}

Status write_log(std::string_view message) {
  // The echo happens before any step that can fail, so it is shown even when the file write fails.
  platform::write_stdout(std::string(message) + "\n");
  const auto desktop = platform::desktop_folder();
  if (!desktop) return Error{"无法获取桌面目录"};
  const std::string path = platform::join_path(*desktop, "app.log");
  const auto entry = log_entry(std::chrono::system_clock::now(), message);
  if (!entry) return Error{entry.error()};

  // The file is opened in append mode, so earlier entries are kept.
  const auto file = open_for_append(path);
  if (!file) return Error{"无法打开日志文件: " + file.error()};
  if (auto written = write_all(file.value(), entry.value()); !written) {
    return Error{"写入日志失败: " + written.error()};
  }
  return success();
}

}  // namespace quillary
