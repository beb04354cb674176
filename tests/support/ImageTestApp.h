#pragma once

#include <QGuiApplication>

#include "TestApp.h"

// One QGuiApplication for a test program that draws pictures but shows no
// widgets.
using ImageTestApp = TestApp<QGuiApplication>;

inline ::testing::Environment* const kImageTestApp =
    ::testing::AddGlobalTestEnvironment(new ImageTestApp);
