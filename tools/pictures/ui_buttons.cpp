// Interface buttons: words on pills, icon buttons, tabs and two-state choices, with the pressed,
// selected and disabled variants their names ask for. Sizes are pixels (2 per layout-grid unit).
// Depends on Registry and Style.
#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace pic {
namespace {

using namespace palette;

// Symbols are vector marks painted by drawSymbol, picked by the icon table and by drawSlotButton.
// A new value needs a case in that switch: it has no default, so a value without one leaves the
// button with its word and no mark.
enum class Symbol { None, Close, Gear, Question, Share, Plus, Note, NoteOff, Person, Shirt, Calendar, Door,
                    Chat, Scroll, Coin, House, Disk, Back, Sliders };

// Draws one mark around the centre (cx, cy). The size is roughly half the mark's extent, not its
// full width: most shapes reach between 0.6 and 0.95 of it each way. On a 116-pixel icon button
// the size is 23.2, so the house roof, at 0.95 each side, is about 44 pixels wide. Shapes are
// painted back to front, so the order of calls within a case matters.
void drawSymbol(Canvas& c, Symbol s, double cx, double cy, double size) {
    cairo_t* cr = c.cr();
    // Stroke width grows with the mark but never falls below 2 pixels, so small marks keep visible
    // lines. The floor takes over below a size of about 11; at 22.4, on a 112-pixel button, the
    // width is about 4. The cases scale it again for heavier or finer strokes.
    double lw = std::max(2.0, size * 0.18);
    switch (s) {
    case Symbol::None: break;
    case Symbol::Close: drawCross(c, cx, cy, size * 0.45, cocoa, lw * 1.2); break;
    case Symbol::Gear:
        // Eight spokes, 45 degrees apart, run from the centre out to 0.8 of the size. The disc
        // painted next covers them up to 0.6, so only their outer ends show, as teeth.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            c.line(cx, cy, cx + std::cos(a) * size * 0.8, cy + std::sin(a) * size * 0.8, cocoa, lw * 1.3);
        }
        c.fillCircle(cx, cy, size * 0.6, cocoa);
        // The hub is cream paint over the disc, not a real hole, so it stays cream whatever the
        // colour of the button beneath.
        c.fillCircle(cx, cy, size * 0.25, cream);
        break;
    // The braces give the text style its own scope. Without them the later case labels would jump
    // past its initialisation, which C++ rejects.
    case Symbol::Question: {
        TextStyle t = wordStyle(size * 1.6);
        c.text("?", cx - size, cy - size, size * 2, size * 2, t);
        break;
    }
    case Symbol::Share:
        c.fillCircle(cx - size * 0.55, cy, size * 0.25, cocoa);
        c.fillCircle(cx + size * 0.5, cy - size * 0.55, size * 0.25, cocoa);
        c.fillCircle(cx + size * 0.5, cy + size * 0.55, size * 0.25, cocoa);
        c.line(cx - size * 0.55, cy, cx + size * 0.5, cy - size * 0.55, cocoa, lw * 0.7);
        c.line(cx - size * 0.55, cy, cx + size * 0.5, cy + size * 0.55, cocoa, lw * 0.7);
        break;
    case Symbol::Plus:
        c.line(cx - size * 0.6, cy, cx + size * 0.6, cy, cocoa, lw * 1.2);
        c.line(cx, cy - size * 0.6, cx, cy + size * 0.6, cocoa, lw * 1.2);
        break;
    case Symbol::Note: drawNote(c, cx - size * 0.2, cy - size * 0.1, size * 0.8, cocoa); break;
    case Symbol::NoteOff:
        // The note is paler than in the Note case and the berry stroke goes on after it, so the
        // slash reads as the stronger of the two.
        drawNote(c, cx - size * 0.2, cy - size * 0.1, size * 0.8, cocoa.lighter(0.4));
        c.line(cx - size * 0.8, cy + size * 0.8, cx + size * 0.8, cy - size * 0.8, berry, lw);
        break;
    case Symbol::Person:
        c.fillCircle(cx, cy - size * 0.4, size * 0.38, cocoa);
        c.fillEllipse(cx, cy + size * 0.55, size * 0.7, size * 0.45, cocoa);
        break;
    case Symbol::Shirt:
        // Cairo keeps one current path per context, so a leftover path from earlier drawing would
        // otherwise be filled and stroked along with the shirt.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - size * 0.35, cy - size * 0.8);
        cairo_line_to(cr, cx - size * 0.9, cy - size * 0.45);
        cairo_line_to(cr, cx - size * 0.65, cy - size * 0.05);
        cairo_line_to(cr, cx - size * 0.45, cy - size * 0.15);
        cairo_line_to(cr, cx - size * 0.5, cy + size * 0.85);
        cairo_line_to(cr, cx + size * 0.5, cy + size * 0.85);
        cairo_line_to(cr, cx + size * 0.45, cy - size * 0.15);
        cairo_line_to(cr, cx + size * 0.65, cy - size * 0.05);
        cairo_line_to(cr, cx + size * 0.9, cy - size * 0.45);
        cairo_line_to(cr, cx + size * 0.35, cy - size * 0.8);
        // This curve is the neckline, running from the right shoulder back to the starting point.
        // Its control points lie lower than its ends, so the collar dips: the ends are 0.8 of the
        // size above the centre and the lowest point is 0.575 above it.
        cairo_curve_to(cr, cx + size * 0.2, cy - size * 0.5, cx - size * 0.2, cy - size * 0.5, cx - size * 0.35, cy - size * 0.8);
        cairo_close_path(cr);
        c.setColor(rose);
        // The fill must keep the path because the stroke below uses it again. A plain cairo_fill
        // clears the path, and the shirt would lose its outline.
        cairo_fill_preserve(cr);
        c.setColor(cocoa);
        cairo_set_line_width(cr, lw * 0.5);
        cairo_stroke(cr);
        break;
    case Symbol::Calendar:
        c.fillRoundedRect(cx - size * 0.8, cy - size * 0.65, size * 1.6, size * 1.5, size * 0.2, white);
        c.strokeRoundedRect(cx - size * 0.8, cy - size * 0.65, size * 1.6, size * 1.5, size * 0.2, cocoa, lw * 0.5);
        // The coral header starts at the same top edge and has the same width as the page. It is
        // painted after the outline, so it covers the inner part of the stroke there. It ends 0.2
        // of the size above the centre, clear of the first row of dots at 0.1 below it.
        c.fillRoundedRect(cx - size * 0.8, cy - size * 0.65, size * 1.6, size * 0.45, size * 0.15, coral);
        // Three columns by two rows of day dots: columns at -0.45, 0 and 0.45 of the size from the
        // centre, rows at 0.1 and 0.5 below it.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                c.fillCircle(cx - size * 0.45 + i * size * 0.45, cy + size * 0.1 + j * size * 0.4, size * 0.1, cocoa);
        break;
    case Symbol::Door:
        c.fillRoundedRect(cx - size * 0.55, cy - size * 0.85, size * 1.1, size * 1.7, size * 0.5, caramel);
        c.strokeRoundedRect(cx - size * 0.55, cy - size * 0.85, size * 1.1, size * 1.7, size * 0.5, cocoa, lw * 0.5);
        c.fillCircle(cx + size * 0.25, cy + size * 0.1, size * 0.1, honey);
        break;
    case Symbol::Chat:
        c.fillEllipse(cx, cy - size * 0.1, size * 0.9, size * 0.65, white);
        // The speech tail is a triangle in the same white as the bubble, with its upper two
        // corners inside the ellipse, so the two merge without a seam. The path is left open
        // because cairo_fill closes it by itself.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - size * 0.4, cy + size * 0.35);
        cairo_line_to(cr, cx - size * 0.6, cy + size * 0.85);
        cairo_line_to(cr, cx, cy + size * 0.45);
        c.setColor(white);
        cairo_fill(cr);
        for (int i = -1; i <= 1; ++i) c.fillCircle(cx + i * size * 0.35, cy - size * 0.1, size * 0.1, cocoa);
        break;
    case Symbol::Scroll:
        c.fillRoundedRect(cx - size * 0.6, cy - size * 0.8, size * 1.2, size * 1.6, size * 0.15, paper);
        c.strokeRoundedRect(cx - size * 0.6, cy - size * 0.8, size * 1.2, size * 1.6, size * 0.15, cocoa, lw * 0.5);
        for (int i = 0; i < 3; ++i)
            c.line(cx - size * 0.35, cy - size * 0.4 + i * size * 0.4, cx + size * 0.35, cy - size * 0.4 + i * size * 0.4,
                   caramel, lw * 0.45);
        // The tick comes last because it lies over the lower right corner of the sheet and its
        // outline.
        drawTick(c, cx + size * 0.45, cy + size * 0.55, size * 0.35, leaf, lw * 0.6);
        break;
    case Symbol::Coin: drawCoin(c, cx, cy, size * 0.8); break;
    case Symbol::Sliders:
        // Three faders, each knob at another height: the volumes and speeds behind it.
        for (int i = -1; i <= 1; ++i) {
            const double x = cx + i * size * 0.55;
            c.line(x, cy - size * 0.8, x, cy + size * 0.8, cocoa, lw * 0.55);
            // The loop index sets both the column and the knob height, so the knobs step down from
            // left to right, at -0.35, 0 and 0.35 of the size from the centre. Subtracting 0.22
            // and 0.14 centres the 0.44 by 0.28 knob on that point. It is painted after the rail,
            // which it has to cover.
            c.fillRoundedRect(x - size * 0.22, cy + i * size * 0.35 - size * 0.14, size * 0.44, size * 0.28,
                              size * 0.08, cream);
            c.strokeRoundedRect(x - size * 0.22, cy + i * size * 0.35 - size * 0.14, size * 0.44, size * 0.28,
                                size * 0.08, cocoa, lw * 0.4);
        }
        break;
    case Symbol::House:
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - size * 0.9);
        cairo_line_to(cr, cx + size * 0.95, cy - size * 0.05);
        cairo_line_to(cr, cx - size * 0.95, cy - size * 0.05);
        cairo_close_path(cr);
        c.setColor(coral);
        cairo_fill(cr);
        // The walls start 0.05 of the size above the roof's lower edge, so the two overlap and no
        // gap shows between them. The corner radius here is a fixed 3 pixels and does not scale
        // with the mark.
        c.fillRoundedRect(cx - size * 0.65, cy - size * 0.1, size * 1.3, size * 0.95, 3, paper);
        c.fillRoundedRect(cx - size * 0.18, cy + size * 0.3, size * 0.36, size * 0.55, 3, caramel);
        break;
    case Symbol::Disk:
        c.fillRoundedRect(cx - size * 0.75, cy - size * 0.75, size * 1.5, size * 1.5, size * 0.2, sky.darker(0.2));
        // The shutter and the label are painted over the body and share no edge: the shutter ends
        // 0.2 of the size above the centre and the label begins 0.1 below it.
        c.fillRoundedRect(cx - size * 0.45, cy - size * 0.75, size * 0.9, size * 0.55, 2, white);
        c.fillRoundedRect(cx - size * 0.5, cy + size * 0.1, size * 1.0, size * 0.55, 3, paper);
        break;
    case Symbol::Back: drawArrow(c, cx, cy, size * 0.8, -1, honey, cocoa); break;
    }
}

