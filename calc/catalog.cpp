// SPDX-License-Identifier: MIT
#include "catalog.hpp"

#include "numeric.hpp"

namespace calc {

double catalog_entry(std::span<const double> catalog, long long index) {
    if (index < 0 || index >= static_cast<long long>(catalog.size())) fail_list_index(index);
    return catalog[static_cast<std::size_t>(index)];
}

int catalog_index(std::span<const double> catalog, double value) {
    for (std::size_t i = 0; i < catalog.size(); ++i)
        if (catalog[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace calc
