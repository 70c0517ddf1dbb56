#include "story/story.h"

namespace holon {

// The story viewer is not built yet: opening a chapter shows nothing and changes nothing.
void open_story(Game&, int32_t) {}

}  // namespace holon