// One row makes one picture with one fixed state, so a greyed or selected look is a second row
// with its own file name, as with "button_obja.png" and "button_obja_2.png". Rows that stand for
// the same button should keep the same size, or it would jump when the pictures are swapped.
struct WordButton {
    const char* name;
    const char* words;
    int width, height;
    Color base;
    ButtonState state;
};

// Buttons that carry words; sizes follow where each one stands on its screen.
const std::vector<WordButton>& wordButtons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Rows with empty words, such as the two name buttons, give a bare button.
    static const std::vector<WordButton> table = {
        // schedule planner
        {"button_plan_cancel.png", "Back", 240, 100, sky, ButtonState::Normal},
        {"button_plan_no.png", "Next", 240, 100, sky, ButtonState::Disabled},
        {"button_plan_cofirm.png", "Confirm", 240, 100, mint, ButtonState::Normal},
        {"button_gotta.png", "OK!", 220, 88, apricot, ButtonState::Normal},
        {"button_obja.png", "Lessons", 176, 176, sky, ButtonState::Normal},
        {"button_objb.png", "Jobs", 176, 176, honey, ButtonState::Normal},
        {"button_objc.png", "Rest", 176, 176, mint, ButtonState::Normal},
        {"button_obja_2.png", "Lessons", 176, 176, sky, ButtonState::Disabled},
        {"button_objb_2.png", "Jobs", 176, 176, honey, ButtonState::Disabled},
        // home screen
        {"button_gift.png", "Collect", 280, 100, coral, ButtonState::Normal},
        {"button_hospb.png", "Rest at home", 400, 100, sky, ButtonState::Normal},
        // town places and festivals: two-state choices are below
        {"choos_1.png", "Stand up to them", 340, 88, coral, ButtonState::Normal},
        {"choos_2.png", "Walk away", 340, 88, sky, ButtonState::Normal},
        {"end_961.png", "Make peace", 340, 88, mint, ButtonState::Normal},
        {"end_962.png", "Stay rivals", 340, 88, coral, ButtonState::Normal},
        // store and mystical store
        {"button_buy_wardrobe.png", "To wardrobe", 200, 88, sky, ButtonState::Normal},
        {"button_buy_now.png", "Wear now", 200, 88, rose, ButtonState::Normal},
        {"button_confirmbig.png", "Great!", 320, 100, mint, ButtonState::Normal},
        // title screen and settings
        {"button_newgame.png", "New Game", 400, 112, coral, ButtonState::Normal},
        {"button_continue.png", "Continue", 400, 112, honey, ButtonState::Normal},
        {"button_album.png", "Album", 400, 112, sky, ButtonState::Normal},
        {"button_cancel.png", "Cancel", 180, 88, sky, ButtonState::Normal},
        {"button_confirm.png", "OK", 180, 88, mint, ButtonState::Normal},
        {"button_credits.png", "Credits", 260, 88, lilac, ButtonState::Normal},
        // new game
        {"button_skip.png", "Skip", 180, 80, lilac, ButtonState::Normal},
        // the first month's guide: not to be taken for an event's own Skip beside it
        {"button_skip_guide.png", "Skip guide", 240, 80, lilac, ButtonState::Normal},
        {"button_next.png", "Next", 220, 88, mint, ButtonState::Normal},
        {"button_pre.png", "Back", 220, 88, sky, ButtonState::Normal},
        {"button_done.png", "Done", 220, 88, coral, ButtonState::Normal},
        {"button_name1.png", "", 192, 88, paper, ButtonState::Normal},
        {"button_name2.png", "", 192, 88, honey, ButtonState::Selected},
        // save and load
        {"saveloadoff.png", "Empty slot", 500, 136, ash, ButtonState::Normal},
        // tasks
        {"task_finish.png", "Collect", 130, 64, mint, ButtonState::Normal},
        {"task_finish_1.png", "Collect", 130, 64, mint, ButtonState::Disabled},
        // album
        {"button_saveto.png", "Save picture", 260, 88, sky, ButtonState::Normal},
        {"button_share.png", "Share", 260, 88, coral, ButtonState::Normal},
        // settings toggle in the settings pop-up
        {"echo_on.png", "Music ON", 200, 88, mint, ButtonState::Selected},
        {"echo_off.png", "Music OFF", 200, 88, ash, ButtonState::Normal},
        // the fullscreen switch under the volumes
        {"button_fullscreen_on.png", "Fullscreen ON", 300, 88, mint, ButtonState::Selected},
        {"button_fullscreen_off.png", "Fullscreen OFF", 300, 88, ash, ButtonState::Normal},
    };
    return table;
}

