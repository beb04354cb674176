#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// One QApplication for a test program that shows widgets (offscreen).
class GuiTestApp : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[5] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kGuiTestApp =
    ::testing::AddGlobalTestEnvironment(new GuiTestApp);
