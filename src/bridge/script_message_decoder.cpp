#include "bridge/script_message_decoder.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/wire_names.h"
#include "bridge/bounded_json.h"
#include "bridge/common_json_reader.h"
#include "bridge/http_header.h"

namespace lexora::bridge {
namespace {

using json = nlohmann::json;

Error missing(const char* field) { return makeError(std::string("missing field `") + field + "`"); }

Error invalidType(const char* field, const char* expected) {
    return makeError(std::string("invalid type for field `") + field + "`: expected " + expected);
}

// What the text said of one member. A repeated member keeps its last value,
// as a document reader keeps it.
enum class Seen { Missing, Valid, WrongType };

// seen tells an absent member from one that holds an empty string.
struct StringField {
    Seen seen = Seen::Missing;
    std::string value;
};

struct U32Field {
    Seen seen = Seen::Missing;
    std::uint32_t value = 0;
};

struct HeaderEntry {
    std::string name;
    std::optional<std::string> value;  // absent: not a string
};

enum class Member { Other, Cmd, Callback, Error, Payload, Options, Key };
enum class OptionMember { Other, Headers, Blocked };
// Null is accepted like Missing: both mean a message without headers.
enum class OptionsSeen { Missing, Null, Object, WrongType };
// Other gathers negative integers, floats, binary values and containers, which no checked member
// accepts.
enum class Kind { Null, Boolean, Unsigned, String, Other };

Member memberNamed(std::string_view name) {
    if (name == "cmd")
        return Member::Cmd;
    if (name == "callback")
        return Member::Callback;
    if (name == "error")
        return Member::Error;
    if (name == "payload")
        return Member::Payload;
    if (name == "options")
        return Member::Options;
    if (name == wire::InvokeKeyMember)
        return Member::Key;
    return Member::Other;
}

// 4294967295 is valid and 4294967296 is a wrong type. A float such as 1.0 arrives as Kind::Other
// and is refused too.
U32Field u32Of(Kind kind, std::uint64_t number) {
    if (kind == Kind::Unsigned && number <= std::numeric_limits<std::uint32_t>::max())
        return {Seen::Valid, static_cast<std::uint32_t>(number)};
    return {Seen::WrongType, 0};
}

std::optional<Error> checkU32(const U32Field& field, const char* name) {
    if (field.seen == Seen::Missing)
        return missing(name);
    if (field.seen == Seen::WrongType)
        return invalidType(name, "an unsigned 32-bit integer");
    return std::nullopt;
}

// One pass over the posted text with nlohmann's SAX interface, no document
// built: the members the bridge reads are taken as they come, the payload
// alone is built into a value, and everything else is only read over.
//
// Depth 1 is the message object, depth 2 the value of one of its members
// (options), depth 3 the value of a member of options (headers). A container
// that nothing reads is read over, with skipDepth_ marking where it ends.
//
// Which member is wrong is decided once the whole text has been read, in the
// fixed order of the checks: a text that does not parse is reported first,
// whatever else is wrong with it.
class MessageReader {
public:
    // The second argument matters for unsigned numbers only, so the other kinds pass 0.
    bool null() { return scalar(Kind::Null, 0, nullptr); }
    bool boolean(bool value) { return scalar(Kind::Boolean, 0, value); }
    bool number_integer(json::number_integer_t value) { return scalar(Kind::Other, 0, value); }
    bool number_unsigned(json::number_unsigned_t value) { return scalar(Kind::Unsigned, value, value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return scalar(Kind::Other, 0, value); }
    bool binary(json::binary_t& value) { return scalar(Kind::Other, 0, json::binary(std::move(value))); }
    bool string(json::string_t& value) { return scalar(Kind::String, 0, std::move(value)); }

    bool start_object(std::size_t size) { return open(true, size); }
    bool start_array(std::size_t size) { return open(false, size); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(json::string_t& name) {
        // Keys inside the payload belong to the builder, and keys inside a skipped container are
        // dropped; neither may overwrite the member names remembered for the outer levels.
        if (inPayload())
            return payload_.key(name);
        if (skipping())
            return true;
        // depth_ is the depth of the object that holds this key. The name is kept until the
        // value's event arrives, which is where it is used.
        if (depth_ == 1)
            member_ = memberNamed(name);
        else if (depth_ == 2)
            optionMember_ = name == "headers"                    ? OptionMember::Headers
                            : name == "customProtocolIpcBlocked" ? OptionMember::Blocked
                                                                 : OptionMember::Other;
        else
            headerName_ = std::move(name);
        return true;
    }

    // Returning false stops the parser; the message is kept for the caller to fetch with error().
    bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& error) {
        error_ = readerMessage(error, lastToken);
        return false;
    }

    const std::string& error() const { return error_; }

    Result<BridgeRequest> request(const Url& pageUrl) {
        if (!rootIsObject_)
            return makeError("invalid type: expected a JSON object");
        if (command_.seen == Seen::Missing)
            return missing("cmd");
        if (command_.seen == Seen::WrongType)
            return invalidType("cmd", "a string");
        if (auto bad = checkU32(callback_, "callback"))
            return std::move(*bad);
        if (auto bad = checkU32(errorId_, "error"))
            return std::move(*bad);
        if (!payloadSeen_)
            return missing("payload");
        HeaderList headers = LEXORA_TRY(takeHeaders());
        if (key_.seen == Seen::Missing)
            return missing(wire::InvokeKeyMember);
        if (key_.seen == Seen::WrongType)
            return invalidType(wire::InvokeKeyMember, "a string");
        return BridgeRequest{std::move(command_.value), callback_.value,          errorId_.value,
                             pageUrl,                   std::move(payloadValue_), std::move(headers),
                             std::move(key_.value)};
    }

private:
    // At most one of payloadDepth_ and skipDepth_ is set at a time, because open() sets either one
    // only while both are 0.
    bool inPayload() const { return payloadDepth_ != 0; }
    bool skipping() const { return skipDepth_ != 0; }

    // A value that is not a container.
    template <typename Value>
    bool scalar(Kind kind, std::uint64_t number, Value&& value) {
        if (inPayload())
            return payload_.value(std::forward<Value>(value));
        if (skipping())
            return true;
        switch (depth_) {
        // A scalar at depth 0 is the whole text, such as "5".
        case 0:
            rootIsObject_ = false;
            break;
        case 1:
            if (member_ == Member::Payload) {
                // A scalar payload needs no builder. It replaces the value of an earlier payload
                // member, container or not.
                payloadValue_ = json(std::forward<Value>(value));
                payloadSeen_ = true;
            } else if (member_ == Member::Options) {
                resetOptions(kind == Kind::Null ? OptionsSeen::Null : OptionsSeen::WrongType);
            } else if constexpr (std::is_same_v<std::decay_t<Value>, std::string>) {
                // Only a string has an address of type std::string*, hence the compile-time
                // branch. The other kinds pass null, which memberValue takes as "not a string".
                memberValue(kind, number, &value);
            } else {
                memberValue(kind, number, nullptr);
            }
            break;
        case 2:
            if (optionMember_ == OptionMember::Blocked) {
                // Assigned rather than only set, so that a later boolean clears the mark of an
                // earlier wrong value.
                blockedWrong_ = kind != Kind::Boolean;
            } else if (optionMember_ == OptionMember::Headers) {
                // The entries of an earlier headers object are dropped, since the last value
                // counts.
                headers_.clear();
                headersWrong_ = true;
            }
            break;
        // Only depth 3 arrives here, directly inside the headers object, because deeper containers
        // are skipped.
        default:
            if constexpr (std::is_same_v<std::decay_t<Value>, std::string>)
                headers_.push_back({std::move(headerName_), std::move(value)});
            else
                headers_.push_back({std::move(headerName_), std::nullopt});
            break;
        }
        return true;
    }

    // A member of the message (depth 1) other than payload and options.
    void memberValue(Kind kind, std::uint64_t number, std::string* text) {
        switch (member_) {
        case Member::Cmd:
            command_ = text ? StringField{Seen::Valid, std::move(*text)} : StringField{Seen::WrongType, {}};
            break;
        case Member::Key:
            key_ = text ? StringField{Seen::Valid, std::move(*text)} : StringField{Seen::WrongType, {}};
            break;
        case Member::Callback:
            callback_ = u32Of(kind, number);
            break;
        case Member::Error:
            errorId_ = u32Of(kind, number);
            break;
        case Member::Payload:
        case Member::Options:
        case Member::Other:
            break;
        }
    }

    // A repeated options member replaces the earlier one completely: {"headers":{"a":"1"}}
    // followed by null leaves no headers and no error.
    void resetOptions(OptionsSeen seen) {
        options_ = seen;
        blockedWrong_ = false;
        headersWrong_ = false;
        headers_.clear();
    }

    bool open(bool object, std::size_t size) {
        // Counted before the payload and skip branches, so the limit covers the whole text,
        // including containers that nothing reads.
        if (++depth_ > kMaxJsonDepth) {
            error_ = jsonTooDeepMessage();
            return false;
        }
        if (inPayload())
            return object ? payload_.start_object(size) : payload_.start_array(size);
        if (skipping())
            return true;
        switch (depth_) {
        case 1:
            rootIsObject_ = object;
            // A root array falls through to be skipped as a whole; request() then reports it.
            if (object)
                return true;
            break;
        case 2:
            if (member_ == Member::Payload) {
                payload_.reset(1);
                // Set before the builder gets its start event; close() compares against it to find
                // the end of the payload. Nested containers take the inPayload() branch above.
                payloadDepth_ = depth_;
                payloadSeen_ = true;
                return object ? payload_.start_object(size) : payload_.start_array(size);
            }
            if (member_ == Member::Options) {
                resetOptions(object ? OptionsSeen::Object : OptionsSeen::WrongType);
                if (object)
                    return true;
            } else {
                // A container where a string or number belongs is recorded as a wrong type, then
                // skipped.
                memberValue(Kind::Other, 0, nullptr);
            }
            break;
        case 3:
            if (optionMember_ == OptionMember::Headers) {
                headers_.clear();
                // Also clears the mark of an earlier headers value that was not an object.
                headersWrong_ = !object;
                if (object)
                    return true;
            } else if (optionMember_ == OptionMember::Blocked) {
                blockedWrong_ = true;
            }
            break;
        default:
            // Depth 4 is a header whose value is a container: the entry is kept without a value,
            // so that takeHeaders() can name it in its error.
            headers_.push_back({std::move(headerName_), std::nullopt});
            break;
        }
        // Reached only by containers that are not entered; the others returned above.
        skipDepth_ = depth_;
        return true;
    }

    bool close() {
        // closing is the depth of the container that ends here, while depth_ already names its
        // parent.
        const std::size_t closing = depth_--;
        if (inPayload()) {
            payload_.end_object();
            // Only the payload's outermost container completes the value; inner ones just go to
            // the builder.
            if (closing == payloadDepth_) {
                payloadDepth_ = 0;
                payloadValue_ = payload_.take();
            }
            return true;
        }
        // closing is at least 1, so it cannot match a skipDepth_ of 0.
        if (closing == skipDepth_)
            skipDepth_ = 0;
        return true;
    }

    // The headers in name order (as a document reader's object holds them),
    // each name with its last value; the first that is not a valid header
    // makes the message invalid.
    Result<HeaderList> takeHeaders() {
        HeaderList list;
        if (options_ == OptionsSeen::Missing || options_ == OptionsSeen::Null)
            return list;
        if (options_ == OptionsSeen::WrongType)
            return invalidType("options", "an object or null");
        if (blockedWrong_)
            return invalidType("customProtocolIpcBlocked", "a boolean");
        if (headersWrong_)
            return invalidType("headers", "an object");
        // The sort must be stable: equal names keep their order in the text, so the last of a run
        // is the last one written. b:1, a:2, b:3 sorts to a:2, b:1, b:3 and yields a:2, b:3. Names
        // differing in letter case stay separate.
        std::stable_sort(headers_.begin(), headers_.end(),
                         [](const HeaderEntry& a, const HeaderEntry& b) { return a.name < b.name; });
        list.reserve(headers_.size());
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            // Skipped before the checks, so a replaced value cannot make the message invalid.
            if (i + 1 < headers_.size() && headers_[i + 1].name == headers_[i].name)
                continue;  // a later value of the same name replaces this one
            HeaderEntry& entry = headers_[i];
            if (!entry.value)
                return makeError("invalid type for header `" + echoed(entry.name) + "`: expected a string");
            if (!isValidHeaderName(entry.name) || !isValidHeaderValue(*entry.value))
                return makeError("invalid header `" + echoed(entry.name) + "` `" + echoed(*entry.value) + "`");
            // Moving the name out is fine because the loop only compares entries from i onward.
            list.emplace_back(std::move(entry.name), std::move(*entry.value));
        }
        return list;
    }