// Two-state choices "<stem>1.png"/"<stem>2.png" (or "_1"/"_2"): normal, then pressed.
// The place and festival choices are 280 wide: they slide in to stand 496 (place) or 148 (spring
// festival) points from the left, so the whole button stays on the 640-point screen.
struct ChoicePair {
    // Both pictures of a pair share words, size and colour, so swapping one for the other changes
    // only the look of the state.
    const char* normal;
    const char* pressed;
    const char* words;
    int width, height;
    Color base;
    // The state of the second picture alone; the first is drawn as Normal whatever stands here.
    // The four blood type pairs use Selected and the other rows use Pressed.
    ButtonState second;
};

// The blank "button_tchoosen1.png" and "button_tchoosen2.png" are also named in eventLayoutFrames
// in ui_frames.cpp, which packs them into the event layout sheet, so a rename here has to be made
// there as well.
const std::vector<ChoicePair>& choicePairs() {
    static const std::vector<ChoicePair> table = {
        {"button_talka1.png", "button_talka2.png", "Chat", 264, 80, rose, ButtonState::Pressed},
        {"button_talkb1.png", "button_talkb2.png", "Give advice", 330, 80, honey, ButtonState::Pressed},
        {"button_talkc1.png", "button_talkc2.png", "Encourage", 330, 80, mint, ButtonState::Pressed},
        {"goaround1.png", "goaround2.png", "Stroll around", 280, 80, mint, ButtonState::Pressed},
        {"wolf1.png", "wolf2.png", "Deeper forest", 280, 80, leaf, ButtonState::Pressed},
        {"witch1.png", "witch2.png", "Visit the witch", 280, 80, lilac, ButtonState::Pressed},
        {"divine_1.png", "divine_2.png", "Fortune 100G", 280, 80, lilac, ButtonState::Pressed},
        {"nodivine_1.png", "nodivine_2.png", "No, thanks", 280, 80, sky, ButtonState::Pressed},
        {"divine100_1.png", "divine100_2.png", "Pay 100G", 280, 80, honey, ButtonState::Pressed},
        {"blackstreet1.png", "blackstreet2.png", "Leave", 280, 80, sky, ButtonState::Pressed},
        {"dance_1.png", "dance_2.png", "Dance", 280, 80, rose, ButtonState::Pressed},
        {"shoot_1.png", "shoot_2.png", "Shooting", 280, 80, apricot, ButtonState::Pressed},
        {"magic_1.png", "magic_2.png", "Magic", 280, 80, lilac, ButtonState::Pressed},
        {"nojoin_1.png", "nojoin_2.png", "Not this time", 280, 80, sky, ButtonState::Pressed},
        {"join_1.png", "join_2.png", "Join in!", 280, 80, coral, ButtonState::Pressed},
        {"button_tchoosen1.png", "button_tchoosen2.png", "", 500, 120, paper, ButtonState::Pressed},
        {"button_blood_a1.png", "button_blood_a2.png", "A", 160, 100, rose, ButtonState::Selected},
        {"button_blood_b1.png", "button_blood_b2.png", "B", 160, 100, sky, ButtonState::Selected},
        {"button_blood_o1.png", "button_blood_o2.png", "O", 160, 100, mint, ButtonState::Selected},
        {"button_blood_ab1.png", "button_blood_ab2.png", "AB", 160, 100, honey, ButtonState::Selected},
    };
    return table;
}

