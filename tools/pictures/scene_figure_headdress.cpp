// The head-dresses of the story figures (see scene_figure_parts.h): which kind belongs to a
// clothes number, and each kind drawn on the head of a figure geometry.
#include <cairo.h>

#include <cmath>

#include "scene_common.h"
#include "scene_figure_parts.h"

namespace pic {
namespace figure {

using namespace palette;
using scene::fillAndStroke;
using scene::setLine;

// ------------------------------------------------------------------------------- head-dresses

static HeadDress headDressKind(int number) {
    switch (number) {
    case 6: return HeadDress::Ribbon;
    case 16: return HeadDress::WitchHat;
    case 26: return HeadDress::Tiara;
    case 30: return HeadDress::StarCap;
    case 41: return HeadDress::Headband;
    case 44: return HeadDress::PaperFlower;
    case 50: return HeadDress::JewelTiara;
    case 52: return HeadDress::WideHat;
    case 57: return HeadDress::Rose;
    case 60: return HeadDress::Veil;
    case 69: return HeadDress::PlumedCap;
    case 70: return HeadDress::FlowerVeil;
    // The remainder is 0 to 11, one value for each of the twelve kinds drawn below. If a kind is
    // added to the enum, this divisor has to grow with it, or unlisted clothes numbers can never
    // land on the new one.
    default: return static_cast<HeadDress>(scene::mix(static_cast<uint32_t>(number)) % 12);
    }
}

// Five petals sit 0.6 s from the centre, 72 degrees apart, the first straight up. With a radius of
// 0.55 s they overlap their neighbours but stop 0.05 s short of the middle, so the heart is
// painted last to close that gap. The flower reaches 1.15 s from (x, y), a little more than s.
static void rose5(Canvas& c, double x, double y, double s, Color colour) {
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5 - M_PI / 2;
        c.fillCircle(x + std::cos(a) * s * 0.6, y + std::sin(a) * s * 0.6, s * 0.55, colour);
    }
    c.fillCircle(x, y, s * 0.45, colour.darker(0.2));
    // The outline width is a fixed 2 and does not shrink with s, so it weighs more on the small
    // veil flowers than on the single rose.
    c.strokeCircle(x, y, s * 0.45, cocoa, 2);
}

// In figure coordinates, sitting on the head of geometry g.
void drawHeadDress(Canvas& c, const Geometry& g, int number, Color outfitColour) {
    drawHeadDressKind(c, g, headDressKind(number), outfitColour);
}

// Every case measures in head radii from x and top, so a head-dress scales with the head. A kind
// without a case draws nothing, and outfitColour matters only to the star cap.
void drawHeadDressKind(Canvas& c, const Geometry& g, HeadDress kind, Color outfitColour) {
    cairo_t* cr = c.cr();
    // y grows downwards, so top lies 0.05 r above the head circle and adding to it moves down
    // towards the face.
    double x = g.cx, top = g.headY - g.r * 1.05, r = g.r;
    switch (kind) {
    case HeadDress::Ribbon:
        // The two loops mirror each other about x + 0.5 r: the control points lie at x - 0.1 r and
        // x - 0.2 r for side -1, and at x + 1.1 r and x + 1.2 r for side 1.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + r * 0.5, top + r * 0.05);
            cairo_curve_to(cr, x + r * 0.5 + side * r * 0.6, top - r * 0.5, x + r * 0.5 + side * r * 0.7, top + r * 0.5, x + r * 0.5, top + r * 0.05);
            fillAndStroke(c, berry, cocoa, kLine);
        }
        // Drawn after both loops so that the knot hides the point where they meet.
        c.fillCircle(x + r * 0.5, top + r * 0.05, r * 0.14, berry.darker(0.2));
        break;
    case HeadDress::WitchHat:
    case HeadDress::StarCap: {
        bool witch = kind == HeadDress::WitchHat;
        Color hat = witch ? Color::hex(0x4a3a6a) : outfitColour;
        // The brim goes first, so that the crown and its outline lie over it.
        c.fillEllipse(x, top + r * 0.3, r * (witch ? 1.45 : 1.1), r * 0.22, hat.darker(0.1));
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.8, top + r * 0.3);
        if (witch) {
            cairo_curve_to(cr, x - r * 0.3, top - r * 0.4, x + r * 0.1, top - r * 1.1, x + r * 0.7, top - r * 0.9);
            cairo_line_to(cr, x + r * 0.8, top + r * 0.3);
        } else {
            // The curve stays well below its control points: at its middle it is about 0.34 r
            // above top, not 0.55 r.
            cairo_curve_to(cr, x - r * 0.8, top - r * 0.55, x + r * 0.8, top - r * 0.55, x + r * 0.8, top + r * 0.3);
        }
        cairo_close_path(cr);
        fillAndStroke(c, hat, cocoa, kLine);
        drawStar(c, x + (witch ? r * 0.1 : 0), top - r * (witch ? 0.2 : 0.05), r * 0.2, honey, cocoa, 5);
        break;
    }
    case HeadDress::Tiara:
    case HeadDress::JewelTiara: {
        bool jewel = kind == HeadDress::JewelTiara;
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.6, top + r * 0.2);
        cairo_line_to(cr, x - r * 0.45, top - r * 0.15);
        cairo_line_to(cr, x - r * 0.22, top + r * 0.05);
        // Only the middle peak differs between the two tiaras; the side peaks stay 0.15 r above
        // top.
        cairo_line_to(cr, x, top - r * (jewel ? 0.4 : 0.28));
        cairo_line_to(cr, x + r * 0.22, top + r * 0.05);
        cairo_line_to(cr, x + r * 0.45, top - r * 0.15);
        cairo_line_to(cr, x + r * 0.6, top + r * 0.2);
        cairo_close_path(cr);
        fillAndStroke(c, honey.lighter(0.15), cocoa, kLine * 0.8);
        c.fillCircle(x, top - r * 0.02, r * 0.09, jewel ? Color::hex(0x3f7fc4) : rose);
        if (jewel) {
            c.fillCircle(x - r * 0.4, top + r * 0.07, r * 0.06, berry);
            c.fillCircle(x + r * 0.4, top + r * 0.07, r * 0.06, berry);
        }
        break;
    }
    case HeadDress::Headband:
        // The path must be empty here, because cairo_arc joins an existing current point to the
        // start of the arc with a straight line.
        cairo_new_path(cr);
        cairo_arc(cr, x, g.headY, r * 1.02, M_PI * 1.2, M_PI * 1.8);
        setLine(c, white, r * 0.2);
        cairo_stroke(cr);
        for (int i = 0; i < 7; ++i) {
            // The beads run from 1.2 pi to 1.8 pi like the band, and i = 3 gives 1.5 pi, straight
            // up.
            double a = M_PI * (1.2 + i * 0.1);
            c.fillCircle(x + std::cos(a) * r * 1.12, g.headY + std::sin(a) * r * 1.12, r * 0.08, white);
        }
        break;
    case HeadDress::PaperFlower: rose5(c, x - r * 0.65, top + r * 0.45, r * 0.3, coral); break;
    case HeadDress::Rose: rose5(c, x + r * 0.7, top + r * 0.4, r * 0.28, berry); break;
    case HeadDress::WideHat:
        c.fillEllipse(x, top + r * 0.35, r * 1.7, r * 0.3, Color::hex(0x3a3a6a));
        c.fillRoundedRect(x - r * 0.7, top - r * 0.45, r * 1.4, r * 0.8, r * 0.3, Color::hex(0x3a3a6a));
        // Painted over the crown, which spans top - 0.45 r to top + 0.35 r.
        c.fillRoundedRect(x - r * 0.7, top + r * 0.1, r * 1.4, r * 0.14, 4, honey);
        break;
    case HeadDress::Veil:
    case HeadDress::FlowerVeil: {
        bool flowers = kind == HeadDress::FlowerVeil;
        cairo_new_path(cr);
        // One closed outline runs over the head, down the right side, back up inside it, across
        // the brow and round the left side, leaving the face open. The hem at top + 1.9 r is 0.85
        // r below the head's centre.
        cairo_move_to(cr, x - r * 1.1, top + r * 0.3);
        cairo_curve_to(cr, x - r * 0.9, top - r * 0.35, x + r * 0.9, top - r * 0.35, x + r * 1.1, top + r * 0.3);
        cairo_line_to(cr, x + r * 1.35, top + r * 1.9);
        cairo_line_to(cr, x + r * 1.05, top + r * 1.9);
        cairo_line_to(cr, x + r * 0.9, top + r * 0.45);
        cairo_curve_to(cr, x + r * 0.5, top + r * 0.2, x - r * 0.5, top + r * 0.2, x - r * 0.9, top + r * 0.45);
        cairo_line_to(cr, x - r * 1.05, top + r * 1.9);
        cairo_line_to(cr, x - r * 1.35, top + r * 1.9);
        cairo_close_path(cr);
        fillAndStroke(c, white.withAlpha(0.8), ash, kLine * 0.7);
        // The flowers follow the curve of the veil: i = 0 sits 0.05 r below top, i = 2 or -2 sits
        // 0.21 r below. Odd i, -1 included, gives a rose-coloured flower, so the row alternates
        // and starts and ends in white.
        if (flowers)
            for (int i = -2; i <= 2; ++i) rose5(c, x + i * r * 0.35, top + r * 0.05 + std::abs(i) * r * 0.08, r * 0.13, i % 2 ? rose : white);
        break;
    }
    case HeadDress::PlumedCap:
        c.fillEllipse(x - r * 0.1, top + r * 0.2, r * 0.95, r * 0.35, berry.darker(0.2));
        cairo_new_path(cr);
        // The plume is an open curve that is only stroked, its width making the feather; the honey
        // button painted afterwards covers its root.
        cairo_move_to(cr, x + r * 0.4, top);
        cairo_curve_to(cr, x + r * 0.9, top - r * 0.9, x + r * 1.3, top - r * 0.8, x + r * 1.4, top - r * 0.3);
        setLine(c, white, r * 0.18);
        cairo_stroke(cr);
        c.fillCircle(x + r * 0.4, top + r * 0.05, r * 0.1, honey);
        break;
    }
}


}  // namespace figure
}  // namespace pic
