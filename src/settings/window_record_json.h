#pragma once
// A window record written as a JSON object, one member per record key.

#include <nlohmann/json.hpp>

#include "settings/window_record.h"

namespace lexora::settings {

nlohmann::ordered_json toJson(const WindowRecord& record);

}  // namespace lexora::settings
