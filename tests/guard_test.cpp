// SPDX-License-Identifier: MIT
// A user action that fails becomes a message box, whatever it throws; the
// program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "support/recording_doubles.hpp"
#include "widgets/guard.hpp"

using test_support::RecordingDialogs;

TEST(Guarded, EveryExceptionBecomesOneBox) {
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string box;  // the start of the message, empty for none
    };
    const Case cases[] = {
        {"nothing thrown", [] {}, ""},
        {"a calculation fault", [] { calc::fail(calc::Fault::DivisionByZero); }, "Gleitkommadivision durch Null"},
        {"out of memory", [] { throw std::bad_alloc(); }, "Nicht genügend Arbeitsspeicher"},
        {"a library error", [] { throw std::runtime_error("vector::at"); }, "Interner Fehler"},
        {"anything else", [] { throw 42; }, "Interner Fehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDialogs boxes;
        const bool ok = widgets::guarded(boxes, nullptr, c.action);
        EXPECT_EQ(ok, c.box.empty());
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.texts().empty());
            continue;
        }
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0].rfind(c.box, 0), 0u) << boxes.texts()[0];
    }
    // The library's own words stay in the box, after the German message.
    RecordingDialogs boxes;
    widgets::guarded(boxes, nullptr, [] { throw std::runtime_error("vector::at"); });
    EXPECT_NE(boxes.texts().at(0).find("(vector::at)"), std::string::npos);
    // A box that cannot be shown does not throw either.
    boxes.fail_to_show = true;
    EXPECT_NO_THROW(EXPECT_FALSE(widgets::guarded(boxes, nullptr, [] { throw std::bad_alloc(); })));
}
