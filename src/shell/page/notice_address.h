#pragma once
// What the application shows of an address it tells the user about, and
// which addresses it hands on (to the web browser, to this window, to the
// desktop's mail application, to the clipboard).
//
// Addresses come from the page. The engine writes them in ASCII, with
// non-ASCII and special characters percent-encoded and a host of non-ASCII
// letters in its ASCII (xn--) form; the application never decodes them for
// showing, so that an encoded right-to-left mark or a look-alike letter
// cannot make one address read as another. A byte outside printable ASCII
// is shown percent-encoded and makes the address one that is not handed on.
// A web address with user information ("https://127.0.0.1:21080@evil.example/")
// reads as the host before the "@": it is shown whole and never handed on.

#include <optional>
#include <string>
#include <string_view>

namespace lexora::shell {

// The longest address line a notice shows; a longer one is cut and ends with "…".
inline constexpr std::size_t MaxShownAddressBytes = 80;

// The line a notice shows for the address: the host (and a written port) of
// an http or https address, or the whole address when it has user
// information; what follows the scheme of a mail, phone or text-message
// address; nothing for any other.
std::string shownAddress(std::string_view url);

// True for an http or https address that may be handed on: printable ASCII,
// a host of letters, digits, "-" and "." (or an IP literal), no user information.
bool isWebAddressToHandOn(std::string_view url);

// True for an address the desktop may be handed (launch): a web address as
// above, or a mail, phone or text-message address of printable ASCII.
bool isAddressToLaunch(std::string_view url);

// What "Copy address" puts on the clipboard: what follows the scheme of a
// mail, phone or text-message address, the whole of a web address to hand
// on; absent for anything else.
std::optional<std::string> copiedAddress(std::string_view url);

}  // namespace lexora::shell
