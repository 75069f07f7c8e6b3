// The `ipc` script message handler: the JSON text a page posts, decoded and
// then handled end to end.
//
// The input's first line is the URL of the posting document; the rest is
// the posted text.
//
// Checked: the decoder gives the plain document reader's result and error
// text (document_message_decoder.h) for every text within its limits, and
// refuses a text past them with the limit's own text; a text that is not
// valid JSON never decodes; a decoded message has
// the members of the JSON object; an undecodable text makes the page log
// exactly one "JSON error: " console message; a decoded message with a wrong
// invoke key gets nothing; one with the right key gets exactly one
// runCallback script, addressed to its error callback (nothing runs here but
// the channel fetch, which finds no data).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bounded_json.h"
#include "bridge/message_reply_script.h"
#include "bridge/script_message_decoder.h"
#include "bridge_fixture.h"
#include "document_message_decoder.h"
#include "fuzz_input.h"

namespace {

using lexora::fuzz::check;

void checkDecoded(const nlohmann::json& json, const lexora::bridge::BridgeRequest& request) {
    check(json.is_object(), "a message that is not an object decoded");
    check(json.at("cmd").get<std::string>() == request.command, "command differs");
    check(json.at("callback").get<std::uint64_t>() == request.callback, "callback differs");
    check(json.at("error").get<std::uint64_t>() == request.error, "error id differs");
    check(json.at("payload") == std::get<nlohmann::json>(request.body), "payload differs");
    check(json.at("__VESKA_INVOKE_KEY__").get<std::string>() == request.invokeKey, "invoke key differs");
    std::size_t headers = 0;
    if (const auto options = json.find("options"); options != json.end() && options->is_object())
        if (const auto members = options->find("headers"); members != options->end())
            headers = members->size();
    check(request.headers.size() == headers, "header count differs");
}

// The streaming decoder against the plain one over a whole document: the
// same request, or the same error text (echoed input cut), unless the text
// goes past a limit, which must then be what it reports.
void checkSameAsDocumentReader(std::string_view text, const lexora::Url& page,
                               const lexora::Result<lexora::bridge::BridgeRequest>& decoded) {
    using lexora::bridge::jsonTooDeepMessage;
    using lexora::bridge::messageTooLargeMessage;
    if (text.size() > lexora::kMaxRequestBodyBytes) {
        check(!decoded.ok() && decoded.error().message == messageTooLargeMessage(), "a message over the size limit "
              "not refused as too large");
        return;
    }
    if (!decoded.ok() && decoded.error().message == jsonTooDeepMessage()) {
        check(lexora::fuzz::nestingDepth(text) > lexora::kMaxJsonDepth, "refused as too deep, but is not",
              text);
        return;
    }
    const auto reference = lexora::fuzz::decodeMessageDocument(text, page);
    check(reference.ok() == decoded.ok(), "decodes where the document reader does not, or the other way round",
          text);
    if (!reference.ok()) {
        check(lexora::fuzz::sameButForCuts(decoded.error().message, reference.error().message),
              "an error text differs from the document reader's",
              decoded.error().message + " | " + reference.error().message);
        return;
    }
    const auto& a = decoded.value();
    const auto& b = reference.value();
    check(a.command == b.command && a.callback == b.callback && a.error == b.error && a.invokeKey == b.invokeKey &&
              a.headers == b.headers && a.body == b.body,
          "a decoded request differs from the document reader's", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = lexora::fuzz::asText(data, size);
    const std::size_t end = input.find('\n');
    const std::string pageUrl(input.substr(0, end));
    const std::string text(end == std::string_view::npos ? std::string_view() : input.substr(end + 1));
    auto& fixture = lexora::fuzz::BridgeFixture::get();
    const auto& handler = fixture.handler();
    // Each input in a second of its own: its error is never held back.
    fixture.advance(std::chrono::seconds(1));

    const auto page = lexora::Url::parse(pageUrl);
    std::vector<std::string> scripts;
    handler.handleScriptMessage("main", pageUrl, text, [&](std::string script) { scripts.push_back(script); });
    std::vector<std::string> gone;
    handler.handleScriptMessage("other", pageUrl, text, [&](std::string script) { gone.push_back(script); });
    check(gone.empty(), "a message from a gone web view was answered");
    if (!page.ok()) {
        check(scripts.empty(), "a message from an unparseable page URL was answered");
        return 0;
    }

    const auto json = nlohmann::json::parse(text, nullptr, false);
    auto decoded = lexora::bridge::decodeScriptMessage(text, page.value());
    checkSameAsDocumentReader(text, page.value(), decoded);
    if (!decoded.ok()) {
        const std::string error = lexora::bridge::consoleErrorScript("JSON error: " + decoded.error().message);
        check(scripts.size() == 1, "an undecodable message not answered once");
        check(scripts[0] == error, "an undecodable message not answered with its console error", scripts[0]);
        // Posted again and again within the same second: the first ones are
        // answered, the rest counted and reported once the second is over.
        const std::size_t again = 3 + size % 40;
        std::vector<std::string> flood;
        for (std::size_t i = 0; i < again; ++i)
            handler.handleScriptMessage("main", pageUrl, text, [&](std::string script) { flood.push_back(script); });
        const std::size_t allowed = lexora::bridge::IpcHandler::kMessageErrorsPerSecond - 1;
        check(flood.size() == std::min(again, allowed), "the errors of a flood not limited to the rate");
        for (const std::string& script : flood)
            check(script == error, "an error of a flood differs", script);
        fixture.advance(std::chrono::seconds(1));
        flood.clear();
        handler.handleScriptMessage("main", pageUrl, std::nullopt, [&](std::string script) { flood.push_back(script); });
        const std::string tooLong = lexora::bridge::consoleErrorScript("JSON error: message is larger than 1048576 bytes");
        if (again > allowed) {
            check(flood.size() == 2 && flood[0] == lexora::bridge::consoleErrorScript(
                                                       lexora::bridge::messageErrorsSummary(again - allowed)),
                  "the count of a flood's held-back errors not reported");
        } else {
            check(flood.size() == 1, "a count reported for a flood within the rate");
        }
        check(flood.back() == tooLong, "an uncopied message not refused as too long", flood.back());
        return 0;
    }
    check(!json.is_discarded(), "a text that is not JSON decoded", text);
    checkDecoded(json, decoded.value());
    if (decoded.value().invokeKey != lexora::fuzz::BridgeKey) {
        check(scripts.empty(), "a message with a wrong key was answered");
        return 0;
    }
    check(scripts.size() == 1, "an accepted message not answered exactly once");
    const std::string prefix =
        "window.__VESKA_INTERNALS__.runCallback(" + std::to_string(decoded.value().error) + ", ";
    check(scripts[0].starts_with(prefix) && scripts[0].ends_with(")"), "a reply not sent to the error callback",
          scripts[0]);
    return 0;
}
