#pragma once

#include <optional>

namespace zo::headless {

// Handles the command line before any window exists: --help, --version,
// wrong usage and runs without a window end here with their exit status;
// nothing comes back when the workbench is to start.
std::optional<int> dispatch(int& argc, char** argv);

}  // namespace zo::headless
