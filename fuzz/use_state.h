// Puts loaded tables to work as the game does, so a fuzz input reaches the code that reads them,
// not only the loader.
#pragma once

namespace holon {
struct Game;
}

namespace holon::fuzz {

// The status panel and the score, then every list the panel offers (magic, special skills, maps,
// each item category, the land shop) with the detail pane of its rows. A missing picture in a
// detail pane is an expected error and ends that row only.
void use_state(Game& g);

}  // namespace holon::fuzz
