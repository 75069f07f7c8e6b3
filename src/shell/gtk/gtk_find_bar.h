#pragma once
// The find bar above the page: a search entry with Find Previous, Find Next
// and the count of matches, searching through the engine's find controller.
// Its widgets are made on first use: their icons load the icon theme and
// the SVG loader, which start-up has no use for.

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view.h"

namespace lexora::gtk {

class GtkFindBar {
public:
    // The bar goes into `container` (a vertical box) above `view`.
    GtkFindBar(WebKitWebView* view, GtkWidget* container, platform::WebViewDelegate& delegate);
    ~GtkFindBar();
    GtkFindBar(const GtkFindBar&) = delete;
    GtkFindBar& operator=(const GtkFindBar&) = delete;

    // Shows the bar with its text selected, searching again for that text.
    void show(const platform::FindOptions& options);
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options);

private:
    void build();
    void search();
    void close();
    static void onFindChanged(GtkSearchEntry*, gpointer self);
    static gboolean onFindKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static void onFindNextMatch(GtkSearchEntry*, gpointer self);
    static void onFindPreviousMatch(GtkSearchEntry*, gpointer self);
    static void onFindStop(GtkSearchEntry*, gpointer self);
    static void onFoundText(WebKitFindController*, guint matches, gpointer self);
    static void onFailedToFind(WebKitFindController*, gpointer self);

    WebKitWebView* view_;
    GtkWidget* container_;
    platform::WebViewDelegate& delegate_;
    // Owned by the container once made.
    GtkWidget* findBar_ = nullptr;
    GRef<GtkWidget> findEntry_;
    GtkWidget* findCount_ = nullptr;
    platform::FindOptions findOptions_;
};

}  // namespace lexora::gtk
