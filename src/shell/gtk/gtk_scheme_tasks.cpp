#include "shell/gtk/gtk_scheme_tasks.h"

#include <libsoup/soup.h>

#include "base/main_thread.h"
#include "base/programming_error.h"

namespace lexora::gtk {

namespace {

Result<platform::SchemeRequest> buildRequest(WebKitURISchemeRequest* request) {
    platform::SchemeRequest built;
    built.url = webkit_uri_scheme_request_get_uri(request);
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    built.method = method ? method : "GET";
    struct Collected {
        platform::HeaderList* headers;
        bool valid;
    } collected{&built.headers, true};
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        soup_message_headers_foreach(
            headers,
            [](const char* name, const char* value, gpointer data) {
                auto* target = static_cast<Collected*>(data);
                if (!g_utf8_validate(value, -1, nullptr))
                    target->valid = false;
                target->headers->emplace_back(name, value);
            },
            &collected);
    }
    if (!collected.valid)
        return makeError("a header value is not valid text");
    // No body is read: this engine cannot make the body stream of a body it
    // holds as a blob (webkit_uri_scheme_request_get_http_body faults for
    // it), and nothing tells such a body apart beforehand. The bridge's
    // payload travels in a header field instead.
    return built;
}

}  // namespace

void GtkSchemeTasks::start(WebKitURISchemeRequest* request) {
    std::uint64_t id = nextTask_++;
    tasks_.emplace(id, GRef<WebKitURISchemeRequest>::retain(request));
    // The engine tells nothing when it gives up a request; its page going
    // away (a new main-frame commit) is when that happens, see abandonAll.
    scheme_.startUrlSchemeTask(id, webkit_uri_scheme_request_get_scheme(request),
                               buildRequest(request));
}

void GtkSchemeTasks::respond(std::uint64_t taskId, const platform::SchemeResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "an answer to a scheme task that is not running");
    GRef<WebKitURISchemeRequest> request = std::move(found->second);
    tasks_.erase(found);

    GUnique<GBytes, g_bytes_unref> bytes(g_bytes_new(response.body.data(), response.body.size()));
    auto stream = GRef<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    auto answer = GRef<WebKitURISchemeResponse>::adopt(
        webkit_uri_scheme_response_new(stream.get(), gint64(response.body.size())));
    webkit_uri_scheme_response_set_status(answer.get(), guint(response.status), nullptr);
    // The page reads the content type from the header set; the engine's own
    // content type is set too, for the document loader.
    GUnique<SoupMessageHeaders, soup_message_headers_unref> headers(
        soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers.get(), name.c_str(), value.c_str());
        if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0)
            webkit_uri_scheme_response_set_content_type(answer.get(), value.c_str());
    }
    // The response takes the header set over.
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers.release());
    webkit_uri_scheme_request_finish_with_response(request.get(), answer.get());
}

void GtkSchemeTasks::release(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    if (found == tasks_.end())
        return;
    GRef<WebKitURISchemeRequest> request = std::move(found->second);
    tasks_.erase(found);
    // The engine keeps every request until it is finished or its page stops
    // it; dropping the reference alone would free nothing.
    GErrorHolder error;
    g_set_error_literal(error.out(), WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, "the request is never answered");
    webkit_uri_scheme_request_finish_error(request.get(), error.get());
}

void GtkSchemeTasks::abandonAll() {
    // A new main-frame document has committed, so every request still
    // unanswered came from a document that is gone: the engine has given it
    // up and would drop an answer. Releasing them here keeps requests that
    // are never answered (a wrong invoke key) from piling up for the life of
    // the web view.
    std::map<std::uint64_t, GRef<WebKitURISchemeRequest>> abandoned;
    abandoned.swap(tasks_);
    for (const auto& entry : abandoned)
        scheme_.stopUrlSchemeTask(entry.first);
}

}  // namespace lexora::gtk
