// The interface font loaded on a worker: the main thread takes the worker's
// font map as its default, in which text has the size it has in a font map
// the toolkit would make; a warm-up never taken leaves the default alone.
// No display is needed: without one the warm-up uses the toolkit's default
// font name and the backend's default font options.

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <utility>

#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gtk_font_warm_up.h"

namespace lexora::gtk {
namespace {

// The pixel size of a menu title laid out in a context of `fontMap`.
std::pair<int, int> titleSize(PangoFontMap* fontMap) {
    auto context = GRef<PangoContext>::adopt(pango_font_map_create_context(fontMap));
    pango_cairo_context_set_resolution(context.get(), 96);
    PangoFontDescription* description = pango_font_description_from_string("Sans 10");
    pango_context_set_font_description(context.get(), description);
    pango_font_description_free(description);
    auto layout = GRef<PangoLayout>::adopt(pango_layout_new(context.get()));
    pango_layout_set_text(layout.get(), "File", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout.get(), &width, &height);
    return {width, height};
}

TEST(FontWarmUp, TheMainThreadTakesTheWorkersFontMapAndTextKeepsItsSize) {
    auto earlier = GRef<PangoFontMap>::retain(pango_cairo_font_map_get_default());
    auto own = GRef<PangoFontMap>::adopt(pango_cairo_font_map_new());

    auto warmUp = FontWarmUp::start();
    warmUp->adopt();
    PangoFontMap* adopted = pango_cairo_font_map_get_default();
    EXPECT_NE(adopted, earlier.get());
    EXPECT_EQ(G_OBJECT_TYPE(adopted), G_OBJECT_TYPE(own.get()));

    // A second call, and the end of the warm-up, leave the default as it is
    // and in use.
    warmUp->adopt();
    warmUp.reset();
    EXPECT_EQ(pango_cairo_font_map_get_default(), adopted);
    const auto size = titleSize(adopted);
    EXPECT_GT(size.first, 0);
    EXPECT_EQ(size, titleSize(own.get()));
}

TEST(FontWarmUp, AWarmUpNeverTakenLeavesTheDefaultAlone) {
    PangoFontMap* current = pango_cairo_font_map_get_default();
    FontWarmUp::start().reset();
    EXPECT_EQ(pango_cairo_font_map_get_default(), current);
}

}  // namespace
}  // namespace lexora::gtk