// The position in this array decides the file: entry 0 goes to "wc_11.png" and "wc_12.png", entry
// 4 to "wc_51.png" and "wc_52.png". The loop in fillButtons reads exactly five entries, so
// removing one without changing that loop would read past the end.
const char* const kAudienceWords[] = {"Bow politely", "Wave hello", "Sing a song", "Tell a story", "Give a speech"};

// Icon buttons with a word under the symbol (home screen, title screen).
struct IconButton {
    const char* name;
    const char* words;
    Symbol symbol;
    // One number for both width and height. drawIconButton takes all its measures from the width
    // and relies on the canvas being square.
    int size;
    Color base;
    ButtonState state;
};

// Most pairs differ only in state, but the sound pair also changes its word and symbol, from
// "Sound" with a note to "Muted" with a struck-out one.
const std::vector<IconButton>& iconButtons() {
    static const std::vector<IconButton> table = {
        {"button_main_stat1.png", "Status", Symbol::Person, 116, peach, ButtonState::Normal},
        {"button_main_stat2.png", "Status", Symbol::Person, 116, peach, ButtonState::Pressed},
        {"button_main_wardrobe1.png", "Clothes", Symbol::Shirt, 116, peach, ButtonState::Normal},
        {"button_main_wardrobe2.png", "Clothes", Symbol::Shirt, 116, peach, ButtonState::Pressed},
        {"button_main_plan1.png", "Plan", Symbol::Calendar, 116, honey, ButtonState::Normal},
        {"button_main_plan2.png", "Plan", Symbol::Calendar, 116, honey, ButtonState::Pressed},
        {"button_main_setup1.png", "Settings", Symbol::Gear, 116, peach, ButtonState::Normal},
        {"button_main_setup2.png", "Settings", Symbol::Gear, 116, peach, ButtonState::Selected},
        {"button_main_out1.png", "Go out", Symbol::Door, 116, peach, ButtonState::Normal},
        {"button_main_out2.png", "Go out", Symbol::Door, 116, peach, ButtonState::Pressed},
        {"button_main_talk1.png", "Talk", Symbol::Chat, 112, rose, ButtonState::Normal},
        {"button_main_talk2.png", "Talk", Symbol::Chat, 112, rose, ButtonState::Selected},
        {"button_main_misson.png", "Tasks", Symbol::Scroll, 112, mint, ButtonState::Normal},
        {"freecoin.png", "Free", Symbol::Coin, 112, honey, ButtonState::Normal},
        {"button_main_sound1.png", "Sound", Symbol::Note, 112, sky, ButtonState::Normal},
        {"button_main_sound2.png", "Muted", Symbol::NoteOff, 112, sky, ButtonState::Selected},
        {"button_main_menu.png", "Title", Symbol::House, 112, sky, ButtonState::Normal},
        {"save_s.png", "Save", Symbol::Disk, 112, sky, ButtonState::Normal},
        {"button_main_options.png", "Options", Symbol::Sliders, 112, sky, ButtonState::Normal},
        {"button_setup1.png", "Settings", Symbol::Gear, 104, peach, ButtonState::Normal},
        {"button_help1.png", "Help", Symbol::Question, 104, mint, ButtonState::Normal},
        {"button_share1.png", "Share", Symbol::Share, 104, sky, ButtonState::Normal},
        {"button_more1.png", "More", Symbol::Plus, 104, honey, ButtonState::Normal},
        {"backback.png", "Back", Symbol::Back, 112, sky, ButtonState::Normal},
    };
    return table;
}

