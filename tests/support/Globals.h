#pragma once

#include <memory>

#include "ScriptedDialogs.h"
#include "zo/Dialogs.h"

// The program's dialog service for the life of one test: a scripted one is
// installed, and none is left behind, whatever way the test ends.
class ScriptedDialogsInstalled {
  public:
    ScriptedDialogsInstalled() { zo::setDialogs(dialogs); }
    ~ScriptedDialogsInstalled() { zo::setDialogs(nullptr); }
    ScriptedDialogsInstalled(const ScriptedDialogsInstalled&) = delete;
    ScriptedDialogsInstalled& operator=(const ScriptedDialogsInstalled&) = delete;

    const std::shared_ptr<zo::ScriptedDialogs> dialogs = std::make_shared<zo::ScriptedDialogs>();
};
