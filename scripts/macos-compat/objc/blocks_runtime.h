// Used only by scripts/macos-typecheck. GNUstep asks for this header by the
// name of its own blocks runtime; the runtime's declarations are Block.h.
#pragma once
#include <Block.h>
