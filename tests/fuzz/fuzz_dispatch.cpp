// The dispatcher's argument handling: a command picked by the first byte,
// the rest as the call's JSON argument object (or as raw bytes when it is not
// JSON). No folder exists, so no body reaches a file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "lib/commands.h"
#include "lib/dispatcher.h"

namespace {

class FuzzApp : public quillary::AppHandle {
 public:
  bool has_window(std::string_view) const override { return true; }
  std::optional<std::string> post_close(std::string_view) override { return std::nullopt; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("HOME", "/nonexistent/quillary-fuzz", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  const int null = ::open("/dev/null", O_WRONLY);  // write_log's echo
  ::dup2(null, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto table = quillary::commands();
  const std::size_t pick = data[0] % (table.size() + 1);
  const std::string_view name = pick < table.size() ? table[pick].name : "save_svg ";
  auto json = nlohmann::json::parse(data + 1, data + size, nullptr, false);
  const quillary::Payload payload =
      json.is_discarded() ? quillary::Payload(std::vector<std::uint8_t>(data + 1, data + size))
                          : quillary::Payload(std::move(json));
  FuzzApp app;
  const auto answer = quillary::dispatch(name, payload, app);
  if (answer.has_value() != (pick < table.size())) std::abort();
  if (answer && !answer->ok && !answer->value.is_string()) std::abort();
  if (answer) (void)answer->value.dump();  // throws on text that is not UTF-8
  return 0;
}
