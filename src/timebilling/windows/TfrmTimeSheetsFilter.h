#pragma once
// "Time Sheets Filter": employee, customer, job and invoice number. Choosing a customer clears
// the job and narrows the job list to that customer's jobs while the dialog is open.

#ifndef Q_MOC_RUN
#include "TimeSheets.h"
#endif
#include "FilterDialog.h"

class QLineEdit;

namespace ui {
class LookupComboBox;
}

namespace timebilling {

class TfrmTimeSheetsFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmTimeSheetsFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    ui::LookupComboBox* employee() const { return m_employee; }
    ui::LookupComboBox* customer() const { return m_customer; }
    ui::LookupComboBox* job() const { return m_job; }
    QLineEdit* invoiceNo() const { return m_invoiceNo; }

    // The dialog's four settings; the Outstanding item is the list's.
    void applyTo(TimeSheetFilter& filter) const;
    bool anySet() const;
    void reset() override;
    // Only the job's sheets (the jobs list's Time Sheet(s)).
    void setJob(qint64 jobID);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void accept() override;
    void reject() override;

private:
    void narrowJobs();

    ui::WindowContext m_context;
    ui::LookupComboBox* m_employee;
    ui::LookupComboBox* m_customer;
    ui::LookupComboBox* m_job;
    QLineEdit* m_invoiceNo;
    QString m_shownInvoiceNo;
};

} // namespace timebilling
