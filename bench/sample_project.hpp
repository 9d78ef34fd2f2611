// SPDX-License-Identifier: MIT
// The project the project benchmarks open: n positions of the four families
// in turn (catalogue and free sizes, flows from 600 to 60 000 m³/h, every
// 25th position a size the catalogue does not have, so that it is refused),
// as the bytes of its file.
#pragma once

#include <cstddef>
#include <string>

namespace bench_support {

std::string sample_project_bytes(std::size_t n);

}  // namespace bench_support
