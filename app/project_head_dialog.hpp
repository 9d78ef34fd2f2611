// SPDX-License-Identifier: MIT
// "Projektangaben": the head of the open project as its schedule and its
// pages show it (name, object, planner, date, note). The energy
// assumptions and every key this program does not know stay as they are.
#pragma once

#include <QDialog>

#include "project/project_file.hpp"

class QLineEdit;
class QPlainTextEdit;

namespace app {

class ProjectHeadDialog : public QDialog {
    Q_OBJECT
public:
    ProjectHeadDialog(const project::Head& head, QWidget* parent);

    // The head with the fields as typed.
    project::Head head() const;
    // Empty when every field fits a project file; otherwise the German
    // reason (a text longer than the file keeps).
    QString problem() const;

    void accept() override;

signals:
    // OK was pressed on a text that does not fit: the dialog stays open.
    void refused(const QString& message);

private:
    project::Head original_;
    QLineEdit* name_ = nullptr;
    QLineEdit* object_ = nullptr;
    QLineEdit* planner_ = nullptr;
    QLineEdit* date_ = nullptr;
    QPlainTextEdit* note_ = nullptr;
};

}  // namespace app
