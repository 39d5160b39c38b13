// The range of every option of a screen opened by name, and of --autoplay ending:N: a value the
// screen cannot show is refused with the values it can, instead of opening something else.
// Checked once the game's tables are read (the endings, the album's pictures, the goods).
#pragma once

#include <map>
#include <string>

namespace desktop {

// "" when every option suits the screen `screen`; otherwise one line naming the option, the value
// and the range.
std::string checkScreenOptions(const std::string& screen, const std::map<std::string, std::string>& options);

// "" when `strategy` names a strategy and, for "ending:N", N is an ending of the table.
std::string checkAutoplayStrategy(const std::string& strategy);

}  // namespace desktop
