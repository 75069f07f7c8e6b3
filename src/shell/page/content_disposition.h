#pragma once
// Whether a response's Content-Disposition marks it as an attachment.
//
// The disposition type is the token before the first ";" of a field value.
// "inline" (in any letter case) is shown; any other valid token is an
// attachment, unknown types included, as the header's definition asks; a
// value without a valid token (an empty type, a bare "filename=...") is
// ignored, as the engine ignores it. When several fields were joined into one
// value with commas, the response is an attachment if any of them says so.

#include <string_view>

namespace lexora::shell {

bool isAttachmentDisposition(std::string_view contentDisposition);

}  // namespace lexora::shell
