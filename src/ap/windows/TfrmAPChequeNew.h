#pragma once
// "New Cheque(s) Selection": one cheque typed by hand, or a batch made by the cheque run for the
// posted invoices of one currency (and vendor) due by a date. Its values are kept while the
// program runs; Cancel puts back what the dialog showed.

#include "Company.h"
#include "WindowContext.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace ui {
class DateEdit;
class LookupComboBox;
} // namespace ui

namespace gl {
class YearEdit;
}

namespace ap {

class TfrmAPChequeNew : public QDialog {
    Q_OBJECT
public:
    TfrmAPChequeNew(const ui::WindowContext& context, const company::Company& company,
                    QWidget* parent = nullptr);

    bool singleCheque() const;
    // The batch ran (the list must be read again).
    bool batchRan() const { return m_batchRan; }

    QRadioButton* singleButton() const { return m_single; }
    QRadioButton* batchButton() const { return m_batch; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* vendor() const { return m_vendor; }
    ui::DateEdit* dueDate() const { return m_due; }
    ui::DateEdit* chequeDate() const { return m_date; }
    QLineEdit* period() const { return m_period; }
    gl::YearEdit* year() const { return m_year; }

    // OK: a single cheque closes with OK; a batch runs and closes with OK when it found
    // invoices, with Cancel when it found none.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::WindowContext m_context;
    company::Company m_company;
    QRadioButton* m_single;
    QRadioButton* m_batch;
    QGroupBox* m_selection;
    ui::LookupComboBox* m_currency;
    ui::LookupComboBox* m_vendor;
    ui::DateEdit* m_due;
    ui::DateEdit* m_date;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
    bool m_batchRan = false;
};

} // namespace ap
