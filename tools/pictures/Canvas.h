// A small drawing surface for the pictures tool: cairo paths and fills, pango text, and PNG/JPEG
// files written atomically (temporary file beside the target, renamed when whole).
// Depends on cairo, pango (pangocairo) and libjpeg.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace pic {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    // 0xRRGGBB
    static Color hex(uint32_t rgb, double alpha = 1.0);
    Color lighter(double amount) const;  // towards white, 0..1
    Color darker(double amount) const;   // towards black, 0..1
    Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    std::string font = "Comic Neue";  // a CJK fallback is added for Chinese words
    double size = 20;                 // pixels
    bool bold = true;
    Color color = Color::hex(0x5a3a22);
    Color outline = Color::hex(0xffffff);
    double outlineWidth = 0;  // pixels; 0 draws no outline
    double embolden = 0;      // pixels of extra stroke in the text's own colour (small digits)
    Align align = Align::Centre;
};

class Canvas {
public:
    // cairo's image surfaces stop here; a larger canvas cannot be drawn or saved.
    static constexpr int kLargestSide = 32767;
    // The JPEG quality of the game's pictures (the browser build asks for less).
    static constexpr int kJpegQuality = 88;

    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The cairo context, for recipes that build their own paths (origin top left, y down).
    cairo_t* cr() const { return cr_; }

    void clear(Color c);
    void setColor(Color c);
    // Path helpers; they start a new path.
    void roundedRectPath(double x, double y, double w, double h, double radius);
    void fillRoundedRect(double x, double y, double w, double h, double radius, Color fill);
    void strokeRoundedRect(double x, double y, double w, double h, double radius, Color edge, double lineWidth);
    // A vertical two-colour gradient inside a rounded rectangle.
    void gradientRoundedRect(double x, double y, double w, double h, double radius, Color top, Color bottom);
    void fillCircle(double cx, double cy, double radius, Color fill);
    void strokeCircle(double cx, double cy, double radius, Color edge, double lineWidth);
    void fillEllipse(double cx, double cy, double rx, double ry, Color fill);
    void line(double x0, double y0, double x1, double y1, Color c, double lineWidth);

    // Text laid out in the box (x, y, w, h), vertically centred, wrapped at w. Returns the laid-out
    // height in pixels. Text too wide for one line at the given size is shrunk until it fits.
    double text(const std::string& utf8, double x, double y, double w, double h, const TextStyle& style);
    // Width and height of one line of text in pixels.
    void measure(const std::string& utf8, const TextStyle& style, double& w, double& h) const;

    // Draws another canvas with its top left at (x, y), scaled.
    void draw(const Canvas& other, double x, double y, double scale = 1.0, double alpha = 1.0);
    void draw(const Canvas& other, double x, double y, double sx, double sy, double alpha);

    // The pixel at (x, y) as straight (not premultiplied) RGBA 0..255.
    void pixel(int x, int y, uint8_t rgba[4]) const;

    // Write the picture; the extension of `path` picks the format (".jpg"/".jpeg" or PNG).
    // False with one log line when the file cannot be written; nothing half-written is left.
    bool save(const std::string& path, int jpegQuality = kJpegQuality) const;
    bool savePng(const std::string& path) const;
    bool saveJpeg(const std::string& path, int quality = kJpegQuality) const;

    // Reads a PNG or JPEG file; a 1 by 1 canvas and false when the file is unreadable.
    static bool load(const std::string& path, Canvas& out);

    cairo_surface_t* surface() const { return surface_; }

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Makes the directories of a file path; false when one cannot be made.
bool makeParentDirectories(const std::string& path);

}  // namespace pic
