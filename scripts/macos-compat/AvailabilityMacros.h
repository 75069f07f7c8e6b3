// Used only by scripts/macos-typecheck: the SDK header GoogleTest includes on
// Apple targets; nothing of it is read for macOS.
#pragma once
