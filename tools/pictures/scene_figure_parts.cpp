// The pieces of the story characters' figures: looks, face positions, expressions, hair layers and
// bodies with outfits, all in the figure picture's pixels (y down); head-dresses are in
// scene_figure_headdress.cpp. Sections: geometry and looks, faces, hair, bodies and outfits.
// Depends on scene_common, Style and cairo; reads emotePosition.plist through PictureContext.
#include "scene_figure_parts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "eng/Log.h"
#include "scene_common.h"

namespace pic {
namespace figure {

using namespace palette;
using scene::fillAndStroke;
using scene::setLine;

// ------------------------------------------------------------------------------- geometry and looks



// The father greys over her six years: by her age group.
Color fatherHair(int age) {
    // The tests are open at both ends, so a group of 0 or less takes the first, brownest colour
    // and 4 or more takes the last grey. characterExtras calls this again for the beard, so hair
    // and beard change together.
    return age <= 1 ? Color::hex(0x8a7a6a) : age == 2 ? Color::hex(0x9c928a) : Color::hex(0xb3ada8);
}

// Character 1 (the father) only appears as a portrait; 2 is the daughter.
Look lookOf(int character, int age) {
    // Two switches fill the look. The first sets skin, hair, eyes, style and build by position, so
    // the order in the braces has to match the declaration of Look; the second sets the face
    // traits.
    Look l;
    switch (character) {
    case 1: l = {"father", Color::hex(0xf6d2b8), fatherHair(age), Color::hex(0x6a4a2a), HairStyle::Short, true, 0.75}; break;
    // The only character whose hair style follows the age group: Bob at 1, Medium at 2 and Long
    // for every other value. Her hair and iris take colour number 1 here.
    case 2: l = {"daughter", Color::hex(0xffe2cc), hairColour(1), eyeColour(1), age == 1 ? HairStyle::Bob : age == 2 ? HairStyle::Medium : HairStyle::Long, false, 1.0}; break;
    case 3: l = {"nanny", Color::hex(0xf8d8c0), Color::hex(0xc9c2ba), Color::hex(0x7a5a4a), HairStyle::Bun, false, 0.8}; break;
    case 4: l = {"prince", Color::hex(0xffe6d2), Color::hex(0xf0cf70), Color::hex(0x3f7fc4), HairStyle::Short, true, 0.85}; break;
    case 5: l = {"knight", Color::hex(0xf2cfae), Color::hex(0x4a3328), Color::hex(0x4a6a3a), HairStyle::Short, true, 0.8}; break;
    case 6: l = {"bard", Color::hex(0xffe0c8), Color::hex(0xb5562f), Color::hex(0x3aa7a3), HairStyle::Short, true, 0.85}; break;
    case 7: l = {"dancer", Color::hex(0xffe4d0), Color::hex(0x2a2030), Color::hex(0xb04050), HairStyle::TwinBuns, false, 1.0}; break;
    case 8: l = {"archer", Color::hex(0xfbd9c0), Color::hex(0xd8703a), Color::hex(0x4fa36b), HairStyle::Ponytail, false, 1.0}; break;
    case 9: l = {"mage", Color::hex(0xfff0e6), Color::hex(0xc9c0ec), Color::hex(0x8a5fd0), HairStyle::Long, false, 1.0}; break;
    // An unknown number still gives a figure that can be drawn. The second switch has no entry for
    // it either, so its face keeps the defaults of FaceTraits.
    default: l = {"someone", Color::hex(0xffe2cc), caramel, eyeColour(1), HairStyle::Medium, false, 1.0}; break;
    }
    // Each character's own face: the shape of the eyes and brows, the spacing, a nose, freckles.
    FaceTraits& f = l.face;
    // These lists are positional too: eyes and brows, two widths, three switches, then the jaw and
    // the feature scale. The last value must stay above zero, because drawFace scales the whole
    // overlay by it.
    switch (character) {
    case 1: f = {EyeShape::Narrow, BrowShape::Thick, 1.0, 1.1, false, false, true, 0.8, 1.0}; break;
    // The daughter's face changes with her age in this one entry. The feature scale goes from 1.0
    // to 0.91 to 0.88, and only group 3 gets the longer jaw of 0.35.
    case 2: f = {EyeShape::Round, BrowShape::Soft, 1.0, 1.0, true, false, age == 3, age == 3 ? 0.35 : 0.0, age == 3 ? 0.88 : age == 2 ? 0.91 : 1.0};
        if (age == 3) f.eyes = EyeShape::Almond;
        break;
    case 3: f = {EyeShape::Sleepy, BrowShape::Arched, 1.05, 1.1, false, false, true, 0.5, 0.95}; break;
    case 4: f = {EyeShape::Almond, BrowShape::Soft, 0.95, 0.9, false, false, true, 0.55, 0.95}; break;
    case 5: f = {EyeShape::Narrow, BrowShape::Angled, 1.0, 1.0, false, false, true, 0.9, 1.0}; break;
    case 6: f = {EyeShape::Round, BrowShape::Arched, 1.1, 1.25, false, true, true, 0.3, 0.95}; break;
    case 7: f = {EyeShape::Almond, BrowShape::Arched, 0.9, 0.85, true, false, false, 0.3, 0.95}; break;
    case 8: f = {EyeShape::Round, BrowShape::Angled, 1.0, 1.0, true, true, false, 0.15, 1.0}; break;
    case 9: f = {EyeShape::Sleepy, BrowShape::Soft, 1.05, 0.8, true, false, false, 0.2, 1.0}; break;
    default: break;
    }
    return l;
}


// The face centre comes from emotePosition.plist (grid units from the bottom left), so the body,
// hair and overlay always agree with where the game puts the face.
Geometry geometryOf(const PictureContext& data, int character, int age) {
    // Built-in positions in grid units, used when the plist is absent or its entry can't be read.
    // Any age other than 1 or 2 takes the 346 of the oldest group.
    double gx = 140, gy = age == 1 ? 300 : age == 2 ? 332 : 346;
    if (data.has("emotePosition.plist")) {
        eng::Value v = data.readDictionary("emotePosition.plist").get(std::to_string(character)).asDictionary().get(std::to_string(age));
        float x = 0, y = 0;
        // Both numbers must be read, or the built-in pair stays whole; a half-read position is
        // never used. The blanks in the format match any amount of white space, so "{140,300}" and
        // "{ 140 , 300 }" both work.
        if (v.isString() && std::sscanf(v.asString().c_str(), " {%f , %f }", &x, &y) == 2) {
            // The casts drop any fraction before the doubling below, so 140.7 becomes 140 and the
            // face centre lands on pixel 280.
            gx = static_cast<int>(x);
            gy = static_cast<int>(y);
        } else if (character != 1) {
            // A missing entry is logged but does not stop the drawing, which goes on with the
            // built-in position. Character 1 is let through silently, since no full figure is
            // expected for him.
            eng::logf("pictures: emotePosition.plist has no face position for character %d age group %d", character, age);
        }
    }
    Geometry g;
    g.cx = gx * 2;
    // One grid unit is two pixels, and the grid counts up from the bottom while the picture counts
    // down from the top. A grid height of 300 therefore lands 600 pixels above the bottom edge.
    g.faceY = kFigureHeight - gy * 2;
    // The head radius is also the unit in which hair, clothes and limbs are measured, so changing
    // it rescales the figure and not just the head.
    g.r = age == 1 ? 100 : age == 2 ? 94 : 90;
    g.headY = g.faceY - 4;
    g.feetY = kFigureHeight - 14;
    // At 16 she is a young woman: a smaller head on a longer neck, a waist and long legs.
    g.grownUp = character == kDaughter && age == 3;
    // At 14 she is between: the head a little smaller than the child's on a longer neck, the
    // bodice narrowing a little to the waist, longer legs under a shorter skirt.
    const bool teen = character == kDaughter && age == 2;
    if (g.grownUp) {
        // The old radius must be stored before r shrinks, because the body keeps its size while
        // the head gets smaller: 90 against 80 here, 94 against 86 for the teen. For everyone else
        // body is not set, and the drawing code falls back to r when it is not above zero.
        g.body = g.r;
        g.r = 80;
    } else if (teen) {
        g.body = g.r;
        g.r = 86;
        // drawBody turns the taper into a half waist of 0.62 - 0.14 * 0.6 = 0.536 body units,
        // against 0.62 for the straight bodice.
        g.taper = 0.6;
    }
    // This uses the radius after it was reduced, so the larger factor is what makes the longer
    // neck: 80 * 1.28 = 102.4 below the head centre, while the factor alone makes up for most of
    // the smaller head.
    g.shoulderY = g.headY + g.r * (g.grownUp ? 1.28 : teen ? 1.18 : 1.08);
    double torso = g.feetY - g.shoulderY;
    // Waist and hem are shares of the height from shoulder to feet, so they follow the face
    // position. With 400 pixels there, the grown-up waist lies 100 below the shoulder and the hem
    // 232 below it.
    g.waistY = g.shoulderY + torso * (g.grownUp ? 0.25 : teen ? 0.24 : 0.22);
    g.hemY = g.shoulderY + torso * (age == 1 ? 0.5 : g.grownUp ? 0.58 : teen ? 0.52 : 0.54);
    return g;
}

// ------------------------------------------------------------------------------- faces

static void eye(Canvas& c, double x, double y, double rx, double ry, Color iris, double lookX, const FaceTraits& f,
                int side, Color skin) {
    // The shape sets the opening; the iris keeps its size so that the colour still reads.
    double open = f.eyes == EyeShape::Narrow ? 0.55 : f.eyes == EyeShape::Almond ? 0.8 : 1.0;
    // Opening and width change the white of the eye and the lash line, while the iris below uses
    // plain rx and ry and is cut by the clip. An almond eye of 21 by 27 opens to about 23.5 by
    // 21.6.
    double wide = f.eyes == EyeShape::Almond ? 1.12 : 1.0;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);
    // The inner save covers only the scaling that turns a unit circle into an ellipse. Cairo keeps
    // the current path through a restore, so the shape survives for the fill and the clip.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx * wide, ry * open);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    c.setColor(white);
    cairo_fill_preserve(cr);
    // From here to the restore everything is cut to the opening of the eye. Without the clip the
    // iris would spill over the lids of a narrow eye, and without the restore the lashes and the
    // rest of the face would be cut as well.
    cairo_clip(cr);
    c.fillEllipse(x + lookX, y + ry * 0.08, rx * 0.82, ry * 0.86, iris.darker(0.15));
    c.fillEllipse(x + lookX, y + ry * 0.25, rx * 0.6, ry * 0.5, iris.lighter(0.25));
    c.fillEllipse(x + lookX, y + ry * 0.1, rx * 0.34, ry * 0.4, cocoa.darker(0.3));
    // The heights of the two highlights are multiplied by the opening so that they stay in view:
    // in a narrow eye with ry 27 the large one sits about 5 above the centre instead of 9.
    c.fillCircle(x + lookX - rx * 0.32, y - ry * 0.35 * open, rx * 0.3, white);
    c.fillCircle(x + lookX + rx * 0.3, y + ry * 0.4 * open, rx * 0.12, white);
    // The lid is a patch of skin colour from 1.2 ry above the centre down to 0.3 ry above it, and
    // the lash line below starts from the same 0.3. Change the two together, or a gap shows
    // between lid and lashes.
    if (f.eyes == EyeShape::Sleepy) c.fillRoundedRect(x - rx * 1.2, y - ry * 1.2, rx * 2.4, ry * 0.9, 4, skin);
    cairo_restore(cr);
    // The upper lash line; a flick at the outer corner, and lashes for those who have them.
    double top = f.eyes == EyeShape::Sleepy ? y - ry * 0.3 : y - ry * open;
    cairo_new_path(cr);
    cairo_move_to(cr, x - rx * wide * 1.05, y - ry * open * 0.2);
    // The curve does not reach its control points. For a round eye with ry 27 the ends are 5.4 and
    // the controls 31 above the centre, so the crest lies a quarter of one plus three quarters of
    // the other, 24.6 above it.
    cairo_curve_to(cr, x - rx * 0.6, top - 4, x + rx * 0.6, top - 4, x + rx * wide * 1.05, y - ry * open * 0.2);
    setLine(c, cocoa.darker(0.2), kLine * 1.4);
    cairo_stroke(cr);
    if (f.lashes) {
        // The lashes start at the outer corner, which is on the left for side -1 and on the right
        // for side 1. The second one begins 0.3 rx nearer the nose.
        double ox = x + side * rx * wide;
        for (int i = 0; i < 2; ++i) c.line(ox - side * i * rx * 0.3, top + ry * 0.25 + i * 3, ox + side * 8 - side * i * rx * 0.3, top + ry * 0.05 - 6, cocoa.darker(0.2), kLine * 0.9);
    }
}

// Cairo's angles run clockwise here because y points down. The happy arc passes 1.5 pi, the top of
// its circle, and bows upward; the other passes 0.5 pi, the bottom, and hangs down like a resting
// lid.
static void closedEye(Canvas& c, double x, double y, double w, bool happy) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    if (happy) cairo_arc(cr, x, y + w * 0.45, w * 0.8, M_PI * 1.15, M_PI * 1.85);
    else cairo_arc(cr, x, y - w * 0.35, w * 0.8, M_PI * 0.18, M_PI * 0.82);
    setLine(c, cocoa, kLine * 1.2);
    cairo_stroke(cr);
}

