#include "shell/page/document_key_rotation.h"

#include <cstdio>

#include "base/main_thread.h"

namespace lexora::shell {

DocumentKeyRotation::DocumentKeyRotation(
    std::string webviewLabel, DocumentKeyHooks hooks,
    std::function<std::vector<platform::UserScript>(const std::string& invokeKey)> scripts)
    : label_(std::move(webviewLabel)), hooks_(std::move(hooks)), scripts_(std::move(scripts)) {}

void DocumentKeyRotation::navigationAllowed(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (!hooks_.freshKey || !scripts_ || view_ == nullptr)
        return;
    auto key = hooks_.freshKey(label_, url);
    if (!key.ok()) {
        // The operating system's entropy source failed, which it does not
        // once the application has started: the next document keeps the
        // key the scripts hold, and this is told.
        std::fprintf(stderr, "No fresh invoke key for the next document: %s\n", key.error().message.c_str());
        return;
    }
    if (key.value())
        view_->replaceDocumentStartScripts(scripts_(*key.value()));
}

void DocumentKeyRotation::committed(const std::string& url) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (hooks_.committed)
        hooks_.committed(label_, url);
}

void DocumentKeyRotation::restored(const std::string& key) {
    LEXORA_ASSERT_MAIN_THREAD();
    if (hooks_.restored)
        hooks_.restored(label_, key);
}

}  // namespace lexora::shell
