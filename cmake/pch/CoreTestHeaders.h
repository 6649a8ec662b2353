// Precompiled for the test programs without windows.
#include "CoreHeaders.h"

#include <gtest/gtest.h>