// A positive tilt lowers the left end and raises the right one. Callers multiply it by side so
// that the two brows mirror each other; a plain number would slope both the same way. With side
// times a positive value the ends by the nose go down.
static void brow(Canvas& c, double x, double y, double w, double tilt, bool heavy, BrowShape shape, int side) {
    Color ink = cocoa.withAlpha(0.85);
    double width = heavy || shape == BrowShape::Thick ? kLine * 1.7 : kLine;
    cairo_t* cr = c.cr();
    switch (shape) {
    case BrowShape::Arched:
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2, y + tilt + 3);
        cairo_curve_to(cr, x - w / 4, y + tilt - 7, x + w / 4, y - tilt - 7, x + w / 2, y - tilt + 3);
        setLine(c, ink, width);
        cairo_stroke(cr);
        break;
    case BrowShape::Angled:  // lower towards the nose: a keen, serious look
        // The shape's own slope of 4 adds to the tilt of the expression. With a tilt of side * 5
        // the two ends stand 18 pixels apart in height, 9 either way from the middle.
        c.line(x - w / 2, y + tilt + side * 4, x + w / 2, y - tilt - side * 4, ink, width * 1.2);
        break;
    // Soft and Thick share this straight stroke and differ only in the width chosen above.
    default: c.line(x - w / 2, y + tilt, x + w / 2, y - tilt, ink, width); break;
    }
}

// A smile is the lower part of a circle centred above the mouth, a frown the upper part of one
// centred below. For a smile of width 28 the lowest point is 16.8 - 14 = 2.8 below y and the
// corners are about 2 above it.
static void mouthArc(Canvas& c, double x, double y, double w, bool up) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    if (up) cairo_arc(cr, x, y - w * 0.5, w * 0.6, M_PI * 0.25, M_PI * 0.75);
    else cairo_arc(cr, x, y + w * 0.55, w * 0.55, M_PI * 1.25, M_PI * 1.75);
    setLine(c, cocoa, kLine);
    cairo_stroke(cr);
}

