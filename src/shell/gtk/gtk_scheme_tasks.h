#pragma once
// The requests of the application's schemes that one web view has running:
// each engine request becomes a task of the scheme client, answered or released
// by its id. Only a request's method, address and headers are passed on; its
// body is never read.

#include <cstddef>
#include <cstdint>
#include <map>

#include <webkit2/webkit2.h>

#include "shell/gtk/gobject_ref.h"
#include "shell/platform/web_view_clients.h"

namespace lexora::gtk {

class GtkSchemeTasks {
public:
    explicit GtkSchemeTasks(platform::SchemeClient& scheme) : scheme_(scheme) {}
    GtkSchemeTasks(const GtkSchemeTasks&) = delete;
    GtkSchemeTasks& operator=(const GtkSchemeTasks&) = delete;

    // Hands the engine's request to the scheme client as a new task.
    void start(WebKitURISchemeRequest* request);
    void respond(std::uint64_t taskId, const platform::SchemeResponse& response);
    // Finishes the request with an error; nothing for a task not running.
    void release(std::uint64_t taskId);
    // Releases the requests of documents the main frame has left.
    void abandonAll();
    // Forgets every request without answering it.
    void clear() { tasks_.clear(); }

private:
    platform::SchemeClient& scheme_;
    std::map<std::uint64_t, GRef<WebKitURISchemeRequest>> tasks_;
    std::uint64_t nextTask_ = 1;
};

}  // namespace lexora::gtk
