#pragma once

#include <ostream>

#include "app/workbench/Commands.h"

namespace zo {

// A command in a test's message by its action's object name.
inline std::ostream& operator<<(std::ostream& out, Command command) {
    return out << commands::name(command).toStdString();
}
inline void PrintTo(Command command, std::ostream* out) {
    *out << command;
}

}  // namespace zo