// One expression, centred in a 200 x 180 overlay; transparent except for the features.
void drawFace(Canvas& c, const Look& look, int expression, Color iris) {
    cairo_t* cr = c.cr();
    const FaceTraits& f = look.face;
    // An older face has smaller features, drawn about the overlay's centre.
    cairo_save(cr);
    // The three steps shrink the features about the overlay's centre instead of its corner. At a
    // scale of 0.88 a point 40 right of the centre moves to 35.2 right of it. Everything up to the
    // final restore is affected, tears and drops included.
    cairo_translate(cr, kFaceWidth / 2.0, kFaceHeight / 2.0);
    cairo_scale(cr, f.scale, f.scale);
    cairo_translate(cr, -kFaceWidth / 2.0, -kFaceHeight / 2.0);
    // ex is the distance of each eye from the middle line. A man's eyes sit a tenth closer: with a
    // gap of 1.0 that is 36 instead of 40.
    double cx = kFaceWidth / 2.0, ey = 96, ex = 40 * f.eyeGap * (look.man ? 0.9 : 1.0);
    double rx = 21 * look.eyeScale, ry = 27 * look.eyeScale;
    bool heavy = look.man;
    // Expressions 5 and 6 are tested first, so even a man blushes strongly in them; otherwise he
    // gets the faintest tint.
    Color blush = rose.withAlpha(expression == 6 || expression == 5 ? 0.75 : look.man ? 0.2 : 0.45);
    c.fillEllipse(cx - 64, 134, 20, 11, blush);
    c.fillEllipse(cx + 64, 134, 20, 11, blush);
    if (f.freckles) {
        // Four freckles on each cheek in two rows, at distances of 52 and 67 from the middle in
        // the upper row and 58 and 73 in the lower. The extra i * 3 keeps the rows from lining up.
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 4; ++i) c.fillCircle(cx + side * (52 + (i % 2) * 12 + i * 3), 124 + (i / 2) * 9, 2.6, caramel.darker(0.1));
    }
    if (expression == 6) {
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i) c.line(cx + side * (56 + i * 9), 130, cx + side * (50 + i * 9), 140, berry.withAlpha(0.6), 2.5);
    }
    if (f.nose) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 2, 112);
        cairo_curve_to(cr, cx + 6, 122, cx + 4, 128, cx - 5, 128);
        setLine(c, cocoa.withAlpha(0.55), kLine * 0.8);
        cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        double x = cx + side * ex;
        // The brow height counts from the normal top of the eye, ey - ry, so smaller eyes bring
        // the brows down with them. A larger rise lifts the brow, as in expression 2 with 24.
        auto browAt = [&](double rise, double tilt) { brow(c, x, ey - ry - rise, 30, tilt, heavy, f.brows, side); };
        switch (expression) {
        case 0: closedEye(c, x, ey, rx, false); browAt(14, 0); break;
        case 4: closedEye(c, x, ey, rx, true); browAt(18, side * -2.0); break;
        case 2: eye(c, x, ey, rx * 1.05, ry * 1.1, iris, 0, f, side, look.skin); browAt(24, side * 3.0); break;
        case 3:
            eye(c, x, ey + 2, rx, ry * 0.92, iris, 0, f, side, look.skin);
            browAt(14, side * 5.0);
            break;
        case 5: {
            // Order matters in this case: the full eye, then the skin patch that ends at ey - 2,
            // then the lid line on that edge, and the brow last. Drawn earlier, the brow could be
            // partly painted over by the patch, which starts 6 above the eye.
            eye(c, x, ey + 2, rx, ry * 0.9, iris, 0, f, side, look.skin);
            // Heavy lids: the upper half of the eye hidden behind skin.
            c.fillRoundedRect(x - rx * 1.2 - 4, ey - ry - 6, 2 * rx * 1.2 + 8, ry + 4, 6, look.skin);
            c.line(x - rx * 1.1, ey - 2, x + rx * 1.1, ey - 2, cocoa, kLine * 1.2);
            browAt(10, side * 4.0);
            break;
        }
        // The look offset is not multiplied by side, so both eyes glance the same way, towards the
        // right of the picture.
        case 6: eye(c, x, ey, rx, ry, iris, rx * 0.25, f, side, look.skin); browAt(16, side * 3.0); break;
        // Expression 1 and any unknown number end here and, further down, in the default smile, so
        // a bad number still gives a complete face.
        default: eye(c, x, ey, rx, ry, iris, 0, f, side, look.skin); browAt(16, 0); break;
        }
    }
    double my = 146, mw = f.mouthWidth;
    // Expression 0 has no entry and shares the default smile under its closed eyes. The width
    // trait affects only the two plain arcs; the other mouths have fixed sizes.
    switch (expression) {
    case 2: c.fillEllipse(cx, my + 2, 9, 12, berry.darker(0.25)); break;
    case 3:
        mouthArc(c, cx, my, 22 * mw, false);
        scene::sweatDrop(c, cx + ex + 10, ey + ry + 12, 8);  // a tear under the eye
        break;
    case 4:
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 20, my - 6);
        // The bowl of the open mouth reaches 13.5 below my, a quarter of -6 plus three quarters of
        // 20. The tongue drawn next ends at 13, just inside it.
        cairo_curve_to(cr, cx - 16, my + 20, cx + 16, my + 20, cx + 20, my - 6);
        cairo_close_path(cr);
        fillAndStroke(c, berry.darker(0.2), cocoa, kLine * 0.8);
        c.fillEllipse(cx, my + 8, 9, 5, rose);
        break;
    case 5: {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 16, my);
        cairo_curve_to(cr, cx - 8, my - 7, cx, my + 7, cx + 8, my);
        cairo_curve_to(cr, cx + 12, my - 4, cx + 14, my - 2, cx + 16, my);
        setLine(c, cocoa, kLine);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) c.line(cx - 30 + i * 14, 22, cx - 34 + i * 14, 40, sky.darker(0.2).withAlpha(0.7), 3);
        scene::sweatDrop(c, cx + 82, 60, 11);
        break;
    }
    case 6: {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10, my);
        cairo_curve_to(cr, cx - 4, my + 6, cx + 4, my - 6, cx + 10, my);
        setLine(c, cocoa, kLine);
        cairo_stroke(cr);
        break;
    }
    default: mouthArc(c, cx, my, 28 * mw, true); break;
    }
    cairo_restore(cr);
}

// ------------------------------------------------------------------------------- hair


