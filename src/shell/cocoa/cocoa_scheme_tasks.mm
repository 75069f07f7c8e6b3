// The scheme tasks of a web view: each engine task of the application's
// schemes becomes a task of the scheme client, answered or failed by its id.

#include "shell/cocoa/cocoa_web_view.h"

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/cocoa/cocoa_strings.h"

namespace lexora::cocoa {

namespace {

// The request as the core reads it: its URL, method and header fields. Its
// body (HTTPBody, HTTPBodyStream) is never read; the bridge's payload
// travels in a header field, on every backend alike.
Result<platform::SchemeRequest> buildRequest(NSURLRequest* request) {
    platform::SchemeRequest built;
    built.url = absoluteString(request.URL);
    built.method = request.HTTPMethod ? toStdString(request.HTTPMethod) : "GET";
    for (NSString* name in request.allHTTPHeaderFields)
        built.headers.emplace_back(toStdString(name), toStdString(request.allHTTPHeaderFields[name]));
    return built;
}

// NSHTTPURLResponse takes a dictionary: repeated fields are joined with
// ", " as HTTP allows.
NSDictionary<NSString*, NSString*>* headerFields(const platform::HeaderList& headers) {
    NSMutableDictionary<NSString*, NSString*>* fields = [NSMutableDictionary dictionary];
    for (const auto& [name, value] : headers) {
        NSString* key = toNSString(name);
        NSString* earlier = fields[key];
        fields[key] = earlier ? [NSString stringWithFormat:@"%@, %@", earlier, toNSString(value)] : toNSString(value);
    }
    return fields;
}

}  // namespace

void CocoaWebView::startSchemeTask(const std::string& scheme, id<WKURLSchemeTask> task) {
    const std::uint64_t id = nextTaskId_++;
    tasks_.emplace(id, task);
    scheme_.startUrlSchemeTask(id, scheme, buildRequest(task.request));
}

void CocoaWebView::stopSchemeTask(id<WKURLSchemeTask> task) {
    for (auto entry = tasks_.begin(); entry != tasks_.end(); ++entry) {
        if (entry->second == task) {
            const std::uint64_t id = entry->first;
            // The engine no longer takes an answer for it.
            tasks_.erase(entry);
            scheme_.stopUrlSchemeTask(id);
            return;
        }
    }
}

void CocoaWebView::releaseSchemeTask(std::uint64_t taskId) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "a scheme task that is not running");
    id<WKURLSchemeTask> task = found->second;
    tasks_.erase(found);
    // The engine frees the request; the page sees its load fail.
    [task didFailWithError:[NSError errorWithDomain:NSURLErrorDomain code:NSURLErrorCancelled userInfo:nil]];
}

void CocoaWebView::respondToSchemeTask(std::uint64_t taskId, const platform::SchemeResponse& response) {
    LEXORA_ASSERT_MAIN_THREAD();
    auto found = tasks_.find(taskId);
    LEXORA_ASSERT(found != tasks_.end(), "a scheme task that is not running");
    id<WKURLSchemeTask> task = found->second;
    tasks_.erase(found);
    NSHTTPURLResponse* head = [[NSHTTPURLResponse alloc] initWithURL:task.request.URL
                                                          statusCode:response.status
                                                         HTTPVersion:@"HTTP/1.1"
                                                        headerFields:headerFields(response.headers)];
    [task didReceiveResponse:head];
    [task didReceiveData:toNSData(response.body)];
    [task didFinish];
}

}  // namespace lexora::cocoa