    std::size_t depth_ = 0;
    std::size_t skipDepth_ = 0;     // 0: not reading over a container
    std::size_t payloadDepth_ = 0;  // 0: not inside the payload's container
    bool rootIsObject_ = true;
    // The latest key at depth 1, which stays in force while its value is read.
    Member member_ = Member::Other;
    OptionMember optionMember_ = OptionMember::Other;

    StringField command_;
    StringField key_;
    U32Field callback_;
    U32Field errorId_;
    // Needed beside payloadValue_, which is null both by default and for a payload of null.
    bool payloadSeen_ = false;
    json payloadValue_;
    JsonValueBuilder payload_;

    OptionsSeen options_ = OptionsSeen::Missing;
    bool blockedWrong_ = false;
    bool headersWrong_ = false;
    std::string headerName_;
    std::vector<HeaderEntry> headers_;

    std::string error_;
};

}  // namespace

Result<BridgeRequest> decodeScriptMessage(std::string_view text, const Url& pageUrl) {
    // Checked before any parsing, so an oversized text costs no reading.
    if (text.size() > kMaxRequestBodyBytes)
        return makeError(messageTooLargeMessage());
    {
        MessageReader reader;
        switch (readCommonJson(text, reader)) {
        case CommonJsonOutcome::Read:
            return reader.request(pageUrl);
        // A stop is final: the reader's own message is returned and the text is not read again.
        case CommonJsonOutcome::Stopped:
            return makeError(reader.error());
        case CommonJsonOutcome::Unsure:
            break;
        }
    }
    // A new reader, because the first may already hold members from its partial read.
    MessageReader reader;
    // Read as char data: the reader's input adapter for char is the portable one.
    if (!json::sax_parse(text.data(), text.data() + text.size(), &reader))
        return makeError(reader.error());
    return reader.request(pageUrl);
}

}  // namespace lexora::bridge