// Hair drawn in figure coordinates. The front layer is the cap, fringe and side locks; the back
// layer is what falls behind the head and shoulders.
void drawHair(Canvas& c, const Geometry& g, HairStyle style, Color colour, HairLayer layer, int accent) {
    cairo_t* cr = c.cr();
    double x = g.cx, y = g.headY, r = g.r;
    Color edge = colour.darker(0.45);
    // Any layer value other than Front or Back draws both parts in one call, back first. For a
    // whole figure the back has to be painted before the body and the front after the head, or one
    // of them covers the wrong things.
    bool back = layer != HairLayer::Front, front = layer != HairLayer::Back;
    if (back) {
        // Zero means that no hair falls behind the head. Only Medium and Long change it; the
        // ponytail has a shape of its own below.
        double bottom = 0;
        switch (style) {
        case HairStyle::Medium: bottom = g.shoulderY + r * 0.45; break;
        case HairStyle::Long: bottom = g.shoulderY + r * 2.3; break;
        case HairStyle::Ponytail: bottom = 0; break;
        default: break;
        }
        if (bottom > 0) {
            double half = r * (style == HairStyle::Long ? 1.22 : 1.18);
            cairo_new_path(cr);
            cairo_move_to(cr, x - half, y);
            cairo_arc(cr, x, y, half, M_PI, 2 * M_PI);
            cairo_line_to(cr, x + half * 1.02, bottom - r * 0.2);
            // A scalloped hem of soft locks.
            for (int i = 0; i < 4; ++i) {
                // The hem runs from right to left. The four locks end at 0.51, 0, -0.51 and -1.02
                // of the half width, so the last one meets the left side and close_path has only
                // that edge left to draw.
                double x0 = x + half * 1.02 - (i + 1) * half * 0.51;
                cairo_curve_to(cr, x0 + half * 0.4, bottom + r * 0.15, x0 + half * 0.1, bottom + r * 0.15, x0, bottom - r * 0.12);
            }
            cairo_close_path(cr);
            fillAndStroke(c, colour.darker(0.08), edge, kLine);
        }
        if (style == HairStyle::Ponytail) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + r * 0.7, y - r * 0.6);
            cairo_curve_to(cr, x + r * 1.9, y - r * 0.5, x + r * 1.6, y + r * 1.6, x + r * 1.25, y + r * 2.0);
            cairo_curve_to(cr, x + r * 1.1, y + r * 1.2, x + r * 1.1, y - r * 0.1, x + r * 0.6, y - r * 0.2);
            cairo_close_path(cr);
            fillAndStroke(c, colour, edge, kLine);
        }
    }
    if (!front) return;
    // Side locks first, so the cap covers their roots.
    double lockBottom = style == HairStyle::Bob ? y + r * 0.75
                        : style == HairStyle::Medium ? y + r * 1.05
                        : style == HairStyle::Long ? y + r * 1.7
                        : style == HairStyle::Short ? y + r * 0.05 : y + r * 0.35;
    // Bun, twin buns and ponytail share the short lock of 0.35 r. Long ones go well past the
    // shoulders: with r 80 they end 140 below the head centre, while the grown-up's shoulders lie
    // 102.4 below it. Each outline goes down the outer edge and back up the inner one.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + side * r * 1.06, y - r * 0.2);
        cairo_curve_to(cr, x + side * r * 1.16, lockBottom - r * 0.3, x + side * r * 1.0, lockBottom, x + side * r * 0.86, lockBottom + r * 0.05);
        cairo_curve_to(cr, x + side * r * 0.84, lockBottom - r * 0.4, x + side * r * 0.8, y, x + side * r * 0.72, y - r * 0.35);
        cairo_close_path(cr);
        fillAndStroke(c, colour, edge, kLine);
    }
    // The cap and fringe.
    double fringe = y - r * (style == HairStyle::Short ? 0.42 : 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 1.08, y - r * 0.05);
    // The cap is a little wider than the head and its top lies 1.13 r above the centre, so it
    // hides the outline of the skull, which drawBody ends at 0.94 r. The curves after it come back
    // from right to left as strands of the fringe.
    cairo_arc(cr, x, y - r * 0.05, r * 1.08, M_PI, 2 * M_PI);
    cairo_curve_to(cr, x + r * 1.0, fringe + r * 0.05, x + r * 0.8, fringe - r * 0.1, x + r * 0.62, fringe + r * 0.12);
    cairo_curve_to(cr, x + r * 0.5, fringe - r * 0.25, x + r * 0.3, fringe - r * 0.2, x + r * 0.18, fringe + r * 0.1);
    cairo_curve_to(cr, x + r * 0.05, fringe - r * 0.3, x - r * 0.2, fringe - r * 0.3, x - r * 0.3, fringe + r * 0.08);
    cairo_curve_to(cr, x - r * 0.45, fringe - r * 0.22, x - r * 0.7, fringe - r * 0.15, x - r * 0.78, fringe + r * 0.12);
    cairo_curve_to(cr, x - r * 0.9, fringe, x - r * 1.02, fringe + r * 0.1, x - r * 1.08, y - r * 0.05);
    cairo_close_path(cr);
    fillAndStroke(c, colour, edge, kLine);
    // A soft shine band, and the small touch that tells the colours apart at a glance.
    cairo_new_path(cr);
    cairo_arc(cr, x, y - r * 0.1, r * 0.8, M_PI * 1.2, M_PI * 1.55);
    setLine(c, white.withAlpha(0.45), r * 0.09);
    cairo_stroke(cr);
    if (style == HairStyle::Bun || style == HairStyle::TwinBuns) {
        // The offsets are in head radii from the middle. Zero marks the single bun, which is set
        // higher at 1.15 r; the pair sits at 0.85 r to each side.
        std::vector<double> spots = style == HairStyle::Bun ? std::vector<double>{0} : std::vector<double>{-0.85, 0.85};
        for (double s : spots) {
            c.fillCircle(x + s * r, y - r * (s == 0 ? 1.15 : 0.85), r * 0.38, colour);
            c.strokeCircle(x + s * r, y - r * (s == 0 ? 1.15 : 0.85), r * 0.38, edge, kLine);
        }
    }
    // The accent repeats every four numbers, so 5 gives the same curl as 1. Multiples of four and
    // negative numbers add nothing.
    switch (accent % 4) {
    case 1: {  // a springy curl on top
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.05, y - r * 1.1);
        cairo_curve_to(cr, x - r * 0.1, y - r * 1.6, x + r * 0.45, y - r * 1.55, x + r * 0.25, y - r * 1.3);
        setLine(c, edge, kLine * 3.2);
        cairo_stroke(cr);
        // The same curve is stroked twice, first wide in the edge colour and then narrower in the
        // hair colour. What remains is a border of 0.7 kLine on each side, which a single stroke
        // can't give.
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.05, y - r * 1.1);
        cairo_curve_to(cr, x - r * 0.1, y - r * 1.6, x + r * 0.45, y - r * 1.55, x + r * 0.25, y - r * 1.3);
        setLine(c, colour, kLine * 1.8);
        cairo_stroke(cr);
        break;
    }
    case 2:  // a little braid down the left lock
        // The beads are 0.2 r apart and 0.22 r high, so each one overlaps the one before and they
        // read as a single braid.
        for (int i = 0; i < 4; ++i) {
            c.fillEllipse(x - r * 0.98, y + r * (0.15 + i * 0.2), r * 0.12, r * 0.11, colour.darker(0.12));
            c.strokeCircle(x - r * 0.98, y + r * (0.15 + i * 0.2), r * 0.11, edge, 2);
        }
        break;
    case 3: drawStar(c, x - r * 0.7, y - r * 0.55, r * 0.16, honey, cocoa, 5); break;
    default: break;
    }
}

// ------------------------------------------------------------------------------- bodies and outfits



Outfit defaultDress() {
    // Only these fields differ from a fresh Outfit; skirt, pattern and the rest come from the
    // defaults in its declaration.
    Outfit o;
    o.main = coral;
    o.trim = cream;
    o.collar = 1;
    o.apron = true;
    return o;
}

