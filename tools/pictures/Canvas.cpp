// Canvas: cairo image surfaces with pango text, written as PNG (cairo) or JPEG (libjpeg).
// Depends on cairo, pangocairo, libjpeg and eng/Log.h.
#include "Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "eng/Log.h"

namespace pic {

// Draws shapes, text and other canvases through one cairo context onto one ARGB32 surface, and
// moves that surface to and from PNG and JPEG files. The shape methods build a path, set the
// source colour and then fill or stroke, which uses the path up; source, line width and cap stay
// on the shared context unless a method saves and restores it. Saving writes a temporary file and
// renames it over the target. Loading builds a separate canvas and moves it into the caller's one
// only when the picture has been read.
Color Color::hex(uint32_t rgb, double alpha) {
    return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Each channel covers the share t of its distance to 1, so 0.2 with t = 0.5 becomes 0.6. Alpha is
// kept.
Color Color::lighter(double t) const { return Color{r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a}; }
Color Color::darker(double t) const { return Color{r * (1 - t), g * (1 - t), b * (1 - t), a}; }

// Sizes below 1 are raised to 1. Cairo reports a surface it could not make through its status
// rather than a null pointer, so construction gives no sign of it and savePng asks for the status.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// Takes over both handles and nulls them in the source, so that its destructor does not release
// them a second time. The moved-from canvas keeps its size but has no surface, so it may only be
// assigned to or destroyed.
Canvas::Canvas(Canvas&& o) noexcept : width_(o.width_), height_(o.height_), surface_(o.surface_), cr_(o.cr_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
    // Without this test, moving a canvas onto itself would destroy the very handles it is about to
    // keep.
    if (this != &o) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = o.width_;
        height_ = o.height_;
        surface_ = o.surface_;
        cr_ = o.cr_;
        o.surface_ = nullptr;
        o.cr_ = nullptr;
    }
    return *this;
}

void Canvas::setColor(Color c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::clear(Color c) {
    cairo_save(cr_);
    // SOURCE replaces pixels, alpha included, where the default operator would blend: clearing
    // with a transparent colour really empties the canvas. The restore brings back the earlier
    // operator and source colour.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    setColor(c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::roundedRectPath(double x, double y, double w, double h, double radius) {
    // The radius is held between 0 and half the shorter side, so opposite corners cannot overlap:
    // a 100 by 20 box with radius 30 gets radius 10 and round ends.
    double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    cairo_new_path(cr_);
    // The arcs run clockwise from the top right corner, because y points down. Cairo joins the end
    // of one arc to the start of the next with a straight line, which makes the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::fillRoundedRect(double x, double y, double w, double h, double radius, Color fill) {
    roundedRectPath(x, y, w, h, radius);
    setColor(fill);
    cairo_fill(cr_);
}

void Canvas::strokeRoundedRect(double x, double y, double w, double h, double radius, Color edge, double lineWidth) {
    // A stroke lies half on each side of its path, so the path is inset by half the line width to
    // keep the edge inside the box. With x = 10, w = 100 and width 4 the path runs from 12 to 108
    // and the ink from 10 to 110.
    roundedRectPath(x + lineWidth / 2, y + lineWidth / 2, w - lineWidth, h - lineWidth, radius);
    setColor(edge);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void Canvas::gradientRoundedRect(double x, double y, double w, double h, double radius, Color top, Color bottom) {
    roundedRectPath(x, y, w, h, radius);
    // Both ends have the same x, so the colour changes only with y, from the box's top to its
    // bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    // Drops only this function's reference; the context holds its own for as long as the pattern
    // is its source.
    cairo_pattern_destroy(p);
}

void Canvas::fillCircle(double cx, double cy, double radius, Color fill) {
    // Without a fresh path, cairo would draw a line from a leftover current point to the start of
    // the arc.
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    setColor(fill);
    cairo_fill(cr_);
}

void Canvas::strokeCircle(double cx, double cy, double radius, Color edge, double lineWidth) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    setColor(edge);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Color fill) {
    // A zero scale cannot be inverted and would put the context into an error state, after which
    // cairo ignores all further drawing on it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // The path is not part of the saved state, so the unit circle, already stretched to rx by ry,
    // survives the restore and is filled in the normal coordinates.
    cairo_restore(cr_);
    setColor(fill);
    cairo_fill(cr_);
}

void Canvas::line(double x0, double y0, double x1, double y1, Color c, double lineWidth) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    setColor(c);
    cairo_set_line_width(cr_, lineWidth);
    // Round caps reach half the line width beyond both end points. The setting stays on the
    // context for later open strokes.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

namespace {

// Chinese words fall back to a CJK face; the fallback sits after the chosen family.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style, double size) {
    // The caller owns the returned layout and must release it with g_object_unref. No width is set
    // here, so text breaks only at its own line ends until the caller sets one.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    std::string families = style.font + ",Liberation Sans,WenQuanYi Micro Hei";
    pango_font_description_set_family(desc, families.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, not points, so it does not depend on a screen
    // resolution. Pango counts in fractions of a pixel, hence PANGO_SCALE.
    pango_font_description_set_absolute_size(desc, std::max(1.0, size) * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    PangoAlignment a = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                     : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout, a);
    return layout;
}

}  // namespace

void Canvas::measure(const std::string& utf8, const TextStyle& style, double& w, double& h) const {
    PangoLayout* layout = makeLayout(cr_, utf8, style, style.size);
    int pw = 0, ph = 0;
    // This is the logical size in whole pixels: line height and spacing count, while outline and
    // embolden strokes do not.
    pango_layout_get_pixel_size(layout, &pw, &ph);
    g_object_unref(layout);
    w = pw;
    h = ph;
}

double Canvas::text(const std::string& utf8, double x, double y, double w, double h, const TextStyle& style) {
    double size = style.size;
    PangoLayout* layout = nullptr;
    int ph = 0;
    // Shrink single words that do not fit rather than let them spill out of a button.
    for (int attempt = 0; attempt < 12; ++attempt) {
        if (layout) g_object_unref(layout);
        layout = makeLayout(cr_, utf8, style, size);
        // The layout is rebuilt on each attempt, so the wrap width has to be set again. Wrapping
        // happens only between words, so a long word can still stick out, which the ink width
        // below reveals.
        pango_layout_set_width(layout, static_cast<int>(std::max(1.0, w) * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        ph = logical.height;
        bool wide = ink.width > w + 0.5;
        // A height of 0 or less switches this test off, and only the width can then shrink the
        // text.
        bool tall = ph > h + 0.5 && h > 0;
        if ((!wide && !tall) || size < 6) break;
        // Size 20 goes to 18, then 16.2 and so on. The twelfth and last layout is made at about
        // 0.31 of the first size and is drawn even if it still does not fit.
        size *= 0.9;
    }
    // With y = 100, h = 40 and a text 24 high, the top is 108. Text taller than the box sticks out
    // equally above and below.
    double top = y + (h - ph) / 2;
    cairo_save(cr_);
    cairo_move_to(cr_, x, top);
    if (style.outlineWidth > 0) {
        pango_cairo_layout_path(cr_, layout);
        setColor(style.outline);
        // The stroke is centred on the glyph edge and the fill drawn later covers its inner half,
        // so a width of 3 needs a stroke of 6 to show 3 pixels outside.
        cairo_set_line_width(cr_, style.outlineWidth * 2);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
        // Stroking used up the path and its current point, so the position must be set again
        // before the next pango call.
        cairo_move_to(cr_, x, top);
    }
    setColor(style.color);
    // This comes after the outline, so the thickened letters cover its inner part; the glyphs grow
    // by half of embolden on each side.
    if (style.embolden > 0) {
        pango_cairo_layout_path(cr_, layout);
        cairo_set_line_width(cr_, style.embolden);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
        cairo_move_to(cr_, x, top);
    }
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
    return ph;
}

void Canvas::draw(const Canvas& other, double x, double y, double scale, double alpha) {
    draw(other, x, y, scale, scale, alpha);
}

void Canvas::draw(const Canvas& other, double x, double y, double sx, double sy, double alpha) {
    // Finishes any drawing still pending on the other surface before its pixels are read.
    cairo_surface_flush(other.surface_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, sx, sy);
    cairo_set_source_surface(cr_, other.surface_, 0, 0);
    // The filter belongs to the source pattern, so it can only be set after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::pixel(int x, int y, uint8_t rgba[4]) const {
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t p;
    // ARGB32 is a 32-bit word in the machine's own byte order, so the shifts below pick the right
    // channels on any machine. Rows are stride bytes apart, which may exceed width * 4.
    std::memcpy(&p, data + y * stride + x * 4, 4);
    uint8_t a = p >> 24;
    rgba[3] = a;
    if (a == 0) return;
    // Cairo stores colour multiplied by alpha, and this divides it out again: a stored 64 at alpha
    // 128 gives 64 * 255 / 128 = 127, rounded down. The early return above avoids dividing by
    // zero.
    rgba[0] = static_cast<uint8_t>(std::min(255u, ((p >> 16) & 0xff) * 255u / a));
    rgba[1] = static_cast<uint8_t>(std::min(255u, ((p >> 8) & 0xff) * 255u / a));
    rgba[2] = static_cast<uint8_t>(std::min(255u, (p & 0xff) * 255u / a));
}

bool makeParentDirectories(const std::string& path) {
    // Starts at index 1 to skip the root slash and treats what follows the last slash as the file
    // name: "out/a/b.png" makes "out" and "out/a". A path without a folder succeeds at once.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

namespace {

std::string temporaryBeside(const std::string& path) {
    // Staying in the target's folder keeps the rename within one file system, and the process id
    // keeps two running tools from writing the same temporary file.
    return path + ".tmp" + std::to_string(static_cast<long>(getpid()));
}

bool finish(const std::string& tmp, const std::string& path) {
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        eng::log("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

// Only s is lowered, so the tail must be given in lower case; "A.JPG" then matches ".jpg".
bool endsWith(const std::string& s, const char* tail) {
    size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    return true;
}

}  // namespace

bool Canvas::save(const std::string& path, int jpegQuality) const {
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return saveJpeg(path, jpegQuality);
    // Any other extension, or none, also gets PNG data, and the quality is then ignored.
    return savePng(path);
}

bool Canvas::savePng(const std::string& path) const {
    if (!makeParentDirectories(path)) {
        eng::log("cannot make the folder of " + path);
        return false;
    }
    // A surface cairo could not make (too large, out of memory) says so, rather than "cannot write".
    if (cairo_status_t made = cairo_surface_status(surface_); made != CAIRO_STATUS_SUCCESS) {
        eng::log("cannot write " + path + ": a " + std::to_string(width_) + "x" + std::to_string(height_) +
                 " picture cannot be made (" + cairo_status_to_string(made) + "; at most " +
                 std::to_string(kLargestSide) + " pixels a side)");
        return false;
    }
    std::string tmp = temporaryBeside(path);
    cairo_surface_flush(surface_);
    if (cairo_status_t written = cairo_surface_write_to_png(surface_, tmp.c_str()); written != CAIRO_STATUS_SUCCESS) {
        std::remove(tmp.c_str());
        eng::log("cannot write " + path + ": " + cairo_status_to_string(written));
        return false;
    }
    return finish(tmp, path);
}

bool Canvas::saveJpeg(const std::string& path, int quality) const {
    if (!makeParentDirectories(path)) {
        eng::log("cannot make the folder of " + path);
        return false;
    }
    std::string tmp = temporaryBeside(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        eng::log("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. Quality and
    // optimize_coding follow because this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;  // Huffman tables made for the picture: the same pixels, fewer bytes
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width_) * 3);
    // Transparent parts of a picture meant as JPEG come out white.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            uint8_t px[4];
            pixel(x, y, px);
            // Blends the straight colour over white: a channel of 200 at alpha 128 gives about
            // 100.4 + 127, stored as 227.
            double a = px[3] / 255.0;
            for (int k = 0; k < 3; ++k)
                row[static_cast<size_t>(x) * 3 + k] = static_cast<unsigned char>(std::lround(px[k] * a + 255 * (1 - a)));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bool ok = std::fflush(f) == 0;
    // fclose stands first in the condition so that the file is closed even after a failed flush. A
    // full disk may show only here, before the rename.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        eng::log("cannot write " + path);
        return false;
    }
    return finish(tmp, path);
}

namespace {

// The libjpeg struct must stay the first member, because the handler casts the library's pointer
// to it back to JpegError.
struct JpegError {
    jpeg_error_mgr base;
    bool failed = false;
};

// libjpeg's default handler exits the process; a bad file only marks the read as failed.
void onJpegError(j_common_ptr info) {
    reinterpret_cast<JpegError*>(info->err)->failed = true;
}

// Leaves out untouched on failure, so the caller keeps the 1 by 1 canvas that load put there.
bool loadJpeg(const std::string& path, Canvas& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    // A JPEG file starts with these two bytes, so a file of another kind with a JPEG name is
    // refused before the decoder sees it.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onJpegError;
    jpeg_create_decompress(&info);
    // The decoder reads straight from this buffer, so bytes must live until the decompressor is
    // destroyed.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || err.failed) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (err.failed || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    Canvas c(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    std::vector<unsigned char> row(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height && !err.failed) {
        int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        for (int x = 0; x < c.width(); ++x) {
            // Alpha is full, so premultiplied and straight colour are the same: 10, 20, 30 becomes
            // 0xff0a141e.
            uint32_t p = 0xff000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
            std::memcpy(data + y * stride + x * 4, &p, 4);
        }
    }
    // A picture counts only when all its lines were read, which jpeg_finish_decompress also
    // requires.
    bool ok = !err.failed && info.output_scanline == info.output_height;
    if (ok) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The pixels were written behind cairo's back, so it must be told to drop anything it has
    // cached about them.
    cairo_surface_mark_dirty(c.surface());
    if (ok) out = std::move(c);
    return ok;
}

}  // namespace

bool Canvas::load(const std::string& path, Canvas& out) {
    out = Canvas(1, 1);
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return loadJpeg(path, out);
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Even a failed read returns a surface object that has to be released.
        cairo_surface_destroy(s);
        return false;
    }
    // Cairo may give a PNG surface another pixel format, so it is repainted onto an ARGB32 canvas,
    // the layout that pixel() reads.
    Canvas c(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(c.cr(), s, 0, 0);
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(c.cr());
    // The context moves into out together with the surface, so the normal blending operator must
    // be back before then.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    cairo_surface_destroy(s);
    out = std::move(c);
    return true;
}

}  // namespace pic
