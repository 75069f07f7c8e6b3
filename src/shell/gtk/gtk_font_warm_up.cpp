#include "shell/gtk/gtk_font_warm_up.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include "base/main_thread.h"
#include "base/thread_name.h"

namespace lexora::gtk {

std::unique_ptr<FontWarmUp> FontWarmUp::start() {
    LEXORA_ASSERT_MAIN_THREAD();
    Settings settings;
    gchar* fontName = nullptr;
    if (GtkSettings* toolkit = gtk_settings_get_default())
        g_object_get(toolkit, "gtk-font-name", &fontName, nullptr);
    settings.fontName = fontName ? fontName : "Sans 10";
    g_free(fontName);
    // What the toolkit gives every widget's text context: the screen's
    // resolution and font options.
    if (GdkScreen* screen = gdk_screen_get_default()) {
        if (const double resolution = gdk_screen_get_resolution(screen); resolution > 0)
            settings.resolution = resolution;
        if (const cairo_font_options_t* options = gdk_screen_get_font_options(screen))
            settings.fontOptions.reset(cairo_font_options_copy(options));
    }
    return std::unique_ptr<FontWarmUp>(new FontWarmUp(std::move(settings)));
}

FontWarmUp::FontWarmUp(Settings settings) : settings_(std::move(settings)) {
    worker_ = std::thread([this] {
        nameCurrentThread("font warm-up");
        fontMap_ = warm(settings_);
    });
}

PangoFontMap* FontWarmUp::warm(const Settings& settings) {
    PangoFontMap* fontMap = pango_cairo_font_map_new();
    if (fontMap == nullptr)
        return nullptr;
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context, settings.resolution);
    if (settings.fontOptions)
        pango_cairo_context_set_font_options(context, settings.fontOptions.get());
    pango_context_set_language(context, pango_language_get_default());
    PangoFontDescription* description = pango_font_description_from_string(settings.fontName.c_str());
    pango_context_set_font_description(context, description);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, "File", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    return fontMap;
}

void FontWarmUp::adopt() {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!worker_.joinable())
        return;
    worker_.join();
    // Without a font map of the worker's the toolkit makes its own, as it
    // would have: only the time is lost.
    if (fontMap_ != nullptr) {
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fontMap_));
        g_object_unref(fontMap_);
        fontMap_ = nullptr;
    }
}

FontWarmUp::~FontWarmUp() {
    if (worker_.joinable())
        worker_.join();
    if (fontMap_ != nullptr)
        g_object_unref(fontMap_);
}

}  // namespace lexora::gtk
