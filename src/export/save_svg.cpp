#include "export/save_svg.h"

#include "common/command_line.h"
#include "common/utf8.h"
#include "export/file_id.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// A new file, written whole and closed.
Status write_new_file(const std::string& path, std::string_view content) {
  auto file = platform::create_new_file(path);
  if (!file) return Error{file.error()};
  return platform::write_all(file.value(), content);
}

std::optional<std::string> close_main_window(AppHandle& app) {
  if (!app.has_window("main")) return "未找到主窗口";
  return app.post_close("main");
}

}  // namespace

Result<std::string> save_svg(std::string_view svg, std::string_view latex,
                             std::span<const std::string> arguments, AppHandle& app) {
  const auto folder_argument = value_after(arguments, "path");
  if (!folder_argument) return Error{"没传路径"};
  const auto id = new_file_id();
  if (!id) return Error{id.error()};
  const std::string path = svg_path(*folder_argument, id.value());

  if (auto made = platform::create_parent_folders(path); !made)
    return Error{"创建目录失败: " + made.error()};
  if (auto written = write_new_file(path, svg); !written) {
    return Error{"写入文件失败: " + written.error()};
  }
  if (auto cause = close_main_window(app)) return Error{"关闭应用失败: " + *cause};

  platform::write_stdout(handoff_line(path, latex));
  return path;
}

std::string svg_path(std::string_view folder_argument, std::string_view id) {
  return platform::join_path(trim_white_space(folder_argument), std::string(id) + ".svg");
}

std::string handoff_line(std::string_view path, std::string_view latex) {
  // Neither value is escaped: the caller reads them as raw text. The folder
  // keeps the caller's bytes on disk; the line is UTF-8 all the same.
  return R"({"path":")" + to_valid_utf8(path) + R"(","latex":")" +
         std::string(trim_white_space(latex)) + "\"}\n";
}

}  // namespace quillary
