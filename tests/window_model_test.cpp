// SPDX-License-Identifier: MIT
// The window's model on its own: what it reports, and in which order, for
// a good run, a failed one, an unreadable flow and the pod length warning.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "app/window_model.hpp"

namespace {

// Every report in the order it came.
struct Reports {
    std::vector<std::string> seen;
    explicit Reports(app::WindowModel& m) {
        QObject::connect(&m, &app::WindowModel::texts_written, [this] { seen.push_back("texts"); });
        QObject::connect(&m, &app::WindowModel::failed,
                         [this](const QString& message) { seen.push_back("failed: " + message.toStdString()); });
        QObject::connect(&m, &app::WindowModel::pod_length_warning, [this] { seen.push_back("pod warning"); });
    }
};

using Seen = std::vector<std::string>;

}  // namespace

TEST(WindowModel, ReportsWhatChangedThenWhatFailed) {
    app::WindowModel model;
    Reports r(model);
    presentation::Selection sel;
    EXPECT_EQ(model.read_volume_flow("5000"), std::optional<bool>(false));
    EXPECT_TRUE(model.recalculate(presentation::Steps::all));
    EXPECT_EQ(r.seen, Seen{"texts"});
    EXPECT_TRUE(model.take_written().any());

    // A fault: what was written before it is reported first.
    r.seen.clear();
    sel.dmq.free_length = "abc";
    model.select(sel.dmq);
    EXPECT_FALSE(model.recalculate(presentation::Steps::all));
    EXPECT_EQ(r.seen, (Seen{"texts", "failed: 'abc' ist kein gültiger Gleitkommawert"}));

    // An unreadable flow reports its failure and nothing else; the next
    // recalculation computes with it and fails.
    r.seen.clear();
    EXPECT_EQ(model.read_volume_flow("1E400"), std::nullopt);
    EXPECT_EQ(r.seen, Seen{"failed: Gleitkommaüberlauf"});
    EXPECT_EQ(model.selection().volume_flow, "1E400");
    EXPECT_FALSE(model.recalculate(presentation::Steps::variable));
    EXPECT_EQ(model.read_volume_flow("95000"), std::optional<bool>(true));
}

TEST(WindowModel, PodLengthWarnsOncePerLengthAboveTheLimit) {
    app::WindowModel model;
    Reports r(model);
    presentation::Selection sel;
    model.read_volume_flow(QString::fromStdString(sel.volume_flow));
    struct Step {
        const char* length;
        bool warned;
    };
    for (const Step& s : {Step{"1600", true}, {"1600", false}, {"1700", true}, {"1200", false}, {"1700", true}}) {
        r.seen.clear();
        sel.dmqk.free_length = s.length;
        model.select(sel.dmqk);
        model.recalculate(presentation::Steps::all);
        const bool warned = std::find(r.seen.begin(), r.seen.end(), "pod warning") != r.seen.end();
        EXPECT_EQ(warned, s.warned) << s.length;
        // What was computed before the warning is reported before it.
        if (warned) {
            EXPECT_EQ(r.seen.front(), "texts");
        }
    }
}