// Every clothes number gets its own combination, the same on every run.
Outfit outfitOf(int number) {
    static const Color mains[] = {coral, sky, mint, lilac, rose, honey, leaf, berry, apricot, Color::hex(0x4f6fb0),
                                  Color::hex(0x7a4f9a), Color::hex(0x3a8f8a), Color::hex(0xe0e6ef), Color::hex(0x9a3b3b)};
    static const Color trims[] = {cream, white, honey, paper, Color::hex(0xfce3ec)};
    // The number is made unsigned before the multiplication, so a large or negative one wraps in a
    // defined way instead of overflowing. Each choice below is then read from the mixed value at
    // its own shift.
    uint32_t v = scene::mix(static_cast<uint32_t>(number) * 2654435761U + 17);
    Outfit o;
    // The divisors 14 and 5 must equal the lengths of the two tables. Adding, removing or
    // reordering a colour changes the look of clothes numbers already in use.
    o.main = mains[v % 14];
    o.trim = trims[(v >> 4) % 5];
    // The casts rely on Skirt and Pattern each having the values 0 to 5. A new kind would not turn
    // up until the 6 is raised, and raising it reshuffles the existing outfits.
    o.skirt = static_cast<Skirt>((v >> 8) % 6);
    o.pattern = static_cast<Pattern>((v >> 12) % 6);
    o.collar = static_cast<int>((v >> 16) % 4);
    o.longSleeves = (v >> 18) & 1;
    o.apron = ((v >> 19) % 5) == 0;
    o.shoes = ((v >> 21) & 1) ? cocoa : o.main.darker(0.35);
    // One remainder in three gives white stockings; the others use the daughter's skin colour, so
    // the legs look bare.
    o.legs = ((v >> 22) % 3) == 0 ? white : Color::hex(0xffe2cc);
    // Without this the cape keeps its default, and drawBody paints one only if its alpha is above
    // zero. If v >> 24 is 14 it divides by 7, v >> 26 is then 3, and the cape is a darker lilac.
    if (((v >> 24) % 7) == 0) o.cape = mains[(v >> 26) % 14].darker(0.1);
    return o;
}

static void patternIn(Canvas& c, Pattern p, Color colour, double x0, double y0, double x1, double y1) {
    // The caller has set the clip to the cloth's shape.
    Color ink = colour.withAlpha(0.7);
    switch (p) {
    case Pattern::Dots:
        for (double y = y0; y < y1; y += 34)
            for (double x = x0 + (static_cast<int>((y - y0) / 34) % 2) * 17; x < x1; x += 34) c.fillCircle(x, y, 6, ink);
        break;
    case Pattern::Stripes:
        for (double x = x0; x < x1; x += 30) c.line(x, y0, x, y1, ink, 9);
        break;
    case Pattern::Checks:
        // Both sets of bars are translucent, so the cloth shows denser where they cross, and that
        // makes the check.
        for (double x = x0; x < x1; x += 36) c.line(x, y0, x, y1, ink.withAlpha(0.4), 12);
        for (double y = y0; y < y1; y += 36) c.line(x0, y, x1, y, ink.withAlpha(0.4), 12);
        break;
    case Pattern::Stars:
        // The first row is 20 down, where 20 / 60 truncates to 0 and there is no shift. The next
        // gives 80 / 60, which is 1, so it moves 30 to the right and the stars are staggered.
        // Hearts use the same scheme with steps of 56.
        for (double y = y0 + 20; y < y1; y += 60)
            for (double x = x0 + (static_cast<int>((y - y0) / 60) % 2) * 30; x < x1; x += 60) drawStar(c, x, y, 10, ink, ink, 5);
        break;
    case Pattern::Hearts:
        for (double y = y0 + 20; y < y1; y += 56)
            for (double x = x0 + (static_cast<int>((y - y0) / 56) % 2) * 28; x < x1; x += 56) drawHeart(c, x, y, 9, ink, ink);
        break;
    case Pattern::None: break;
    }
}

// The skirt or trouser outline (current path) for an outfit.
static void skirtPath(Canvas& c, const Geometry& g, const Outfit& o) {
    cairo_t* cr = c.cr();
    // This measures in the head radius, not in g.body as drawBody does. The top edge starts 6
    // above the waist, where the bodice, which reaches 10 below it, covers the join.
    double x = g.cx, r = g.r, top = g.waistY - 6;
    double hem = o.skirt == Skirt::Gown || o.skirt == Skirt::Robe ? g.feetY - r * 0.3 : o.skirt == Skirt::Tutu ? g.hemY - r * 0.35 : g.hemY;
    double half = o.skirt == Skirt::Bell ? r * 1.1 : o.skirt == Skirt::Aline ? r * 0.9 : o.skirt == Skirt::Gown ? r * 1.35
                  : o.skirt == Skirt::Robe ? r * 0.95 : o.skirt == Skirt::Tutu ? r * 1.45 : r * 0.62;
    double waist = r * 0.5;
    cairo_new_path(cr);
    if (o.skirt == Skirt::Trousers) {
        // Trouser legs stop 0.35 r above the feet, so a strip of the leg colour shows above the
        // shoes. The inner seam rises to a point 0.4 r above the skirt's hem line.
        double legEnd = g.feetY - r * 0.35;
        cairo_move_to(cr, x - waist - 4, top);
        cairo_line_to(cr, x + waist + 4, top);
        cairo_line_to(cr, x + half, legEnd);
        cairo_line_to(cr, x + r * 0.08, legEnd);
        cairo_line_to(cr, x, g.hemY - r * 0.4);
        cairo_line_to(cr, x - r * 0.08, legEnd);
        cairo_line_to(cr, x - half, legEnd);
        cairo_close_path(cr);
        return;
    }
    cairo_move_to(cr, x - waist, top);
    cairo_line_to(cr, x + waist, top);
    cairo_curve_to(cr, x + waist + r * 0.2, top + (hem - top) * 0.3, x + half, hem - r * 0.35, x + half, hem);
    int scallops = o.skirt == Skirt::Tutu ? 7 : 4;
    for (int i = 0; i < scallops; ++i) {
        // The hem is walked from right to left in equal parts. A bell skirt with r 100 has a half
        // width of 110, so its four scallops end at 55, 0, -55 and -110, the last exactly where
        // the left side begins.
        double x0 = x + half - (i + 1) * 2 * half / scallops;
        cairo_curve_to(cr, x0 + half / scallops * 1.4, hem + r * 0.12, x0 + half / scallops * 0.6, hem + r * 0.12, x0, hem);
    }
    cairo_curve_to(cr, x - half, hem - r * 0.35, x - waist - r * 0.2, top + (hem - top) * 0.3, x - waist, top);
    cairo_close_path(cr);
}

// A figure without face features: legs, arms, clothes, neck and head. Hair is drawn by the caller.
void armPoints(const Geometry& g, const Pose& pose, int side, double& sx, double& sy, double& ex, double& ey, double& hx,
               double& hy) {
    // The results are the shoulder, elbow and hand in that order. side is -1 for the arm on the
    // left of the picture, which takes pose.left, and 1 for the other.
    double x = g.cx, r = g.body > 0 ? g.body : g.r;
    sx = x + side * r * 0.58;
    sy = g.shoulderY + r * 0.2;
    const Arm& arm = side < 0 ? pose.left : pose.right;
    if (!arm.posed) {
        // An arm without a pose hangs slightly outward. Its elbow is the midpoint of shoulder and
        // hand pushed out by 0.12 r, and the angle, reach and bend of the pose are ignored.
        hx = x + side * r * 0.98;
        hy = g.shoulderY + (g.feetY - g.shoulderY) * (g.grownUp ? 0.4 : 0.36);
        ex = (sx + hx) / 2 + side * r * 0.12;
        ey = (sy + hy) / 2;
        return;
    }
    // The angle is out from hanging straight down towards the arm's own side; past a right angle
    // the hand is above the shoulder. The elbow bends outward by `bend` body units.
    double length = (g.feetY - g.shoulderY) * (g.grownUp ? 0.41 : 0.37) * arm.reach;
    // Angle 0 gives (0, 1), straight down; half pi gives (side, 0), level; pi points straight up.
    // With 400 pixels from shoulder to feet and a reach of 1, a child's level arm is 148 long.
    double dx = side * std::sin(arm.angle), dy = std::cos(arm.angle);
    hx = sx + dx * length;
    hy = sy + dy * length;
    // The elbow bows away from the body: the perpendicular on the arm's own side.
    double nx = side * dy, ny = -std::sin(arm.angle);
    // Above the horizontal the perpendicular would point towards the head, so it is turned round.
    // As a result the elbow of a bent arm bows up just below a right angle and down just above it,
    // which matters when choosing angles close to it.
    if (dy < 0) {
        nx = -nx;
        ny = -ny;
    }
    ex = (sx + hx) / 2 + nx * r * arm.bend;
    ey = (sy + hy) / 2 + ny * r * arm.bend;
}

