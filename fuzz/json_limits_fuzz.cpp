// The limits on what a page sends: nesting depth and size, on the bounded
// JSON reader and on both decoders.
//
// The input's first line is a repeat count; the text is the rest of the input
// repeated that many times (up to a little over the size limit), so that
// short inputs reach deep nesting and large sizes.
//
// Checked: within the limits the bounded reader gives exactly the document
// reader's value, or its error text with echoed input cut to a short prefix;
// past the depth limit it refuses with the depth text, and only then; a text
// or payload past the size limit is refused with the size text by both
// decoders (the payload in its base64 field, as the request script sends
// it), and one within it never is; no error text grows with the input.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/wire_names.h"
#include "bridge/base64.h"
#include "bridge/bounded_json.h"
#include "bridge/scheme_request_decoder.h"
#include "bridge/script_message_decoder.h"
#include "document_message_decoder.h"
#include "fuzz_input.h"

namespace {

using lexora::fuzz::check;

constexpr std::size_t MaxText = lexora::kMaxRequestBodyBytes + 4096;

std::string repeated(std::string_view input) {
    const std::size_t end = input.find('\n');
    std::size_t times = 1;
    if (end != std::string_view::npos) {
        times = 0;
        for (const char c : input.substr(0, std::min<std::size_t>(end, 7)))
            times = c >= '0' && c <= '9' ? times * 10 + static_cast<std::size_t>(c - '0') : times;
        input.remove_prefix(end + 1);
    }
    std::string text;
    if (input.empty())
        return text;
    times = std::min(times, MaxText / input.size() + 1);
    text.reserve(std::min(times * input.size(), MaxText));
    for (std::size_t i = 0; i < times && text.size() < MaxText; ++i)
        text.append(input.substr(0, MaxText - text.size()));
    return text;
}

void checkBoundedReader(const std::string& text) {
    const auto bounded = lexora::bridge::parseBoundedJson(text);
    if (!bounded.ok() && bounded.error().message == lexora::bridge::jsonTooDeepMessage()) {
        check(lexora::fuzz::nestingDepth(text) > lexora::kMaxJsonDepth, "refused as too deep, but is not");
        return;
    }
    check(bounded.ok() || bounded.error().message.size() <= 400, "an error text that grows with the input",
          bounded.ok() ? std::string() : bounded.error().message);
    std::string reference;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::exception& e) {
        reference = e.what();
    }
    check(bounded.ok() == reference.empty(), "reads where the document reader does not, or the other way round");
    if (!bounded.ok()) {
        check(lexora::fuzz::sameButForCuts(bounded.error().message, reference),
              "an error text differs from the document reader's", bounded.error().message);
        return;
    }
    check(lexora::fuzz::nestingDepth(text) <= lexora::kMaxJsonDepth, "a text past the depth limit was read");
    check(bounded.value() == document, "a value differs from the document reader's");
}

void checkSizeLimit(const std::string& text) {
    const bool over = text.size() > lexora::kMaxRequestBodyBytes;
    const auto page = lexora::Url::parse("https://localhost:8443/").value();
    const auto message = lexora::bridge::decodeScriptMessage(text, page);
    const bool messageTooLarge = !message.ok() && message.error().message == lexora::bridge::messageTooLargeMessage();
    check(messageTooLarge == over, "a message refused as too large, or one too large not refused");

    lexora::SchemeRequest request;
    request.url = "ipc://localhost/greet";
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}, {lexora::wire::InvokeKeyHeader, "k"},
                       {"Origin", "https://localhost:8443"}, {lexora::wire::CallbackHeader, "1"}, {lexora::wire::ErrorHeader, "2"},
                       {lexora::wire::PayloadHeader, lexora::bridge::base64Encode(
                                                         {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})}};
    const auto decoded = lexora::bridge::decodeSchemeRequest(request);
    const bool payloadTooLarge = !decoded.ok() && decoded.error().message == lexora::bridge::bodyTooLargeMessage();
    check(payloadTooLarge == over, "a payload refused as too large, or one too large not refused");
    if (!decoded.ok())
        check(decoded.error().message.size() <= 400, "an error text that grows with the input",
              decoded.error().message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = repeated(lexora::fuzz::asText(data, size));
    if (text.size() <= lexora::kMaxRequestBodyBytes)
        checkBoundedReader(text);
    checkSizeLimit(text);
    return 0;
}
