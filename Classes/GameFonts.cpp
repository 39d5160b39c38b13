// GameFonts: "Helvetica" and "Marker Felt", regular and bold.
#include "GameFonts.h"

const std::vector<eng::FontAlias>& GameFonts::aliases() {
    static const std::vector<eng::FontAlias> table = {
        {"Helvetica", "Liberation Sans", false},
        {"Helvetica-Bold", "Liberation Sans", true},
        {"Marker Felt", "Comic Neue", false},
        {"Marker Felt-Bold", "Comic Neue", true},
    };
    return table;
}