// Gives the centre of the drawn hand, for placing things in it. The 4 repeats the offset drawBody
// uses for the hand, so the two have to change together.
void handPoint(const Geometry& g, const Pose& pose, int side, double& hx, double& hy) {
    double sx, sy, ex, ey;
    armPoints(g, pose, side, sx, sy, ex, ey, hx, hy);
    hy += 4;
}

void drawBody(Canvas& c, const Geometry& g, const Look& look, const Outfit& o, const Pose& pose) {
    // Painted from back to front: cape, legs, arms behind, skirt, bodice, apron, sash, neck,
    // collar, arms in front and the head last. Each step hides the raw edges of the one before, so
    // moving one uncovers a seam.
    cairo_t* cr = c.cr();
    // r is the body's unit; the head has its own radius (smaller on the grown-up daughter).
    double x = g.cx, r = g.body > 0 ? g.body : g.r, hr = g.r;
    if (o.cape.a > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.7, g.shoulderY);
        cairo_line_to(cr, x + r * 0.7, g.shoulderY);
        cairo_curve_to(cr, x + r * 1.2, g.hemY, x + r * 1.4, g.feetY - r * 0.5, x + r * 1.3, g.feetY - r * 0.3);
        cairo_line_to(cr, x - r * 1.3, g.feetY - r * 0.3);
        cairo_curve_to(cr, x - r * 1.4, g.feetY - r * 0.5, x - r * 1.2, g.hemY, x - r * 0.7, g.shoulderY);
        cairo_close_path(cr);
        fillAndStroke(c, o.cape, cocoa, kLine);
    }
    // Legs and shoes.
    for (int side = -1; side <= 1; side += 2) {
        // The legs start 0.4 r above the hem line so that the skirt drawn later covers their tops.
        // Even the tutu, whose hem is raised by 0.35 r, is still low enough.
        double lx = x + side * r * 0.3, top = g.hemY - r * 0.4, bottom = g.feetY - r * 0.12;
        c.fillRoundedRect(lx - r * 0.17, top, r * 0.34, bottom - top, r * 0.14, o.legs);
        c.strokeRoundedRect(lx - r * 0.17, top, r * 0.34, bottom - top, r * 0.12, cocoa, kLine * 0.8);
        if (pose.onPoints) {  // on the tips of her toes: a slim shoe pointing down, ribbons crossed
            c.fillEllipse(lx, bottom + r * 0.04, r * 0.12, r * 0.2, o.shoes);
            c.line(lx - r * 0.15, bottom - r * 0.3, lx + r * 0.15, bottom - r * 0.12, o.shoes, 5);
            c.line(lx + r * 0.15, bottom - r * 0.3, lx - r * 0.15, bottom - r * 0.12, o.shoes, 5);
        } else {
            c.fillEllipse(lx + side * r * 0.06, bottom + r * 0.02, r * 0.27, r * 0.15, o.shoes);
            c.fillEllipse(lx + side * r * 0.02, bottom - r * 0.05, r * 0.1, r * 0.04, white.withAlpha(0.5));
        }
    }
    // Arms hang a little out from the body, slimmer from the shoulder to the wrist, bent a little
    // at the elbow; the sleeve covers the top. A posed arm may cross in front of the body.
    auto drawArm = [&](int side) {
        double sx, sy, ex, ey, hx, hy;
        armPoints(g, pose, side, sx, sy, ex, ey, hx, hy);
        double upper = r * (g.grownUp ? 0.27 : 0.3), lower = r * (g.grownUp ? 0.19 : 0.23);
        // Both segments are drawn in the outline colour first, wider by kLine on each side, and
        // then both in skin. Finishing one segment before the other would leave a dark line across
        // the elbow. The circle fills the gap at the bend.
        for (int pass = 0; pass < 2; ++pass) {
            double edge = pass == 0 ? kLine * 2 : 0;
            Color colour = pass == 0 ? cocoa : look.skin;
            c.line(sx, sy, ex, ey, colour, upper + edge);
            c.line(ex, ey, hx, hy, colour, lower + edge);
            c.fillCircle(ex, ey, (upper + lower) / 4 + edge / 2, colour);
        }
        double sleeveEnd = o.longSleeves ? 0.85 : 0.4;
        // sleeveEnd is a share of the whole arm, with 0.5 at the elbow. A short sleeve of 0.4 ends
        // 80 percent down the upper arm; a long one of 0.85 ends 70 percent along the forearm.
        double kx = sleeveEnd <= 0.5 ? sx + (ex - sx) * sleeveEnd * 2 : ex + (hx - ex) * (sleeveEnd - 0.5) * 2;
        double ky = sleeveEnd <= 0.5 ? sy + (ey - sy) * sleeveEnd * 2 : ey + (hy - ey) * (sleeveEnd - 0.5) * 2;
        // Armour comes first, then a sleeve colour of the outfit's own if its alpha is above zero,
        // and otherwise the main cloth.
        Color sleeve = o.armour ? ash.lighter(0.2) : o.sleeves.a > 0 ? o.sleeves : o.main;
        for (int pass = 0; pass < 2; ++pass) {
            Color colour = pass == 0 ? cocoa : sleeve;
            double width = r * 0.38 + (pass == 0 ? kLine * 2 : 0);
            if (sleeveEnd <= 0.5) {
                c.line(sx, sy, kx, ky, colour, width);
            } else {
                c.line(sx, sy, ex, ey, colour, width);
                c.line(ex, ey, kx, ky, colour, width * 0.85);
            }
        }
        // A puff at the shoulder, and the hand.
        c.fillCircle(sx, sy + r * 0.02, r * 0.24, sleeve);
        c.strokeCircle(sx, sy + r * 0.02, r * 0.24, cocoa, kLine * 0.8);
        c.fillEllipse(hx, hy + 4, r * 0.15, r * 0.18, look.skin);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, hx, hy + 4);
        cairo_scale(cr, r * 0.15, r * 0.18);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The scale is undone before the stroke, because cairo applies the current scale to the
        // pen as well. Left in place, it would make the outline many times too thick and uneven.
        cairo_restore(cr);
        setLine(c, cocoa, kLine * 0.8);
        cairo_stroke(cr);
        c.line(hx + side * r * 0.1, hy, hx + side * r * 0.16, hy - r * 0.06, cocoa, kLine * 0.6);
    };
    // Arms marked front are left out here and drawn by the matching loop after the collar, so each
    // arm is painted once.
    for (int side = -1; side <= 1; side += 2)
        if (!(side < 0 ? pose.left : pose.right).front) drawArm(side);
    // Skirt or trousers, then the bodice over its top.
    skirtPath(c, g, o);
    c.setColor(o.main);
    cairo_fill_preserve(cr);
    // The save and restore confine the clip to the pattern. The clip would otherwise stay on and
    // cut off everything drawn later outside the skirt.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The box is wider than the broadest skirt, the tutu with a half width of 1.45 r, so the
    // pattern reaches every edge and the clip does the trimming.
    patternIn(c, o.pattern, o.trim, x - r * 1.6, g.waistY, x + r * 1.6, g.feetY);
    cairo_restore(cr);
    setLine(c, cocoa, kLine);
    cairo_stroke(cr);
    if (o.skirt == Skirt::Tutu) {
        for (int i = 0; i < 2; ++i)
            c.fillEllipse(x, g.hemY - r * (0.55 + i * 0.25), r * (1.3 - i * 0.25), r * 0.12, o.trim.withAlpha(0.7));
    }
    cairo_new_path(cr);
    if (g.grownUp) {
        // Shoulders, a rounded bust and a narrow waist.
        double top = g.shoulderY - 4, waist = g.waistY + 10, bust = top + (waist - top) * 0.45;
        cairo_move_to(cr, x - r * 0.6, top + r * 0.1);
        cairo_curve_to(cr, x - r * 0.62, top - r * 0.04, x + r * 0.62, top - r * 0.04, x + r * 0.6, top + r * 0.1);
        cairo_curve_to(cr, x + r * 0.68, bust, x + r * 0.44, waist - r * 0.2, x + r * 0.42, waist);
        cairo_line_to(cr, x - r * 0.42, waist);
        cairo_curve_to(cr, x - r * 0.44, waist - r * 0.2, x - r * 0.68, bust, x - r * 0.6, top + r * 0.1);
        cairo_close_path(cr);
    } else if (g.taper > 0) {
        // At a taper of 0 the formula would give 0.62, the half width of the straight bodice
        // below, so this shape blends from that one. All three bodices end 10 below the waist.
        double top = g.shoulderY - 4, waist = g.waistY + 10, narrow = 0.62 - 0.14 * g.taper;
        cairo_move_to(cr, x - r * 0.6, top + r * 0.12);
        cairo_curve_to(cr, x - r * 0.62, top - r * 0.04, x + r * 0.62, top - r * 0.04, x + r * 0.6, top + r * 0.12);
        cairo_curve_to(cr, x + r * 0.64, top + (waist - top) * 0.5, x + r * narrow, waist - r * 0.2, x + r * narrow, waist);
        cairo_line_to(cr, x - r * narrow, waist);
        cairo_curve_to(cr, x - r * narrow, waist - r * 0.2, x - r * 0.64, top + (waist - top) * 0.5, x - r * 0.6, top + r * 0.12);
        cairo_close_path(cr);
    } else {
        c.roundedRectPath(x - r * 0.62, g.shoulderY - 4, r * 1.24, g.waistY - g.shoulderY + 14, r * 0.3);
    }
    fillAndStroke(c, o.armour ? ash.lighter(0.2) : o.main, cocoa, kLine);
    if (g.grownUp) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.3, g.shoulderY + (g.waistY - g.shoulderY) * 0.45);
        cairo_curve_to(cr, x - r * 0.15, g.shoulderY + (g.waistY - g.shoulderY) * 0.55, x + r * 0.15, g.shoulderY + (g.waistY - g.shoulderY) * 0.55,
                       x + r * 0.3, g.shoulderY + (g.waistY - g.shoulderY) * 0.45);
        setLine(c, o.main.darker(0.2), kLine * 0.8);
        cairo_stroke(cr);
    }
    if (o.armour) {
        c.strokeRoundedRect(x - r * 0.45, g.shoulderY + r * 0.1, r * 0.9, g.waistY - g.shoulderY - r * 0.1, r * 0.2, ash.darker(0.3), 3);
        drawStar(c, x, (g.shoulderY + g.waistY) / 2, r * 0.18, honey, cocoa, 5);
    }
    if (o.apron) {
        c.roundedRectPath(x - r * 0.55, g.waistY - 2, r * 1.1, (g.hemY - g.waistY) * 0.8, r * 0.2);
        fillAndStroke(c, white.withAlpha(0.92), cocoa, kLine * 0.8);
        // The bib reaches 0.1 r below the waist and so overlaps the skirt part of the apron; the
        // sash then covers the place where they meet.
        c.fillRoundedRect(x - r * 0.3, g.shoulderY + r * 0.2, r * 0.6, g.waistY - g.shoulderY - r * 0.1, 8, white.withAlpha(0.92));
    }
    // Sash at the waist with a bow.
    double sash = g.grownUp ? 0.46 : g.taper > 0 ? 0.62 - 0.14 * g.taper : 0.64;
    // The sash follows the bodice: 0.46 against a waist of 0.42 for the grown-up, the same tapered
    // value for the teen, and 0.64 against 0.62 for the others. If a waist changes, its sash has
    // to follow.
    c.fillRoundedRect(x - r * sash, g.waistY - 4, r * sash * 2, 20, 8, o.trim);
    c.strokeRoundedRect(x - r * sash, g.waistY - 4, r * sash * 2, 20, 8, cocoa, kLine * 0.7);
    // Neck and collar.
    c.fillRoundedRect(x - hr * 0.17, g.headY + hr * 0.7, hr * 0.34, g.shoulderY - g.headY - hr * 0.6, 6, look.skin.darker(0.05));
    // The neck is sized by the head radius and runs from inside the head to 0.1 hr below the
    // shoulder line. Its upper end disappears under the head and its lower end lies beneath the
    // collar, if there is one.
    c.strokeRoundedRect(x - hr * 0.17, g.headY + hr * 0.7, hr * 0.34, g.shoulderY - g.headY - hr * 0.6, 6, cocoa.withAlpha(0.5), 2);
    // Collar 0 or an unlisted number adds nothing. outfitOf yields 0 to 3.
    switch (o.collar) {
    case 1:
        c.fillEllipse(x - r * 0.25, g.shoulderY + 6, r * 0.3, r * 0.14, o.trim);
        c.fillEllipse(x + r * 0.25, g.shoulderY + 6, r * 0.3, r * 0.14, o.trim);
        break;
    case 2: {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.62, g.shoulderY);
        cairo_line_to(cr, x + r * 0.62, g.shoulderY);
        cairo_line_to(cr, x, g.shoulderY + r * 0.55);
        cairo_close_path(cr);
        fillAndStroke(c, o.trim, cocoa, kLine * 0.7);
        c.fillCircle(x, g.shoulderY + r * 0.5, r * 0.1, berry);
        break;
    }
    case 3:
        c.fillEllipse(x - r * 0.18, g.shoulderY + r * 0.15, r * 0.2, r * 0.12, berry);
        c.fillEllipse(x + r * 0.18, g.shoulderY + r * 0.15, r * 0.2, r * 0.12, berry);
        c.fillCircle(x, g.shoulderY + r * 0.15, r * 0.08, berry.darker(0.2));
        break;
    default: break;
    }
    // These arms cover clothes and collar but come before the head, so a hand raised to the face
    // passes behind it.
    for (int side = -1; side <= 1; side += 2)
        if ((side < 0 ? pose.left : pose.right).front) drawArm(side);
    // Head: skin and ears; a longer face narrows to a firmer chin. The features come from the
    // face overlay.
    const double jaw = look.face.jaw;
    for (int side = -1; side <= 1; side += 2) {
        // The ears move in with the cheeks by the same jaw * 0.06 and stay half hidden, since the
        // head is painted over them.
        c.fillCircle(x + side * hr * (0.98 - jaw * 0.06), g.headY + hr * 0.1, hr * 0.16, look.skin);
        c.strokeCircle(x + side * hr * (0.98 - jaw * 0.06), g.headY + hr * 0.1, hr * 0.16, cocoa, kLine * 0.8);
    }
    cairo_new_path(cr);
    // With a jaw of 0.9 the chin goes from 0.94 to 1.03 radii below the centre and the half width
    // shrinks from 1.0 to 0.946. A jaw of 0 leaves the round child's head.
    double top = g.headY - hr * 0.94, chin = g.headY + hr * (0.94 + jaw * 0.1), wide = hr * (1.0 - jaw * 0.06);
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + wide * 0.56, top, x + wide, g.headY - hr * 0.5, x + wide, g.headY);
    cairo_curve_to(cr, x + wide, g.headY + hr * (0.55 - jaw * 0.1), x + wide * (0.55 - jaw * 0.15), chin, x, chin);
    cairo_curve_to(cr, x - wide * (0.55 - jaw * 0.15), chin, x - wide, g.headY + hr * (0.55 - jaw * 0.1), x - wide, g.headY);
    cairo_curve_to(cr, x - wide, g.headY - hr * 0.5, x - wide * 0.56, top, x, top);
    cairo_close_path(cr);
    fillAndStroke(c, look.skin, cocoa, kLine);
}

