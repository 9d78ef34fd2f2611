// SPDX-License-Identifier: MIT
// Plays the user's part in modal dialogs and popup menus from a timer: each
// step waits for one of its type, acts on it and is done. A step that never
// finds its dialog, or a dialog that no step expects, is reported and the
// dialog closed, so that the test fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

class DialogDriver {
public:
    DialogDriver() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    template <class T>
    DialogDriver& then(std::function<void(T*)> act) {
        steps_.push_back({T::staticMetaObject.className(), [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                          [act](QWidget* w) { act(qobject_cast<T*>(w)); }});
        return *this;
    }

    bool done() const { return steps_.empty(); }
    std::vector<std::string> problems;

private:
    struct Step {
        std::string type;
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void poll() {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) open = QApplication::activeModalWidget();
        if (!open || open == last_) {
            if (!steps_.empty() && ++idle_ > 500) {  // 10 s
                problems.push_back("no " + steps_.front().type + " appeared");
                steps_.clear();
                if (open) open->close();
            } else if (steps_.empty() && open && ++idle_ > 500) {
                // Its step ran, but the dialog stayed (a key that did not
                // reach its button): closed, so that the test fails
                // instead of waiting for ever.
                problems.push_back(std::string("the ") + open->metaObject()->className() + " '" +
                                   open->windowTitle().toStdString() + "' stayed open after its step");
                idle_ = 0;
                open->close();
            }
            return;
        }
        if (steps_.empty() || !steps_.front().matches(open)) {
            problems.push_back(std::string("unexpected ") + open->metaObject()->className() + " '" +
                               open->windowTitle().toStdString() + "'");
            open->close();
            return;
        }
        last_ = open;
        idle_ = 0;
        const Step step = steps_.front();
        steps_.pop_front();
        step.act(open);
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
    int idle_ = 0;
};

inline QAbstractButton* button_with_role(QDialog* d, QDialogButtonBox::StandardButton which) {
    auto* box = d->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

}  // namespace test_support
