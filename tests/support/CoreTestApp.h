#pragma once

#include "TestApp.h"

// One QCoreApplication for a test program without windows.
using CoreTestApp = TestApp<QCoreApplication>;

inline ::testing::Environment* const kCoreTestApp =
    ::testing::AddGlobalTestEnvironment(new CoreTestApp);
