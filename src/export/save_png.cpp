/*
 * Decodes a Base64 PNG text and writes it to the desktop under a fresh UUID name, printing the
 * path on success. The path is settled before decoding, so a bad Base64 text fails before any file
 * is created. Failures of decoding, creating or writing go to standard error and into the returned
 * error.
 */
#include "export/save_png.h"

#include "common/base64.h"
#include "export/file_id.h"
#include "common/file_io.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// The standard-error line and the error text say the same in other words.
Error failure(std::string_view line, std::string_view text, const std::string& reason) {
  platform::write_stderr(std::string(line) + reason + "\n");
  return Error{std::string(text) + reason};
}

}  // namespace

Result<std::string> save_png(std::string_view png_data) {
  const auto desktop = platform::desktop_folder();
  if (!desktop) return Error{"无法获取桌面目录"};
  const auto id = new_file_id();
  if (!id) return Error{id.error()};
  const std::string path = platform::join_path(*desktop, "formula_" + id.value() + ".png");

  const auto bytes = decode_base64(png_data);
  if (!bytes) return failure("Base64解码失败: ", "Base64解码失败: ", bytes.error());
  {
    auto file = create_file(path);
    if (!file) return failure("创建文件时出错: ", "创建文件失败: ", file.error());
    // The decoded bytes are viewed as chars in place for write_all.
    const std::string_view content(reinterpret_cast<const char*>(bytes.value().data()),
                                   bytes.value().size());
    if (auto written = write_all(file.value(), content); !written) {
      return failure("写入文件时出错: ", "写入文件失败: ", written.error());
    }
  }  // closed before the line that reports it

  // Reached only after the whole content was written; the printed line and the returned text are
  // worded differently.
  platform::write_stdout("PNG文件已成功保存到: " + path + "\n");
  return "PNG文件已保存到: " + path;
}

}  // namespace quillary
