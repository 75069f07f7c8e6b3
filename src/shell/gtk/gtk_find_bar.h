#pragma once
// The find bar above the page: a search entry with Previous match, Next
// match, the count of matches and Close find bar, searching through the engine's find controller.
// Its widgets are made on first use: their icons load the icon theme and
// the SVG loader, which start-up has no use for.

#include <optional>

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

class GtkFindBar {
public:
    // The bar goes into `container` (a vertical box) above `view`.
    GtkFindBar(WebKitWebView* view, GtkWidget* container, platform::UiClient& ui);
    ~GtkFindBar();
    GtkFindBar(const GtkFindBar&) = delete;
    GtkFindBar& operator=(const GtkFindBar&) = delete;

    // Shows the bar with its text selected, searching again for that text.
    void show(const platform::FindOptions& options);
    // The next or previous match of the bar's text.
    void findAgain(platform::FindDirection direction, const platform::FindOptions& options);

private:
    void build();
    void search();
    void close();
    // Tells the UI client whether the bar shows and has text.
    void report();
    static void onFindChanged(GtkSearchEntry*, gpointer self);
    static gboolean onFindKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static void onFindNextMatch(GtkSearchEntry*, gpointer self);
    static void onFindPreviousMatch(GtkSearchEntry*, gpointer self);
    static void onFindStop(GtkSearchEntry*, gpointer self);
    static void onFoundText(WebKitFindController*, guint matches, gpointer self);
    static void onFailedToFind(WebKitFindController*, gpointer self);

    WebKitWebView* view_;
    GtkWidget* container_;
    platform::UiClient& ui_;
    // Owned by the container once made.
    GtkWidget* findBar_ = nullptr;
    GRef<GtkWidget> findEntry_;
    GtkWidget* findCount_ = nullptr;
    platform::FindOptions findOptions_;
    // The search the engine runs is a step to the next or previous match.
    std::optional<platform::FindDirection> findStep_;
};

}  // namespace lexora::gtk
