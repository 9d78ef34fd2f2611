// SPDX-License-Identifier: MIT
// The program's version, as the build sets it (the CMake project's version).
#pragma once

#include <string_view>

namespace presentation {

inline constexpr std::string_view program_version = SILENCER_VERSION;

}  // namespace presentation
