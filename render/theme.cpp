// The selected theme: one for the program, set by its theme selection.
#include "render/theme.h"

const Theme *active_theme = nullptr;
