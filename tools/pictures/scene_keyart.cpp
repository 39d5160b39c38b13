// The title screen's key art, "login_art.png": the father and his daughter at twelve at home by
// the stove, his hand on her shoulder, framed like a photograph on the wall between the logo and
// the menu. Built from the figure builder (scene_costume) over the home's own scenery.
#include <cairo.h>

#include "Registry.h"
#include "Style.h"
#include "scene_common.h"
#include "scene_costume.h"
#include "scene_places.h"

namespace pic {
namespace {

using namespace palette;

constexpr int kWidth = 560;
constexpr int kHeight = 200;

void drawKeyArt(Canvas& c, const PictureContext& data) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), border = 10;
    c.fillRoundedRect(4, 8, w - 8, h - 8, 28, cocoa.withAlpha(0.25));
    cairo_save(cr);
    c.roundedRectPath(border, border, w - 2 * border, h - 2 * border - 4, 22);
    cairo_clip(cr);
    // The home behind them, seen close: its wall, window and the stove's warm corner.
    Canvas home(static_cast<int>(w), static_cast<int>(w * 1.6));
    scene::paintPlace(home, scene::Place::Home, scene::Sky::Dusk);
    c.draw(home, 0, -home.height() * 0.5);
    c.fillCircle(w * 0.14, h * 0.85, w * 0.2, honey.withAlpha(0.22));
    c.fillCircle(w * 0.14, h * 0.85, w * 0.11, apricot.withAlpha(0.3));

    costume::Costume father = costume::asThemselves(1);
    father.age = 1;  // as he was the winter she came
    father.pose.right = figure::arm(1.0, 1.02, true, 0.25);  // his hand on her shoulder
    father.expression = 1;
    costume::drawFigure(c, data, father, w * 0.4, h * 2.0, h * 1.92);

    costume::Costume daughter;
    daughter.age = 1;
    daughter.outfit = figure::defaultDress();
    daughter.pose.left = figure::arm(0.9, 0.9, false, 0.2);
    daughter.pose.right = figure::arm(2.3, 0.85, false, 0.3);  // waving to whoever comes in
    daughter.expression = 4;
    costume::drawFigure(c, data, daughter, w * 0.62, h * 1.72, h * 1.5);
    scene::sparkles(c, 7, 4, w * 0.8, h * 0.3, 60, white);
    cairo_restore(cr);
    c.strokeRoundedRect(border, border, w - 2 * border, h - 2 * border - 4, 22, caramel, 8);
    c.strokeRoundedRect(border - 4, border - 4, w - 2 * border + 8, h - 2 * border + 4, 26, cocoa, 3);
    drawHeart(c, w - 34, h - 36, 16, rose, cocoa);
}

void fillKeyArt(Registry& r, const PictureContext&) {
    r.add("login_art.png", "panels", kWidth, kHeight, [](Canvas& c, const PictureContext& data) { drawKeyArt(c, data); });
}

PICTURE_GROUP("title key art", fillKeyArt);

}  // namespace
}  // namespace pic
