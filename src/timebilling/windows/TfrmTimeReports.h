#pragma once
// "Time Billing Reports": choose one of the five reports, then its customer or employee and its
// dates, and preview it. One instance, reused; every showing starts again on the first page.

#ifndef Q_MOC_RUN
#include "TimeReportOptions.h"
#endif
#include "WindowContext.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace ui {
class DateEdit;
class LookupComboBox;
} // namespace ui

namespace timebilling {

class TfrmTimeReports : public QDialog {
    Q_OBJECT
public:
    TfrmTimeReports(const ui::WindowContext& context, bool printerIsA4 = false,
                    QWidget* parent = nullptr);

    QListWidget* reportList() const { return m_reports; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* nextButton() const { return m_next; }
    QLabel* reportName() const { return m_name; }
    ui::LookupComboBox* customer() const { return m_customer; }
    ui::LookupComboBox* employee() const { return m_employee; }
    ui::DateEdit* dateFrom() const { return m_from; }
    ui::DateEdit* dateTo() const { return m_to; }
    bool onOptionsPage() const;

    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    // Back to the first page with the defaults: first report, no selection, this month to date.
    void resetChoices();
    void back();
    // Page 1: on to the report's options; page 2: preview.
    void next();
    // The options as chosen on page 2.
    TimeReportOptions options() const;
    // Builds the chosen report and previews it; the dialog stays open for the next one.
    void preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TimeReportKind chosenKind() const;
    void showOptionsPage();

    ui::WindowContext m_context;
    bool m_printerIsA4;
    QStackedWidget* m_pages;
    QListWidget* m_reports;
    QLabel* m_name;
    QWidget* m_customerRow;
    QWidget* m_employeeRow;
    QWidget* m_datesRow;
    ui::LookupComboBox* m_customer;
    ui::LookupComboBox* m_employee;
    ui::DateEdit* m_from;
    ui::DateEdit* m_to;
    QPushButton* m_back;
    QPushButton* m_next;
    std::function<QDate()> m_today;
};

} // namespace timebilling
