#pragma once
// What the road bot adds to a run: with --autoplay PROFILE the bot drives the game's input from
// the first frame and ends the run when the road ends (see RoadBot).
namespace bc {
class Runtime;
}

namespace brine {

// False (with one log line) for an unknown profile or a run that a script also drives.
bool installAutoplay(bc::Runtime& runtime);

}  // namespace brine
