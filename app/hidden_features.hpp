// SPDX-License-Identifier: MIT
// The hidden features for the maker's staff as a state machine without
// widgets: which double-clicks arm what, and what a later double-click then
// opens. The window forwards its double-clicks and acts on the answers.
#pragma once

#include <array>

namespace app {

// The free entries that replace a size list's value.
enum class FreeEntry { blx_height, blx_length, dmq_length, dmqk_length };

class HiddenFeatures {
public:
    // Internal mode (prices, installation, the single splitter price): the
    // logo bars toggle it. Returns the new state.
    bool toggle_internal_mode() { return internal_ = !internal_; }
    bool internal_mode() const { return internal_; }

    // A free entry: its dimension label in the drawing arms it; its size
    // caption then shows it (in internal mode without arming); a pick from
    // its list hides it and takes the arming back.
    void arm(FreeEntry e) { armed_[index(e)] = true; }
    bool may_show(FreeEntry e) const { return internal_ || armed_[index(e)]; }
    void list_picked(FreeEntry e) { armed_[index(e)] = false; }

    // The study menu: "Volumenstrom" first, then "m³/h" shows it.
    void flow_caption() { study_armed_ = true; }
    bool unit_caption() const { return study_armed_; }

    // The variable panel: the left gap of the drawing, then the right one,
    // then the small splitter image opens the panel. `right_gap` returns
    // true when the image is now ready to open it.
    void left_gap() { unlock_1_ = true; }
    bool right_gap() {
        if (unlock_1_) unlock_2_ = true;
        return unlock_2_;
    }
    bool small_image() const { return unlock_2_; }
    // Closed, the panel needs the whole sequence again.
    void panel_closed() { unlock_1_ = unlock_2_ = false; }

private:
    static std::size_t index(FreeEntry e) { return static_cast<std::size_t>(e); }
    bool internal_ = false;
    std::array<bool, 4> armed_{};
    bool study_armed_ = false;
    bool unlock_1_ = false;
    bool unlock_2_ = false;
};

}  // namespace app
