#pragma once
// "Time Sheets (Outstanding)": the unbilled sheets (or all of them) newest first, by date or by
// invoice number, filtered by employee, customer, job and invoice number; New starts from the
// last sheet saved here. Job, Customer, Employee and Project Leader open their windows.

#ifndef Q_MOC_RUN
#include "TimeSheets.h"
#endif
#include "ListWindow.h"
#include "RowTableModel.h"

#include <QDate>
#include <QPointer>

#include <functional>

namespace timebilling {

class TfrmTimeSheet;
class TfrmTimeSheetsFilter;

class TfrmTimeSheets : public ui::ListWindow {
    Q_OBJECT
public:
    enum Column { WorkDate, Hours, Employee, Customer, Job, InvoiceNo, ColumnCount };

    TfrmTimeSheets(const ui::WindowContext& context, bool printerIsA4 = false,
                   QWidget* parent = nullptr);

    TimeSheetOrder order() const;
    TimeSheetFilter listFilter() const;
    ui::RowTableModel<TimeSheetListRow>* model() const { return m_rows; }
    TfrmTimeSheetsFilter* sheetsFilter() const { return m_filter; }
    QAction* outstandingAction() const { return m_outstandingItem; }
    QAction* jobAction() const { return m_job; }
    QAction* customerAction() const { return m_customer; }
    QAction* employeeAction() const { return m_employee; }
    QAction* projectLeaderAction() const { return m_projectLeader; }
    const TimeSheetDefaults& defaults() const { return m_defaults; }

    // The sheets of one job: the filter reset to that job and ticked, the list read again and
    // shown (the jobs list's Time Sheet(s)).
    void showJobSheets(qint64 jobID);

    // A sheet of this list is open in its window.
    bool hasOpenSheet() const;

    void showJob();
    void showCustomer();
    void showEmployee();
    void showProjectLeader();

    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    QString deleteQuestion(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    QString currentEmail() const override;
    ui::PhoneCall currentPhone() const override;

private:
    std::optional<TimeSheetListRow> rowOfKey(qint64 key) const;
    const TimeSheetListRow* currentListRow() const;
    void open(const QString& right, const QString& displayName, const QString& list,
              std::optional<qint64> id);
    void updateNavigation();
    void remember(qint64 key);

    bool m_printerIsA4;
    ui::RowTableModel<TimeSheetListRow>* m_rows;
    TfrmTimeSheetsFilter* m_filter;
    QAction* m_outstandingItem;
    QAction* m_job;
    QAction* m_customer;
    QAction* m_employee;
    QAction* m_projectLeader;
    TimeSheetDefaults m_defaults;
    std::function<QDate()> m_today;
    std::vector<QPointer<TfrmTimeSheet>> m_sheets;
};

} // namespace timebilling
