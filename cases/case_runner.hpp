// SPDX-License-Identifier: MIT
// Cases run one after another on one engine, each with the result it has
// on a new engine: the batch mode's lines and a project's positions.
#pragma once

#include <array>

#include "case.hpp"

namespace silencer_cli {

// A case must give what it gives on a new engine: the records keep values
// between calculations (the splitter variant 0 writes no loss
// coefficients, a failed gap check leaves the previous results), and so do
// the texts. Assigning a whole new engine for every case costs more than
// most calculations, so only what a case reads is made new:
// - its family's record is reset before the case;
// - the texts are the case's own when it wrote every text of its family,
//   as every successful calculation but a failed gap check does; a text the
//   engine writes again only when its number changed still shows that
//   number, and the kept intermediate results (memos) give what the
//   calculation gives;
// - otherwise, and for every case that fails, the case runs again on a new
//   engine, and its result or fault is the one of that run.
// A family whose part of the engine is still new needs none of this.
class CaseRunner {
public:
    const presentation::Engine& engine() const { return engine_; }

    // Runs the case (without the proposal grids); throws as run_case.
    void run(const Request& r, Results& res);

private:
    void reset_record(Family f);
    void run_on_new_engine(const Request& r, Results& res);

    presentation::Engine engine_;
    std::array<bool, 4> used_{};  // a case of the family ran since the engine was new
};

}  // namespace silencer_cli
