#pragma once
// "New Invoice(s) Selection": one invoice typed by hand, or invoices made from the unbilled time
// sheets up to a cut-off date, of one customer or job or of all. The list that owns it keeps its
// choices between openings; Cancel puts back what the dialog showed when it opened.

#include "Company.h"
#include "WindowContext.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace ui {
class DateEdit;
class LookupComboBox;
} // namespace ui

namespace gl {
class YearEdit;
}

namespace ar {

class TfrmARInvoiceNew : public QDialog {
    Q_OBJECT
public:
    TfrmARInvoiceNew(const ui::WindowContext& context, const company::Company& company,
                     const QDate& today, QWidget* parent = nullptr);

    bool manualInvoice() const;
    // The run made invoices: the list must be read again.
    bool invoicesCreated() const { return m_created; }
    // Whether a time sheet window is open in this program: the run refuses then. The shell
    // supplies it; none is open by default.
    void setTimeSheetWindowOpen(std::function<bool()> open) { m_timeSheetWindowOpen = open; }

    QRadioButton* manualButton() const { return m_manual; }
    QRadioButton* autoCreateButton() const { return m_autoCreate; }
    QGroupBox* selection() const { return m_selection; }
    ui::LookupComboBox* customer() const { return m_customer; }
    QComboBox* job() const { return m_job; }
    ui::DateEdit* cutOffDate() const { return m_cutOff; }
    ui::DateEdit* invoiceDate() const { return m_invoiceDate; }
    QLineEdit* period() const { return m_period; }
    gl::YearEdit* year() const { return m_year; }
    QProgressBar* progressBar() const { return m_progress; }

    // OK: Manual closes with OK; AutoCreate runs and closes with OK when it made invoices from
    // time, with Cancel when there was none.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Choices {
        bool manual = false;
        std::optional<qint64> customerID;
        std::optional<qint64> jobID; // none: every job
        std::optional<QDate> cutOff;
        std::optional<QDate> invoiceDate;
        QString period;
        int year = 0;
    };
    Choices choices() const;
    void showChoices(const Choices& choices);
    void fillJobs(std::optional<qint64> jobID);
    std::optional<qint64> currentJobID() const;
    bool takeInFocusedValue();
    void runAutoCreate(int period, int year);

    ui::WindowContext m_context;
    company::Company m_company;
    QRadioButton* m_manual;
    QRadioButton* m_autoCreate;
    QGroupBox* m_selection;
    ui::LookupComboBox* m_customer;
    QComboBox* m_job;
    ui::DateEdit* m_cutOff;
    ui::DateEdit* m_invoiceDate;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
    QProgressBar* m_progress;
    Choices m_opened;
    bool m_created = false;
    std::function<bool()> m_timeSheetWindowOpen;
};

} // namespace ar
