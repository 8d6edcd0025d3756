#pragma once
// The cursor lives with the input now; this name stays for its callers.
#include "engine/Input/Cursor.h"
