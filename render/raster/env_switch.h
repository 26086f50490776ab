// The toolkit's configuration switches: environment variables that take
// effect only at exact values.
#pragma once

#include <initializer_list>

// True when the environment variable name is set to exactly one of values
// (case-sensitive, nothing before or after); an unset variable or any value
// not listed gives false. Reads the environment on every call: a caller that
// decides once keeps the answer itself.
bool env_switch_is(const char *name, std::initializer_list<const char *> values);
