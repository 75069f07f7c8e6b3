// Used only by scripts/macos-typecheck. GCC's runtime header defines
// object_getClass inline by reading the object's class pointer as a struct
// member, which the Apple target's object model refuses. For the length of
// the include that definition is renamed and given GCC's struct type, and
// object_getClass is then declared as Apple's runtime exports it.
#pragma once
#include <objc/objc.h>
#define object_getClass(...) lexora_gcc_object_getClass(struct objc_object* object)
#include_next <objc/runtime.h>
#undef object_getClass
extern "C" Class object_getClass(id object);