// Tabs: rounded on top, flat underneath (store, wardrobe, album).
struct Tab {
    const char* name;
    const char* words;
    // A tab has no size or state of its own: fillButtons gives every tab the same canvas, and
    // there is one picture for each.
    Color base;
};

const std::vector<Tab>& tabs() {
    static const std::vector<Tab> table = {
        {"button_shop_food.png", "Food", apricot},      {"button_shop_commodity.png", "Goods", honey},
        {"button_shop_cloth.png", "Clothes", rose},     {"button_eye.png", "Eyes", sky},
        {"button_hair.png", "Hair", lilac},             {"button_album_event.png", "Events", coral},
        {"button_album_vacation.png", "Holidays", mint}, {"button_album_ending.png", "Endings", lilac},
    };
    return table;
}

// Paints the bare button first, then the symbol in the upper part and the word below it. All
// measures are fractions of the width: at 116 pixels the symbol is centred about 44 pixels down
// and the word's box runs from about 70 to 100.
void drawIconButton(Canvas& c, const IconButton& b) {
    drawButton(c, "", b.base, b.state, 0.3);
    double s = c.width();
    // Only Pressed lowers the content, by 4.64 pixels on a 116-pixel button; Selected leaves it in
    // place. The symbol and the word must both add this shift, or the gap between them would
    // change on a press.
    double shift = b.state == ButtonState::Pressed ? s * 0.04 : 0;
    drawSymbol(c, b.symbol, s / 2, s * 0.38 + shift, s * 0.2);
    TextStyle t = wordStyle(s * 0.17);
    t.outline = white;
    t.outlineWidth = 2;
    c.text(b.words, s * 0.06, s * 0.6 + shift, s * 0.88, s * 0.26, t);
}

