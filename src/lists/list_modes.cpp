/*
 * Looks up the mode and category tables in both directions: from a mode to its row or OK caption,
 * and from a caption back to a mode or list number. The tables hold UTF-8 and callers pass CP932,
 * so captions are converted before comparing. A caption that matches no row gives nothing.
 */
#include "lists/list_modes.h"

#include <array>
#include <cstddef>

#include "text/sjis.h"

namespace holon {
namespace {

constexpr size_t kModeCount = std::size(kListModes);

// The table's captions in CP932, converted once.
const std::array<std::string, kModeCount>& captions() {
  // Being static, the array outlives each call, so list_caption can return references into it.
  static const std::array<std::string, kModeCount> all = [] {
    std::array<std::string, kModeCount> out;
    for (size_t i = 0; i < kModeCount; ++i) out[i] = from_utf8(kListModes[i].caption);
    return out;
  }();
  return all;
}

size_t index_of(ListMode m) {
  for (size_t i = 0; i < kModeCount; ++i) {
    if (kListModes[i].mode == m) return i;
  }
  return 0;  // every mode has its row
}

}  // namespace

std::optional<int32_t> category_list(const std::string& caption) {
  for (const ItemCategory& c : kItemCategories) {
    if (caption == from_utf8(c.caption)) return c.list;
  }
  return std::nullopt;
}

const ListModeRow& list_mode_row(ListMode m) { return kListModes[index_of(m)]; }

const std::string& list_caption(ListMode m) { return captions()[index_of(m)]; }

std::optional<ListMode> list_mode(const std::string& ok_caption) {
  for (size_t i = 0; i < kModeCount; ++i) {
    if (captions()[i] == ok_caption) return kListModes[i].mode;
  }
  return std::nullopt;
}

}  // namespace holon
