/*
 * Compares the variable's text with each accepted string; an unset variable returns early because
 * strcmp needs non-null pointers.
 */
#include "render/raster/env_switch.h"

#include <cstdlib>
#include <cstring>

bool env_switch_is(const char *name, std::initializer_list<const char *> values) {
    const char *value = std::getenv(name);
    if (!value) return false;
    for (const char *accepted : values) {
        if (std::strcmp(value, accepted) == 0) return true;
    }
    return false;
}