// How the other characters dress; the daughter's default dress is defaultDress().
Outfit characterOutfit(int character) {
    // Characters without an entry, number 2 among them, get a plain Outfit with the defaults of
    // its declaration.
    Outfit o;
    switch (character) {
    case 1: o.main = leaf.darker(0.25); o.trim = caramel; o.skirt = Skirt::Trousers; o.collar = 0; o.longSleeves = true; o.shoes = cocoa; o.legs = cocoa; break;
    case 3: o.main = lilac.darker(0.2); o.trim = cream; o.skirt = Skirt::Gown; o.apron = true; o.longSleeves = true; o.shoes = cocoa; break;
    case 4: o.main = Color::hex(0x4f6fb0); o.trim = honey; o.skirt = Skirt::Trousers; o.collar = 2; o.longSleeves = true; o.cape = coral; o.shoes = cocoa; break;
    // Armour replaces the main colour on bodice and sleeves, so here that colour shows only on the
    // trousers.
    case 5: o.main = Color::hex(0x6a6f80); o.trim = ash; o.skirt = Skirt::Trousers; o.armour = true; o.collar = 0; o.longSleeves = true; o.cape = berry; o.shoes = cocoa; break;
    case 6: o.main = leaf; o.trim = honey; o.skirt = Skirt::Trousers; o.collar = 3; o.longSleeves = true; o.shoes = caramel.darker(0.3); o.pattern = Pattern::Checks; break;
    case 7: o.main = berry; o.trim = honey; o.skirt = Skirt::Tutu; o.collar = 3; o.legs = white; break;
    case 8: o.main = leaf.darker(0.1); o.trim = caramel; o.skirt = Skirt::Aline; o.collar = 0; o.longSleeves = true; o.shoes = cocoa; break;
    case 9: o.main = Color::hex(0x3e4a8a); o.trim = honey; o.skirt = Skirt::Robe; o.pattern = Pattern::Stars; o.longSleeves = true; o.collar = 2; break;
    default: break;
    }
    return o;
}

