// SPDX-License-Identifier: MIT
// The print options "Druckauswahl": company data, date, prices and the
// installation price. Company data and date are remembered between runs
// (app/settings.hpp); the price options live as long as the program runs.
#pragma once

#include <QDialog>

#include "print/datasheet.hpp"

class QCheckBox;
class QPushButton;

namespace app {

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionsDialog(QWidget* parent = nullptr);

    print::PrintOptions options() const;
    // The internal mode enables the installation price option; leaving it
    // unchecks and disables the option.
    void set_internal_mode(bool on);
    // Company data and date, as the settings remember them.
    void set_company_and_date(bool company, bool date);

signals:
    // Company data or date was switched.
    void company_or_date_changed();

private:
    void prices_clicked();
    void fit();

    bool internal_mode_ = false;
    QCheckBox* firmenangaben_;
    QCheckBox* datumdruck_;
    QCheckBox* preisdruck_;
    QCheckBox* montdruck_;
    QPushButton* ok_ = nullptr;
};

}  // namespace app