// Traces the tab from the lower left corner, up and over the two rounded top corners, and down to
// the lower right; closing the path makes the flat bottom edge. At a height of 96 the corner
// radius is 33.6 pixels.
void drawTab(Canvas& c, const Tab& t) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    double r = h * 0.35;
    cairo_new_path(cr);
    cairo_move_to(cr, 3, h - 3);
    cairo_line_to(cr, 3, r);
    // Angles run clockwise on screen because y points down: from pi, at the left, to 1.5 pi, at
    // the top. Cairo joins each arc to the current point with a straight line, so the top edge
    // between the two corners needs no call of its own.
    cairo_arc(cr, 3 + r, r + 3, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, w - 3 - r, r + 3, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 3, h - 3);
    cairo_close_path(cr);
    c.setColor(t.base);
    cairo_fill_preserve(cr);
    c.setColor(cocoa);
    // The path is inset by 3 pixels and the stroke reaches 2 pixels to each side of it, so the
    // outline stays 1 pixel inside the canvas. A wider line needs a larger inset, or the canvas
    // would cut it off.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The pale gloss lies over the base colour and has to come before the label, or it would wash
    // out the top of the letters.
    c.fillRoundedRect(12, 10, w - 24, h * 0.25, 8, white.withAlpha(0.3));
    TextStyle s = wordStyle(h * 0.4);
    s.outline = white;
    s.outlineWidth = 2;
    // A margin each side, so that a long name ("Clothes", "Holidays") keeps clear of the tab's edges.
    c.text(t.words, 20, 4, w - 40, h - 8, s);
}

