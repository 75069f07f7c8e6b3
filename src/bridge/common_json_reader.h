#pragma once
// A lean reader for the JSON the bridge's own scripts send, which sends a
// handler the same events (nlohmann's SAX interface) as nlohmann's reader
// does for those texts, several times faster.
//
// It takes only what it can read exactly as nlohmann's reader would:
// strings of printable ASCII with the two-character escapes, integers that
// fit 64 bits, true, false, null, arrays and objects. On anything else (a
// \u escape, a byte outside printable ASCII, a fraction or an exponent, a
// byte-order mark, a syntax error) it stops and answers Unsure, and the
// caller reads the text again, from the start and with a fresh handler, with
// nlohmann's reader, which gives the exact value or error text. So a text is
// read exactly as before, only faster when it is an ordinary one.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace lexora::bridge {

enum class CommonJsonOutcome {
    Read,     // the whole text was read; the handler has every event
    Stopped,  // the handler refused an event (its own error stands)
    Unsure,   // not an ordinary text: read it again with nlohmann's reader
};

template <typename Handler>
class CommonJsonReader {
public:
    CommonJsonReader(std::string_view text, Handler& handler)
        : at_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

    CommonJsonOutcome read() {
        skipSpace();
        if (!value())
            return outcome_;
        skipSpace();
        return at_ == end_ ? CommonJsonOutcome::Read : CommonJsonOutcome::Unsure;
    }

private:
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);

    bool unsure() {
        outcome_ = CommonJsonOutcome::Unsure;
        return false;
    }
    bool stopped() {
        outcome_ = CommonJsonOutcome::Stopped;
        return false;
    }
    bool send(bool accepted) { return accepted || stopped(); }

    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }
    char peek() const { return at_ != end_ ? *at_ : '\0'; }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return unsure();
        at_ += word.size();
        return true;
    }

    bool value() {
        switch (peek()) {
        case '{':
            return object();
        case '[':
            return array();
        case '"':
            return string() && send(handler_.string(text_));
        case 't':
            return literal("true") && send(handler_.boolean(true));
        case 'f':
            return literal("false") && send(handler_.boolean(false));
        case 'n':
            return literal("null") && send(handler_.null());
        default:
            return number();
        }
    }

    bool object() {
        ++at_;
        if (!send(handler_.start_object(Unknown)))
            return false;
        skipSpace();
        if (peek() == '}') {
            ++at_;
            return send(handler_.end_object());
        }
        for (;;) {
            if (peek() != '"' || !string() || !send(handler_.key(text_)))
                return outcome_ == CommonJsonOutcome::Stopped ? false : unsure();
            skipSpace();
            if (peek() != ':')
                return unsure();
            ++at_;
            skipSpace();
            if (!value())
                return false;
            skipSpace();
            if (peek() == ',') {
                ++at_;
                skipSpace();
                continue;
            }
            if (peek() != '}')
                return unsure();
            ++at_;
            return send(handler_.end_object());
        }
    }

    bool array() {
        ++at_;
        if (!send(handler_.start_array(Unknown)))
            return false;
        skipSpace();
        if (peek() == ']') {
            ++at_;
            return send(handler_.end_array());
        }
        for (;;) {
            if (!value())
                return false;
            skipSpace();
            if (peek() == ',') {
                ++at_;
                skipSpace();
                continue;
            }
            if (peek() != ']')
                return unsure();
            ++at_;
            return send(handler_.end_array());
        }
    }

    // Into text_; the handler may take the text (it is cleared first).
    bool string() {
        text_.clear();
        const char* start = ++at_;
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                text_.append(start, at_);
                ++at_;
                return true;
            }
            if (c == '\\') {
                text_.append(start, at_);
                if (++at_ == end_)
                    return unsure();
                switch (*at_) {
                case '"': text_ += '"'; break;
                case '\\': text_ += '\\'; break;
                case '/': text_ += '/'; break;
                case 'b': text_ += '\b'; break;
                case 'f': text_ += '\f'; break;
                case 'n': text_ += '\n'; break;
                case 'r': text_ += '\r'; break;
                case 't': text_ += '\t'; break;
                default: return unsure();  // \u and anything invalid
                }
                start = ++at_;
                continue;
            }
            if (c < 0x20 || c >= 0x7F)
                return unsure();
            ++at_;
        }
        return unsure();
    }

    bool number() {
        const bool negative = peek() == '-';
        if (negative)
            ++at_;
        const char first = peek();
        std::uint64_t magnitude = 0;
        if (first == '0') {
            ++at_;
        } else if (first >= '1' && first <= '9') {
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') {
                const auto digit = static_cast<std::uint64_t>(*at_ - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                    return unsure();  // nlohmann's reader makes it a float
                magnitude = magnitude * 10 + digit;
                ++at_;
            }
        } else {
            return unsure();
        }
        const char next = peek();
        if (next == '.' || next == 'e' || next == 'E' || (next >= '0' && next <= '9'))
            return unsure();
        if (!negative)
            return send(handler_.number_unsigned(magnitude));
        constexpr std::uint64_t lowest = std::uint64_t(1) << 63;
        if (magnitude > lowest)
            return unsure();
        const auto value = magnitude == lowest ? std::numeric_limits<std::int64_t>::min()
                                               : -static_cast<std::int64_t>(magnitude);
        return send(handler_.number_integer(value));
    }

    const char* at_;
    const char* end_;
    Handler& handler_;
    std::string text_;
    CommonJsonOutcome outcome_ = CommonJsonOutcome::Unsure;
};

template <typename Handler>
CommonJsonOutcome readCommonJson(std::string_view text, Handler& handler) {
    return CommonJsonReader<Handler>(text, handler).read();
}

}  // namespace lexora::bridge
