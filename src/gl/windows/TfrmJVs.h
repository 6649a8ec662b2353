#pragma once
// "Journal Vouchers": every voucher, typed or generated, in one of six orders, filtered by source
// and posting; New, Edit, Delete, Find, Post and the voucher list report. Closing it offers to
// post the vouchers that wait.

// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "JournalVouchers.h"
#endif
#include "DocumentListWindow.h"
#include "RowTableModel.h"
#include "TfrmJVsPost.h"

#include <QDate>

#include <functional>

namespace gl {

class TfrmJVsFilter;
class TfrmJVsFind;

class TfrmJVs : public ui::DocumentListWindow {
    Q_OBJECT
public:
    enum Column {
        Period,
        JVNumber,
        SourceType,
        TransDate,
        Description,
        Amount,
        Posted,
        ColumnCount
    };

    TfrmJVs(const ui::WindowContext& context, bool printerIsA4 = false, QWidget* parent = nullptr);

    JVListQuery listQuery() const;
    ui::RowTableModel<JVHeader>* model() const { return m_rows; }
    TfrmJVsFilter* jvsFilter() const { return m_filter; }
    TfrmJVsFind* jvsFind() const { return m_find; }

    // Post...: the "JVs" access check, then the posting dialog; the list is read again after OK.
    void postVouchers();

    // New vouchers are dated by this clock (today by default).
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    // How the posting dialog is shown; modal by default.
    void setPostRunner(TfrmJVsPost::Runner runner) { m_postRunner = std::move(runner); }

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override;
    // "Delete JV '<no>'?"
    QString deleteQuestion(qint64 key) const override;
    // Closing offers to post the vouchers that wait.
    int documentsToPost() override;
    bool runPostingDialogs() override;

private:
    ui::RowTableModel<JVHeader>* m_rows;
    TfrmJVsFilter* m_filter;
    TfrmJVsFind* m_find;
    std::function<QDate()> m_today;
    TfrmJVsPost::Runner m_postRunner;
};

} // namespace gl
