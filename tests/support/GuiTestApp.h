#pragma once

#include <QApplication>

#include "TestApp.h"

// One QApplication for a test program that shows widgets (offscreen).
using GuiTestApp = TestApp<QApplication>;

inline ::testing::Environment* const kGuiTestApp =
    ::testing::AddGlobalTestEnvironment(new GuiTestApp);
