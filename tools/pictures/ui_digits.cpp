// Bitmap-digit strips: one row of ten cells "0" to "9" (first character "0"), each strip with the
// cell size its labels use (pixels = design points; layout-grid sizes times 2).
// Depends on Registry and Style.
#include <vector>

#include "Registry.h"
#include "Style.h"

namespace pic {
namespace {

using namespace palette;

struct DigitStrip {
    const char* name;
    int cellWidth, cellHeight;
    Color fill, outline;
};

const std::vector<DigitStrip>& strips() {
    static const std::vector<DigitStrip> table = {
        // calendar days: period colours, weekend, highlight and the neighbouring months
        {"number_plana.png", 24, 40, ash.darker(0.1), white},
        {"number_planb.png", 24, 40, berry, white},
        {"number_planc.png", 24, 40, sky.darker(0.35), white},
        {"number_pland.png", 24, 40, caramel, white},
        {"number_plane.png", 24, 40, leaf, white},
        {"number_planf.png", 24, 40, white, coral},
        // lesson and job prices on the item tiles
        {"number_classprice.png", 24, 32, coral, white},
        {"number_classprice2.png", 24, 32, cocoa, white},
        // gold on boards and pop-ups, hospital cost
        {"number_moneyshop.png", 24, 32, honey, cocoa},
        {"number_money.png", 32, 48, honey, cocoa},
        // date board: year and month small, the day big
        {"number_newym.png", 16, 26, cocoa.darker(0.35), white},
        {"number_newday.png", 52, 64, coral, white},
        // attribute changes: rising and falling
        {"number_stadd.png", 56, 80, leaf, white},
        {"number_streduce.png", 56, 80, berry, white},
        // status screen
        {"number_stat1.png", 16, 24, cocoa.darker(0.35), white},
        {"number_stat3.png", 16, 24, berry.darker(0.3), white},
        {"number_age.png", 20, 32, coral, white},
        {"number_birth.png", 20, 32, cocoa, white},
    };
    return table;
}

void fillDigits(Registry& r, const PictureContext&) {
    for (const DigitStrip& s : strips())
        r.add(s.name, "digits", s.cellWidth * 10, s.cellHeight, [s](Canvas& c, const PictureContext&) {
            drawDigitStrip(c, s.cellWidth, s.cellHeight, "0123456789", s.fill, s.outline);
        });
}

PICTURE_GROUP("digits", fillDigits);

}  // namespace
}  // namespace pic
