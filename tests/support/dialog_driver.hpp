// SPDX-License-Identifier: MIT
// Plays the user's part in modal dialogs and popup menus from a timer: each
// step waits for one of its type, acts on it and is done. A step that never
// finds its dialog, or a dialog that no step expects, is reported and the
// dialog closed, so that the test fails instead of hanging.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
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
            std::string what = std::string("unexpected ") + open->metaObject()->className() + " '" +
                               open->windowTitle().toStdString() + "'";
            if (auto* box = qobject_cast<QMessageBox*>(open)) what += ": " + box->text().toStdString();
            problems.push_back(what);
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

// Types a path into Qt's own file dialog and presses Return, from the event
// loop, so that a box the dialog then opens (its "replace it?") is the next
// step's. The dialog takes the files selected in its list before the typed
// name, and while its name field lacks the focus (offscreen it never gets
// it) typing does not deselect the file it suggested: the field gets the
// focus and the list is cleared first. A completion list the dialog opened
// meanwhile would take the key for itself. `before_return` runs last.
inline void type_file_name(QFileDialog* dialog, const QString& path, std::function<void()> before_return = {}) {
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
        ADD_FAILURE() << "the file dialog has no name field";
        dialog->reject();
        return;
    }
    QTimer::singleShot(0, dialog, [dialog, name, path, before_return] {
        name->setFocus();
        if (QCompleter* c = name->completer(); c && c->popup() && c->popup()->isVisible()) c->popup()->hide();
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->selectionModel()) view->selectionModel()->clearSelection();
        }
        name->setText(path);
        if (before_return) before_return();
        QTest::keyClick(name, Qt::Key_Return);
    });
}

inline QAbstractButton* button_with_role(QDialog* d, QDialogButtonBox::StandardButton which) {
    auto* box = d->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

}  // namespace test_support
