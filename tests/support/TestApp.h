#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

// The one application object of a test program, made before its first test
// and taken down after its last, ahead of the exit handlers (by then Qt's
// own globals may be gone). A test program includes GuiTestApp.h when it
// needs widgets, ImageTestApp.h when it only draws pictures, CoreTestApp.h
// otherwise.
template <typename App>
class TestApp : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<App>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<App> app_;
};