// The cross is placed by the width alone, although the canvas is slightly taller than wide. At 72
// by 76 its centre is 33.84 pixels down, a little above the middle of the canvas.
void drawClose(Canvas& c) {
    drawRoundButton(c, coral, ButtonState::Normal);
    double s = c.width();
    drawCross(c, s / 2, s * 0.47, s * 0.17, white, s * 0.1);
}

// The disk is placed by the height, not the width, so it stays at the left end of the wide button:
// at 500 by 136 its centre is 68 pixels from the left, and the rest of the row stays empty.
void drawSlotButton(Canvas& c) {
    drawButton(c, "", honey, ButtonState::Normal, 0.25);
    double h = c.height();
    drawSymbol(c, Symbol::Disk, h * 0.5, h * 0.46, h * 0.22);
}

// Registers a name, a size and a painter for each picture; nothing is painted here. The painters
// run later, so each one captures its row, word or flag by value and does not depend on a loop
// variable that is gone by then.
void fillButtons(Registry& r, const PictureContext&) {
    for (const WordButton& b : wordButtons())
        r.add(b.name, "buttons", b.width, b.height,
              [b](Canvas& c, const PictureContext&) { drawButton(c, b.words, b.base, b.state); });
    for (const ChoicePair& p : choicePairs()) {
        r.add(p.normal, "buttons", p.width, p.height,
              [p](Canvas& c, const PictureContext&) { drawButton(c, p.words, p.base, ButtonState::Normal); });
        r.add(p.pressed, "buttons", p.width, p.height,
              [p](Canvas& c, const PictureContext&) { drawButton(c, p.words, p.base, p.second); });
    }
    // The castle audience: as many choices as the daughter's popularity allows, five at most. They
    // stand 516 points from the left once slid in, so 240 keeps them on a 640-point screen.
    for (int i = 1; i <= 5; ++i) {
        // The loop counts from 1 because the file names do, hence the index i - 1. In the names
        // the first digit is the choice and the last is the state, 1 for normal and 2 for pressed.
        std::string words = kAudienceWords[i - 1];
        r.add(name("wc_%d1.png", i), "buttons", 240, 80,
              [words](Canvas& c, const PictureContext&) { drawButton(c, words, honey, ButtonState::Normal); },
              "wc_%i1.png");
        r.add(name("wc_%d2.png", i), "buttons", 240, 80,
              [words](Canvas& c, const PictureContext&) { drawButton(c, words, honey, ButtonState::Pressed); },
              "wc_%i2.png");
    }
    for (const IconButton& b : iconButtons())
        r.add(b.name, "buttons", b.size, b.size, [b](Canvas& c, const PictureContext&) { drawIconButton(c, b); });
    for (const Tab& t : tabs())
        r.add(t.name, "buttons", 152, 96, [t](Canvas& c, const PictureContext&) { drawTab(c, t); });
    r.add("button_close.png", "buttons", 72, 76, [](Canvas& c, const PictureContext&) { drawClose(c); });
    // The volume steps: a round button with a bare minus or plus.
    for (bool up : {false, true}) {
        // The two names and the extra stroke both hang on this flag: false gives the minus, true
        // the plus.
        r.add(up ? "button_volume_up.png" : "button_volume_down.png", "buttons", 64, 64,
              [up](Canvas& c, const PictureContext&) {
                  drawRoundButton(c, sky, ButtonState::Normal);
                  const double s = c.width(), lw = s * 0.12;
                  // Both strokes are 0.4 of the width long and cross at 0.47 of the height. At 64
                  // pixels the bar runs from 19.2 to 44.8 across and the upright from about 17.3
                  // to 42.9 down, so the plus has equal arms.
                  c.line(s * 0.3, s * 0.47, s * 0.7, s * 0.47, cocoa, lw);
                  if (up) c.line(s * 0.5, s * 0.27, s * 0.5, s * 0.67, cocoa, lw);
              });
    }
    // The hospital's cost is written from grid x 104 on: the words keep to the left half.
    r.add("button_hospa.png", "buttons", 400, 100, [](Canvas& c, const PictureContext&) {
        drawButton(c, "", mint, ButtonState::Normal);
        TextStyle t = wordStyle(38);
        t.outline = white;
        t.outlineWidth = 2;
        // The box is 92 pixels high from the top, so its middle is at 46, level with the coin's
        // centre. The coin ends at 204 pixels, just short of grid x 104, which is pixel 208, where
        // the cost begins.
        c.text("Doctor", 24, 0, 150, 92, t);
        drawCoin(c, 188, 46, 16);
    });
    // The price is written over the middle by the store; the coin says what it costs in.
    r.add("button_buy_coin.png", "buttons", 320, 104, [](Canvas& c, const PictureContext&) {
        drawButton(c, "", honey, ButtonState::Normal);
        // The coin covers pixels 26 to 78 from the left, well away from the middle of the button
        // at 160, which must stay free for the price.
        drawCoin(c, 52, 47, 26);
    });
    // Same size as "saveloadoff.png" in the word table, so a slot keeps its shape whether the
    // filled or the empty picture is shown.
    r.add("saveloadon.png", "buttons", 500, 136, [](Canvas& c, const PictureContext&) { drawSlotButton(c); });
}

// This line is what links fillButtons to the registry. The function sits in an unnamed namespace
// and nothing else here refers to it, so without this line none of the pictures above would be
// registered.
PICTURE_GROUP("buttons", fillButtons);

}  // namespace
}  // namespace pic
