// SPDX-License-Identifier: MIT
// The hidden features' state machine on its own: sequences of
// double-clicks and what each answer must be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/hidden_features.hpp"

using app::FreeEntry;
using app::HiddenFeatures;

namespace {

// One step: what the user double-clicks, and what the machine answers.
struct Step {
    // Names the step in the failure message, next to the sequence's name from SCOPED_TRACE.
    const char* what;
    // Performs one double-click on the machine and returns its answer; actions that give no answer
    // of their own return true.
    std::function<bool(HiddenFeatures&)> act;
    bool answer;
};

// Moves the action into the Step so the braced sequence lists below stay short.
Step step(const char* what, std::function<bool(HiddenFeatures&)> act, bool answer) { return {what, std::move(act), answer}; }
// arm, pick, left, closed and flow return a constant true, so their steps with answer true only
// run the action; the other helpers return what the machine says and really test it.
auto arm(FreeEntry e) { return [e](HiddenFeatures& h) { h.arm(e); return true; }; }
auto show(FreeEntry e) { return [e](HiddenFeatures& h) { return h.may_show(e); }; }
auto pick(FreeEntry e) { return [e](HiddenFeatures& h) { h.list_picked(e); return true; }; }
bool toggle(HiddenFeatures& h) { return h.toggle_internal_mode(); }
bool left(HiddenFeatures& h) { h.left_gap(); return true; }
bool right(HiddenFeatures& h) { return h.right_gap(); }
bool image(HiddenFeatures& h) { return h.small_image(); }
bool closed(HiddenFeatures& h) { h.panel_closed(); return true; }
bool flow(HiddenFeatures& h) { h.flow_caption(); return true; }
bool unit(HiddenFeatures& h) { return h.unit_caption(); }

}  // namespace

// Each sequence is a separate story: its steps share one machine, in order, and nothing carries
// over to the next sequence.
TEST(HiddenFeatures, SequencesAndTheirAnswers) {
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // The answers depend on order, e.g. in the panel sequence right before left answers false,
    // while left then right makes image answer true until closed.
    const Sequence sequences[] = {
        {"a free entry needs its dimension label first",
         {step("caption", show(FreeEntry::blx_length), false), step("label", arm(FreeEntry::blx_length), true),
          step("caption", show(FreeEntry::blx_length), true),
          step("another entry stays unarmed", show(FreeEntry::dmq_length), false),
          step("pick from the list", pick(FreeEntry::blx_length), true),
          step("caption again", show(FreeEntry::blx_length), false)}},
        {"internal mode shows every entry without arming",
         {step("bars", toggle, true), step("caption", show(FreeEntry::dmqk_length), true),
          step("pick", pick(FreeEntry::dmqk_length), true), step("still internal", show(FreeEntry::dmqk_length), true),
          step("bars again", toggle, false), step("caption", show(FreeEntry::dmqk_length), false)}},
        {"the variable panel opens only after left gap, right gap",
         {step("image alone", image, false), step("right before left", right, false), step("image", image, false),
          step("left", left, true), step("right", right, true), step("image", image, true),
          step("closed", closed, true), step("image after closing", image, false), step("right alone", right, false)}},
        {"the study menu: the flow caption, then the unit",
         {step("unit first", unit, false), step("flow", flow, true), step("unit", unit, true)}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        // A new machine per sequence, so earlier sequences cannot arm entries or leave internal
        // mode on.
        HiddenFeatures h;
        EXPECT_FALSE(h.internal_mode());
        // EXPECT_EQ rather than ASSERT_EQ, so a wrong answer is reported and the remaining steps
        // still run.
        for (const Step& st : s.steps) EXPECT_EQ(st.act(h), st.answer) << st.what;
    }
}
