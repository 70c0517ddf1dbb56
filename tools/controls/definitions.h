// Where the handlers are defined: a scan of the sources for `void NAME(Game& g) {`.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace holon::controls {

// The handlers defined in one file's text, by their names below namespace holon as the click and
// timer tables spell them (walk_bClick, story::ok_bClick). A definition inside anything but
// namespaces (a class, a function) or inside an unnamed namespace is not a handler and is left out.
std::vector<std::string> handlers_defined(std::string_view source);

// Every handler defined in the .cpp and .h files under `src`, with the files (as "src/..." paths)
// that define it, in the order of their paths.
std::map<std::string, std::vector<std::string>> handler_files(const std::filesystem::path& src);

}  // namespace holon::controls
