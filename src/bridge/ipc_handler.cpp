#include "bridge/ipc_handler.h"

#include <algorithm>

#include "base/wire_names.h"
#include "base/request_limits.h"
#include "bridge/bounded_json.h"
#include "bridge/http_header.h"
#include "bridge/message_reply_script.h"
#include "bridge/scheme_request_decoder.h"
#include "bridge/script_message_decoder.h"
#include "bridge/script_template.h"

namespace lexora::bridge {
namespace {

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Every response carries these, set last so that they replace earlier values.
SchemeResponse withAccessControl(SchemeResponse response) {
    setHeader(response.headers, "Access-Control-Allow-Origin", "*");
    setHeader(response.headers, "Access-Control-Expose-Headers", wire::ResponseHeader);
    return response;
}

SchemeResponse textResponse(int status, std::string_view message) {
    return withAccessControl({status, {{"Content-Type", "text/plain"}}, bytesOf(message)});
}

}  // namespace

SchemeResponse schemeResponseFor(const BridgeReply& reply) {
    SchemeResponse response;
    response.status = 200;
    response.headers.reserve(4);
    if (const auto* json = std::get_if<BridgeReply::Json>(&reply.outcome)) {
        response.headers.emplace_back(wire::ResponseHeader, "ok");
        response.headers.emplace_back("Content-Type", "application/json");
        response.body = bytesOf(json->text);
    } else if (const auto* bytes = std::get_if<BridgeReply::Bytes>(&reply.outcome)) {
        response.headers.emplace_back(wire::ResponseHeader, "ok");
        response.headers.emplace_back("Content-Type", "application/octet-stream");
        response.body = bytes->bytes;
    } else {
        response.headers.emplace_back(wire::ResponseHeader, "error");
        response.headers.emplace_back("Content-Type", "application/json");
        response.body = bytesOf(jsonText(std::get<BridgeReply::Error>(reply.outcome).value));
    }
    return withAccessControl(std::move(response));
}

IpcHandler::IpcHandler(IpcContext context)
    : context_(std::move(context)), documentKeys_(context_.invokeKey), router_(context_, documentKeys_) {}

void IpcHandler::handleSchemeRequest(const std::string& webviewLabel, const SchemeRequest& request,
                                     std::function<void(SchemeResponse)> responder) const {
    if (request.method == "OPTIONS") {
        responder(withAccessControl({200, {{"Access-Control-Allow-Headers", "*"}}, {}}));
        return;
    }
    if (request.method != "POST") {
        responder(textResponse(405, "only POST and OPTIONS are allowed"));
        return;
    }
    if (!context_.windowLabelOf(webviewLabel)) {
        responder(textResponse(500, "failed to acquire webview reference"));
        return;
    }
    auto head = decodeSchemeRequestHead(request);
    if (!head) {
        responder(textResponse(500, head.error().message));
        return;
    }
    // The payload is decoded only for a request with the right key: one
    // with a wrong key is dropped here, unanswered.
    if (!router_.acceptsKey(webviewLabel, head.value().request.invokeKey))
        return;
    auto decoded = decodeSchemeRequestPayload(std::move(head).value(), request);
    if (!decoded) {
        responder(textResponse(500, decoded.error().message));
        return;
    }
    const BridgeRequest& bridgeRequest = decoded.value();
    auto sink = ReplySink::create(bridgeRequest.callback, bridgeRequest.error,
                                  [responder = std::move(responder)](BridgeReply reply) {
                                      responder(schemeResponseFor(reply));
                                  });
    router_.route(bridgeRequest, webviewLabel, std::move(sink));
}

std::string messageErrorsSummary(std::size_t count) {
    return "JSON error: " + std::to_string(count) + " more malformed messages within 1 s (not reported one by one)";
}

void IpcHandler::reportMessageError(const std::string& webviewLabel, const std::string& text,
                                    const std::function<void(std::string script)>& evaluate) const {
    auto limit = messageErrors_.try_emplace(webviewLabel, kMessageErrorsPerSecond, std::chrono::seconds(1)).first;
    const LogRateLimit::Take take = limit->second.record(context_.now(), 1);
    if (take.summaryOfEarlier)
        evaluate(consoleErrorScript(messageErrorsSummary(*take.summaryOfEarlier)));
    if (take.lines > 0)
        evaluate(consoleErrorScript(text));
}

std::optional<std::chrono::milliseconds> IpcHandler::flushMessageErrors(
    const std::string& webviewLabel, const std::function<void(std::string script)>& evaluate) const {
    auto limit = messageErrors_.find(webviewLabel);
    if (limit == messageErrors_.end())
        return std::nullopt;
    const auto now = context_.now();
    const std::optional<std::size_t> due = limit->second.summaryDue(now);
    std::optional<std::chrono::milliseconds> next;
    if (const auto at = limit->second.summaryTime())
        next = std::max(std::chrono::ceil<std::chrono::milliseconds>(*at - now), std::chrono::milliseconds(1));
    if (due)
        evaluate(consoleErrorScript(messageErrorsSummary(*due)));
    return next;
}

void IpcHandler::handleScriptMessage(const std::string& webviewLabel, const std::string& pageUrl,
                                     std::optional<std::string_view> text,
                                     std::function<void(std::string script)> evaluate) const {
    if (!context_.windowLabelOf(webviewLabel))
        return;
    auto page = Url::parse(pageUrl);
    if (!page)
        return;  // the web view always reports a parseable URL
    if (!text) {
        reportMessageError(webviewLabel, "JSON error: " + messageTooLargeMessage(), evaluate);
        return;
    }
    auto decoded = decodeScriptMessage(*text, page.value());
    if (!decoded) {
        reportMessageError(webviewLabel, "JSON error: " + decoded.error().message, evaluate);
        return;
    }
    const BridgeRequest& bridgeRequest = decoded.value();
    const std::uint32_t callback = bridgeRequest.callback;
    const std::uint32_t error = bridgeRequest.error;
    auto sink = ReplySink::create(callback, error, [evaluate = std::move(evaluate), callback, error](BridgeReply reply) {
        evaluate(runCallbackScript(reply, callback, error));
    });
    router_.route(bridgeRequest, webviewLabel, std::move(sink));
}

}  // namespace lexora::bridge
