// Precompiled for the window test programs. QTest is left out: its headers depend on which Qt
// modules the program links.
#include "WidgetHeaders.h"

#include <gtest/gtest.h>
