// The dispatcher's argument handling: a command picked by the first byte,
// the rest as the call's JSON argument object (or as raw bytes when it is not
// JSON). No folder exists, so no body reaches a file.
#include <cstdlib>

#include "fuzz_app.h"
#include "lib/commands.h"
#include "lib/dispatcher.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quillary::fuzz::without_folders();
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
  quillary::fuzz::FuzzApp app;
  const auto answer = quillary::dispatch(name, payload, app);
  if (answer.has_value() != (pick < table.size())) std::abort();
  if (answer && !answer->ok && !answer->value.is_string()) std::abort();
  if (answer) (void)answer->value.dump();  // throws on text that is not UTF-8
  return 0;
}
