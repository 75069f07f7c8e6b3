#pragma once
// The requests of the application's schemes that one web view has running:
// each engine request becomes a task of the delegate, answered or released
// by its id.

#include <cstddef>
#include <cstdint>
#include <map>

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view.h"

namespace lexora::gtk {

class GtkSchemeTasks {
public:
    explicit GtkSchemeTasks(platform::WebViewDelegate& delegate) : delegate_(delegate) {}
    GtkSchemeTasks(const GtkSchemeTasks&) = delete;
    GtkSchemeTasks& operator=(const GtkSchemeTasks&) = delete;

    // The most of a request body that is read (one byte past it is, so that
    // the core can refuse the body).
    void setBodyLimit(std::size_t limit) { bodyLimit_ = limit; }
    // Hands the engine's request to the delegate as a new task.
    void start(WebKitURISchemeRequest* request);
    void respond(std::uint64_t taskId, const platform::SchemeResponse& response);
    // Finishes the request with an error; nothing for a task not running.
    void release(std::uint64_t taskId);
    // Releases the requests of documents the main frame has left.
    void abandonAll();
    // Forgets every request without answering it.
    void clear() { tasks_.clear(); }

private:
    platform::WebViewDelegate& delegate_;
    std::map<std::uint64_t, GRef<WebKitURISchemeRequest>> tasks_;
    std::uint64_t nextTask_ = 1;
    std::size_t bodyLimit_ = 0;
};

}  // namespace lexora::gtk
