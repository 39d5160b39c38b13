// TextFit: whether a script's words fit the boxes the event player shows them in, measured with
// the engine's fallback text metric (a little wider than the real font, so what fits here fits
// on every screen) at the smallest design height, with the names filled in at a long length.
// Depends on eng::FallbackTextMetrics.
#pragma once

#include <string>

namespace lint {

class TextFit {
public:
    // "$girlname" and "$myname" as a long name and a long call would read (8 characters each).
    static std::string withLongNames(const std::string& text);

    // Lines a bubble page needs, and the lines the bubble shows at the smallest screen.
    static int pageLines(const std::string& page);
    static int bubbleLines();
    // Lines a choice text needs, and the lines its box shows.
    static int choiceLines(const std::string& text);
    static int choiceBoxLines();
    // True when a caption line is cut inside a word: the player cuts every line into labels of
    // eleven 3-byte pieces, which only falls between characters for text of 3-byte characters.
    static bool captionCutsWords(const std::string& line);
    // Width of a whole-screen place title and the room it has before the screen's right edge.
    static float titleWidth(const std::string& title);
    static float titleRoom();
};

}  // namespace lint
