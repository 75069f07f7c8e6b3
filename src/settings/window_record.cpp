/*
 * Makes a window record that differs from the defaults only in its label.
 */
#include "settings/window_record.h"

namespace lexora::settings {

WindowRecord windowRecordWithLabel(std::string label) {
    WindowRecord record;
    record.label = std::move(label);
    return record;
}

}  // namespace lexora::settings