void characterExtras(Canvas& c, const Geometry& g, int character, int age) {
    cairo_t* cr = c.cr();
    // These pieces lie where the front hair is, the circlet at 0.95 r above the centre being
    // inside the area of the cap, so they have to be drawn after drawHair's front layer.
    // Characters not tested below get nothing.
    double x = g.cx, y = g.headY, r = g.r;
    if (character == 4) {  // a gold circlet
        c.fillRoundedRect(x - r * 0.8, y - r * 0.95, r * 1.6, r * 0.18, 6, honey);
        for (int i = -1; i <= 1; ++i) drawStar(c, x + i * r * 0.45, y - r * 1.02, r * 0.14, honey.lighter(0.2), cocoa, 5);
    } else if (character == 6) {  // a cap with a long feather
        c.fillEllipse(x, y - r * 0.85, r * 1.15, r * 0.4, leaf.darker(0.2));
        cairo_new_path(cr);
        cairo_move_to(cr, x + r * 0.4, y - r * 1.0);
        cairo_curve_to(cr, x + r * 1.2, y - r * 1.8, x + r * 1.6, y - r * 1.6, x + r * 1.7, y - r * 1.2);
        setLine(c, coral, r * 0.14);
        cairo_stroke(cr);
    } else if (character == 9) {  // a little pointed hat
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 0.9, y - r * 0.75);
        cairo_line_to(cr, x + r * 0.2, y - r * 2.1);
        cairo_line_to(cr, x + r * 0.9, y - r * 0.75);
        cairo_close_path(cr);
        fillAndStroke(c, Color::hex(0x3e4a8a), cocoa, kLine);
        drawStar(c, x + r * 0.15, y - r * 1.4, r * 0.16, honey, cocoa, 5);
    } else if (character == 5) {  // a trim beard
        cairo_new_path(cr);
        cairo_arc(cr, x, y + r * 0.02, r * 0.9, M_PI * 0.22, M_PI * 0.78);
        // The age passed here makes no difference, since only characters 1 and 2 have looks that
        // depend on it.
        setLine(c, lookOf(5, 3).hair, r * 0.12);
        cairo_stroke(cr);
    } else if (character == 1) {  // a full, neat beard with a moustache, greying at the sides
        Color beard = fatherHair(age);
        cairo_new_path(cr);
        // The outer edge runs from cheek to cheek by way of 1.25 r below the centre, past the
        // chin, and the inner edge returns at about 0.6 r, leaving the upper face free.
        cairo_move_to(cr, x - r * 0.92, y + r * 0.05);
        cairo_curve_to(cr, x - r * 0.9, y + r * 0.75, x - r * 0.45, y + r * 1.22, x, y + r * 1.25);
        cairo_curve_to(cr, x + r * 0.45, y + r * 1.22, x + r * 0.9, y + r * 0.75, x + r * 0.92, y + r * 0.05);
        cairo_curve_to(cr, x + r * 0.75, y + r * 0.5, x + r * 0.4, y + r * 0.62, x, y + r * 0.6);
        cairo_curve_to(cr, x - r * 0.4, y + r * 0.62, x - r * 0.75, y + r * 0.5, x - r * 0.92, y + r * 0.05);
        cairo_close_path(cr);
        fillAndStroke(c, beard, cocoa, kLine);
        for (int i = 0; i < 7; ++i) {
            // The seven strands spread from 0.2 pi to 0.8 pi, with the fourth pointing straight
            // down at 0.5 pi. That one runs from 1.05 r up to 0.85 r, inside the beard.
            double a = M_PI * (0.2 + i * 0.1);
            c.line(x + std::cos(a) * r * 0.78, y + r * 0.2 + std::sin(a) * r * 0.85, x + std::cos(a) * r * 0.66,
                   y + r * 0.1 + std::sin(a) * r * 0.75, beard.darker(0.25), 3);
        }
        for (int side = -1; side <= 1; side += 2) {  // the moustache
            cairo_new_path(cr);
            cairo_move_to(cr, x, y + r * 0.48);
            cairo_curve_to(cr, x + side * r * 0.2, y + r * 0.4, x + side * r * 0.38, y + r * 0.44, x + side * r * 0.42, y + r * 0.58);
            cairo_curve_to(cr, x + side * r * 0.3, y + r * 0.56, x + side * r * 0.15, y + r * 0.6, x, y + r * 0.56);
            cairo_close_path(cr);
            fillAndStroke(c, beard.darker(0.1), cocoa, kLine * 0.8);
        }
    }
}

}  // namespace figure
}  // namespace pic
