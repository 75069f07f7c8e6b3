// The scheme tasks of a web view: each engine task of the application's
// schemes becomes a task of the scheme client, answered or failed by its id.

#include "shell/cocoa/cocoa_web_view.h"

#include <algorithm>

#include "base/main_thread.h"
#include "base/programming_error.h"
#include "shell/cocoa/cocoa_strings.h"

namespace lexora::cocoa {

namespace {

// The request as the core reads it; the body from HTTPBody or the body
// stream, at most bodyLimit bytes and one more (so that the core sees a
// longer body is too long).
Result<platform::SchemeRequest> buildRequest(NSURLRequest* request, std::size_t bodyLimit) {
    const std::size_t kept = bodyLimit + 1;
    platform::SchemeRequest built;
    built.url = absoluteString(request.URL);
    built.method = request.HTTPMethod ? toStdString(request.HTTPMethod) : "GET";
    for (NSString* name in request.allHTTPHeaderFields)
        built.headers.emplace_back(toStdString(name), toStdString(request.allHTTPHeaderFields[name]));
    if (NSData* body = request.HTTPBody) {
        const auto* bytes = static_cast<const std::uint8_t*>(body.bytes);
        built.body.assign(bytes, bytes + std::min<std::size_t>(body.length, kept));
        return built;
    }
    NSInputStream* stream = request.HTTPBodyStream;
    if (!stream)
        return built;
    [stream open];
    std::uint8_t chunk[16384];
    while (built.body.size() < kept) {
        NSInteger read = [stream read:chunk maxLength:std::min(sizeof chunk, kept - built.body.size())];
        if (read < 0) {
            [stream close];
            return makeError("cannot read the request body: " + toStdString(stream.streamError.localizedDescription));
        }
        if (read == 0)
            break;
        built.body.insert(built.body.end(), chunk, chunk + read);
    }
    [stream close];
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
    scheme_.startUrlSchemeTask(id, scheme, buildRequest(task.request, schemeRequestBodyLimit_));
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
