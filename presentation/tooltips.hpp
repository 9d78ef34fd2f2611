// SPDX-License-Identifier: MIT
// The tooltips of the main window's inputs and results, in one table keyed
// by the controls' object names: what the value is and its unit.
#pragma once

#include <string_view>

namespace presentation {

// The tooltip of the control named `object_name`; nullptr for a control
// without one.
const char* tooltip(std::string_view object_name);

}  // namespace presentation
