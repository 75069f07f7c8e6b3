/*
 * Reads a page's JSON into a value under a depth limit and builds error texts that quote little of
 * the input. parseBoundedJson tries readCommonJson first and turns to nlohmann's SAX parser when
 * that reader is unsure; both drive a JsonValueBuilder. The builder keeps a stack of pointers to
 * the open containers, and refuses input by returning false from an event with the reason left in
 * error().
 */
#include "bridge/bounded_json.h"

#include "bridge/common_json_reader.h"

namespace lexora::bridge {

std::string jsonTooDeepMessage() {
    return "JSON is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

std::string bodyTooLargeMessage() {
    return "request body is larger than " + std::to_string(kMaxRequestBodyBytes) + " bytes";
}

std::string messageTooLargeMessage() {
    return "message is larger than " + std::to_string(kMaxRequestBodyBytes) + " bytes";
}

std::string echoed(std::string_view input) {
    if (input.size() <= kEchoPrefixBytes)
        return std::string(input);
    // input[cut] is the first byte dropped. If a three-byte character fills bytes 63 to 65, byte
    // 64 is a continuation byte, so the cut moves back to 63.
    std::size_t cut = kEchoPrefixBytes;
    // Back to the start of a UTF-8 sequence, so that a character is never split.
    for (int steps = 0; steps < 3 && cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80; ++steps)
        --cut;
    return std::string(input.substr(0, cut)) + "\u2026";
}

std::string readerMessage(const nlohmann::json::exception& error, const std::string& lastToken) {
    std::string message = error.what();
    if (lastToken.size() <= kEchoPrefixBytes)
        return message;
    // The reader quotes it as "last read: '...'" or "number overflow parsing '...'".
    const std::string quoted = "'" + lastToken + "'";
    // If the token does not appear verbatim in the message, the message is returned unchanged.
    const std::size_t at = message.find(quoted);
    if (at == std::string::npos)
        return message;
    return message.replace(at, quoted.size(), "'" + echoed(lastToken) + "'");
}

bool JsonValueBuilder::key(json::string_t& name) {
    // Indexing creates the member as null or finds the existing one, which is how a repeated name
    // ends with its last value. The pointer serves the value event that follows.
    member_ = &(*stack_.back())[std::move(name)];
    return true;
}

bool JsonValueBuilder::open(json&& container) {
    // The stack holds the containers already open, so with no enclosing depth and a limit of 128,
    // the 129th nested one is refused before it is stored.
    if (enclosingDepth_ + stack_.size() >= kMaxJsonDepth) {
        error_ = jsonTooDeepMessage();
        return false;
    }
    json* placed = nullptr;
    if (stack_.empty()) {
        root_ = std::move(container);
        placed = &root_;
    } else if (stack_.back()->is_array()) {
        stack_.back()->emplace_back(std::move(container));
        // The pointer stays valid while the child is open, because its parent array gets no
        // further element until the child is closed.
        placed = &stack_.back()->back();
    } else {
        *member_ = std::move(container);
        placed = member_;
    }
    stack_.push_back(placed);
    return true;
}

bool JsonValueBuilder::close() {
    // The container was already placed in its parent by open, so only the pointer goes.
    stack_.pop_back();
    return true;
}

bool JsonValueBuilder::parse_error(std::size_t, const std::string& lastToken,
                                   const nlohmann::detail::exception& error) {
    error_ = readerMessage(error, lastToken);
    return false;
}

void JsonValueBuilder::reset(std::size_t enclosingDepth) {
    root_ = json();
    stack_.clear();
    member_ = nullptr;
    enclosingDepth_ = enclosingDepth;
    error_.clear();
}

Result<nlohmann::json> parseBoundedJson(std::string_view text) {
    {
        JsonValueBuilder builder;
        switch (readCommonJson(text, builder)) {
        case CommonJsonOutcome::Read:
            return builder.take();
        case CommonJsonOutcome::Stopped:
            return makeError(builder.error());
        case CommonJsonOutcome::Unsure:
            break;
        }
    }
    // The unsure attempt may have left a half-built value, so the second reading starts from the
    // beginning with a fresh builder.
    JsonValueBuilder builder;
    // Read as char data: the reader's input adapter for char is the portable one.
    if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder))
        return makeError(builder.error());
    return builder.take();
}

}  // namespace lexora::bridge
