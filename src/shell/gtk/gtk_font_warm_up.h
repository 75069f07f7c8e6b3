#pragma once
// The toolkit's first text layout loads the user-interface font: the font
// set for its description, the face and its shaping tables. The window's
// placement needs the menu bar's height before the page can be asked for, so
// that work would sit on the main thread on the way to the page. FontWarmUp
// does it on a worker thread, into a font map of its own, while the main
// thread registers the application; the main thread then takes that font map
// as its default, and the toolkit's first layout finds the font loaded. The
// font map is the same kind the toolkit would have made, with the same
// description, resolution and font options: nothing drawn differs.

#include <memory>
#include <string>
#include <thread>

#include <cairo.h>
#include <pango/pango.h>

#include "shell/gtk/gobject_ref.h"

namespace lexora::gtk {

class FontWarmUp {
public:
    // Reads the toolkit's font settings (on the main thread, after the
    // toolkit's start) and starts the worker.
    static std::unique_ptr<FontWarmUp> start();
    // Waits for the worker and makes its font map the calling (main)
    // thread's default. Call before the first widget lays out text; a second
    // call does nothing.
    void adopt();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    struct Settings {
        std::string fontName;
        double resolution = 96;
        // Null: the backend's defaults.
        GUnique<cairo_font_options_t, cairo_font_options_destroy> fontOptions;
    };
    explicit FontWarmUp(Settings settings);
    // The worker: a font map, one layout of a menu title in it.
    static PangoFontMap* warm(const Settings& settings);

    Settings settings_;
    PangoFontMap* fontMap_ = nullptr;  // written by the worker, read after the join
    std::thread worker_;
};

}  // namespace lexora::gtk
