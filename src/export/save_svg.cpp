#include "export/save_svg.h"

#include "common/command_line.h"
#include "export/file_id.h"
#include "common/file_io.h"
#include "platform/platform.h"
#include "common/utf8.h"

namespace quillary {
namespace {

// Created or emptied, written whole and closed.
Status write_new_file(const std::string& path, std::string_view content) {
  auto file = create_file(path);
  if (!file) return Error{file.error()};
  return write_all(file.value(), content);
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
  const std::string path =
      platform::join_path(trim_white_space(*folder_argument), id.value() + ".svg");

  if (auto made = create_parent_folders(path); !made) return Error{"创建目录失败: " + made.error()};
  if (auto written = write_new_file(path, svg); !written) {
    return Error{"写入文件失败: " + written.error()};
  }
  if (auto cause = close_main_window(app)) return Error{"关闭应用失败: " + *cause};

  // Neither value is escaped: the caller reads them as raw text.
  platform::write_stdout(R"({"path":")" + path + R"(","latex":")" +
                         std::string(trim_white_space(latex)) + "\"}\n");
  return path;
}

}  // namespace quillary
