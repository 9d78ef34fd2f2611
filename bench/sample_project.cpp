// SPDX-License-Identifier: MIT
#include "bench/sample_project.hpp"

#include <array>

#include "calc/catalog.hpp"
#include "project/project_file.hpp"

namespace bench_support {

namespace {

// Plate thicknesses for the blxv positions, taken in turn by (i / 4) % 4.
constexpr std::array<double, 4> thicknesses{100, 200, 240, 300};  // mm

// Builds the silencer of position i. The family goes by i % 4, but the check for i % 25 == 24
// comes first, so those positions are always this fixed dmq.
project::Json silencer(std::size_t i) {
    // A size the catalogue does not have.
    if (i % 25 == 24) return {{"family", "dmq"}, {"flow", 1200}, {"packing", 1}, {"dn", 300}, {"length", 1000}};
    // Spreads the flows over 600 to 59 999 m³/h. For example, i = 1 gives 600 + 7919 = 8519.
    const double flow = 600 + static_cast<double>((i * 7919) % 59400);
    const double length = calc::blx_lengths[i % calc::blx_lengths.size()];
    project::Json s = project::Json::object();
    switch (i % 4) {
        case 0: {
            // i is a multiple of 4 here, so i / 4 counts the blx positions, and they take variants
            // 0, 1, 2, 3 in turn.
            const std::size_t variant = (i / 4) % 4;
            const auto widths = calc::blx_widths[variant];
            s = {{"family", "blx"},
                 {"flow", flow},
                 {"variant", variant},
                 {"width", widths[(i / 16) % widths.size()]},
                 {"height", 300 + static_cast<double>((i * 37) % 2200)},
                 {"length", length}};
            break;
        }
        case 1:
            s = {{"family", "blxv"},
                 {"flow", flow},
                 {"thickness", thicknesses[(i / 4) % thicknesses.size()]},
                 {"width", 1500},
                 {"height", 400 + static_cast<double>((i * 53) % 1600)},
                 {"length", length},
                 {"splitters", 1 + (i / 4) % 4}};
            break;
        case 2:
            s = {{"family", "dmq"},
                 {"flow", flow / 10},
                 {"packing", (i / 4) % 3},
                 {"dn", calc::dmq_diameters[(i / 4) % calc::dmq_diameters.size()]},
                 {"length", length}};
            break;
        default:
            s = {{"family", "dmqk"},
                 {"flow", flow},
                 {"dn", calc::dmqk_diameters[(i / 4) % calc::dmqk_diameters.size()]},
                 {"length", std::to_string(static_cast<int>(length)) + ",5"}};
            break;
    }
    return s;
}

}  // namespace

std::string sample_project_bytes(std::size_t n) {
    project::Project p = project::new_project();
    p.head.name = "Neubau Klinikum Nord";
    p.head.object = "Bauteil C";
    for (std::size_t i = 0; i < n; ++i) {
        project::Position pos;
        // Numbers run 1.1 to 1.100, then 2.1 from i = 100.
        pos.number = std::to_string(1 + i / 100) + "." + std::to_string(1 + i % 100);
        pos.name = "Zuluft Raum " + std::to_string(i);
        // Quantities cycle through 1, 2, 3.
        pos.quantity = 1 + static_cast<long long>(i % 3);
        pos.silencer = silencer(i);
        p.positions.push_back(std::move(pos));
    }
    return project::serialize_project(p);
}

}  // namespace bench_support
