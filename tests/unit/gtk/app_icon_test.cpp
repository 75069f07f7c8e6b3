// The application's icon comes from one set (packaging/linux/icons/): the
// compiled-in window icon is the 32x32 PNG's pixels, and the icon set compiled
// into the GTK backend answers the application id at every size with the
// PNG of that size, as the installed icon theme does.

#include <gtest/gtest.h>

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "base/product_identity.h"
#include "settings/default_icon.h"
#include "shell/gtk/gobject_ref.h"
#include "shell/gtk/gtk_app_icon.h"

namespace lexora::gtk {
namespace {

const std::string IconDirectory = LEXORA_ICON_DIR;

// RGBA rows without the pixbuf's row padding.
std::vector<std::uint8_t> rgbaPixels(GdkPixbuf* pixbuf) {
    std::vector<std::uint8_t> pixels;
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guint8* data = gdk_pixbuf_read_pixels(pixbuf);
    for (int row = 0; row < height; ++row)
        pixels.insert(pixels.end(), data + row * stride, data + row * stride + width * 4);
    return pixels;
}

GRef<GdkPixbuf> loadPng(int size) {
    GError* error = nullptr;
    const std::string path = IconDirectory + "/" + std::to_string(size) + ".png";
    auto pixbuf = GRef<GdkPixbuf>::adopt(gdk_pixbuf_new_from_file(path.c_str(), &error));
    EXPECT_EQ(error, nullptr) << path << ": " << (error ? error->message : "");
    if (error)
        g_error_free(error);
    return pixbuf;
}

TEST(ApplicationIcon, TheCompiledInWindowIconIsThe32PixelPng) {
    auto png = loadPng(32);
    ASSERT_TRUE(png);
    ASSERT_EQ(gdk_pixbuf_get_width(png.get()), 32);
    ASSERT_EQ(gdk_pixbuf_get_height(png.get()), 32);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(png.get()));
    const auto icon = settings::defaultIcon();
    EXPECT_EQ(rgbaPixels(png.get()), std::vector<std::uint8_t>(icon.begin(), icon.end()));
}

TEST(ApplicationIcon, TheCompiledInIconSetAnswersTheApplicationIdAtEverySize) {
    // A search path holding only the fallback theme's index, as the system's
    // hicolor theme has it, and no icon: only the compiled-in set can answer.
    char pattern[] = "/tmp/lexora-icons-XXXXXX";
    ASSERT_NE(g_mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    ASSERT_EQ(g_mkdir_with_parents((root + "/hicolor").c_str(), 0700), 0);
    const std::string index = "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps,48x48/apps,128x128/apps,256x256/apps\n"
                              "[32x32/apps]\nSize=32\nType=Fixed\n[48x48/apps]\nSize=48\nType=Fixed\n"
                              "[128x128/apps]\nSize=128\nType=Fixed\n[256x256/apps]\nSize=256\nType=Fixed\n";
    const std::string indexPath = root + "/hicolor/index.theme";
    ASSERT_TRUE(g_file_set_contents(indexPath.c_str(), index.c_str(), -1, nullptr));
    auto theme = GRef<GtkIconTheme>::adopt(gtk_icon_theme_new());
    const gchar* path[] = {root.c_str()};
    gtk_icon_theme_set_search_path(theme.get(), path, 1);
    EXPECT_FALSE(gtk_icon_theme_has_icon(theme.get(), product::identifier));
    addApplicationIcons(theme.get());
    ASSERT_TRUE(gtk_icon_theme_has_icon(theme.get(), product::identifier));
    for (const int size : {32, 48, 128, 256}) {
        SCOPED_TRACE(size);
        GError* error = nullptr;
        auto found = GRef<GdkPixbuf>::adopt(gtk_icon_theme_load_icon(theme.get(), product::identifier, size,
                                                                      GTK_ICON_LOOKUP_FORCE_SIZE, &error));
        ASSERT_TRUE(found) << (error ? error->message : "");
        auto png = loadPng(size);
        ASSERT_TRUE(png);
        ASSERT_EQ(gdk_pixbuf_get_width(found.get()), size);
        EXPECT_EQ(rgbaPixels(found.get()), rgbaPixels(png.get()));
    }
    g_remove(indexPath.c_str());
    g_remove((root + "/hicolor").c_str());
    g_remove(root.c_str());
}

}  // namespace
}  // namespace lexora::gtk
