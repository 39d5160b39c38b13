// Frames lists of the interface: the event player's layout sheet (speech bubble, choice panel,
// choice buttons and their letters), packed from the pictures that draw each piece.
// When the shipped data already holds "event_layout.plist" with frame rectangles, its picture is
// drawn to those rectangles instead and the list itself is left as it is.
// Depends on Registry and Style.
#include <algorithm>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"
#include "eng/Log.h"

namespace pic {
namespace {

const std::vector<std::string>& eventLayoutFrames() {
    static const std::vector<std::string> names = {"bg_bubble.png",        "bg_tchoosen.png", "button_tchoosen1.png",
                                                   "button_tchoosen2.png", "img_bca.png",     "img_bcb.png",
                                                   "img_bcc.png"};
    return names;
}

struct Region {
    std::string name;
    int x, y, w, h;
};

// The picture behind a frames list from the data: each named frame drawn into its rectangle.
void drawToRegions(Canvas& c, const std::vector<Region>& regions) {
    for (const Region& r : regions) {
        const Recipe* source = Registry::instance().find(r.name);
        Canvas piece(r.w, r.h);
        if (source && !source->isFramesList()) {
            Canvas full(source->width, source->height);
            PictureContext none;
            source->draw(full, none);
            piece.draw(full, 0, 0, static_cast<double>(r.w) / source->width, static_cast<double>(r.h) / source->height, 1.0);
        } else {
            drawTile(piece, palette::cream, palette::caramel, std::min(r.w, r.h) * 0.2);
        }
        c.draw(piece, r.x, r.y);
    }
}

void fillFrames(Registry& r, const PictureContext& data) {
    eng::Value shipped = !data.has("event_layout.plist") ? eng::Value() : data.read("event_layout.plist");
    const eng::Dictionary& root = shipped.asDictionary();
    const eng::Dictionary& frames = root.get("frames").asDictionary();
    std::string texture = root.get("texture").asString();
    if (!frames.empty() && !texture.empty()) {
        std::vector<Region> regions;
        int width = 1, height = 1;
        for (const auto& e : frames) {
            const eng::Dictionary& d = e.second.asDictionary();
            Region g{e.first, d.get("x").asInt(), d.get("y").asInt(), d.get("w").asInt(), d.get("h").asInt()};
            if (g.w <= 0 || g.h <= 0 || g.x < 0 || g.y < 0) {
                eng::log("event_layout.plist: frame " + e.first + " has no usable rectangle");
                continue;
            }
            width = std::max(width, g.x + g.w);
            height = std::max(height, g.y + g.h);
            regions.push_back(g);
        }
        r.add(texture, "interface", width, height,
              [regions](Canvas& c, const PictureContext&) { drawToRegions(c, regions); });
        return;
    }
    std::vector<FrameRecipe> list;
    for (const std::string& n : eventLayoutFrames()) list.push_back(frameOf(n));
    r.addFramesList("event_layout.plist", "event_layout.png", "interface", list);
}

PICTURE_GROUP("frames", fillFrames);

}  // namespace
}  // namespace pic
