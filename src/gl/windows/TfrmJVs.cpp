/*
 * Lists journal vouchers in a DocumentListWindow, with a seven-column row model whose loader calls
 * listJournalVouchers with listQuery. That query joins the chosen sort with the filter dialog's
 * settings while the filter is on, and printing uses the same query. Opening or starting a voucher
 * goes through createRecordWindow to a TfrmJV with the company read at that moment. Post runs the
 * posting dialog through m_postRunner after an access check and refreshes the list only when that
 * dialog reports true.
 */
#include "TfrmJVs.h"

#include "AccessChecker.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "GLMessages.h"
#include "Messages.h"
#include "StoreError.h"
#include "TfrmJV.h"
#include "TfrmJVsFilter.h"
#include "TfrmJVsFind.h"
#include "TfrmPreview.h"
#include "TrptJournalVouchers.h"

#include <QAction>
#include <QMenu>

namespace gl {

namespace {

// In the order of JVOrder.
ui::ListWindowSetup jvsSetup()
{
    ui::ListWindowSetup setup;
    setup.caption = QStringLiteral("Journal Vouchers");
    setup.helpName = QStringLiteral("JVs");
    setup.helpContext = 320;
    setup.sortOptions = {QStringLiteral("&Period|&Descending"),
                         QStringLiteral("&Period|&Ascending"),
                         QStringLiteral("&Date|&Ascending"),
                         QStringLiteral("&Date|&Descending"),
                         QStringLiteral("&JV no."),
                         QStringLiteral("&Amount")};
    // The list starts sorted by period, newest first.
    setup.defaultSort = static_cast<int>(JVOrder::PeriodDescending);
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmJVs::TfrmJVs(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::DocumentListWindow(context, jvsSetup(), printerIsA4, parent)
    , m_rows(new ui::RowTableModel<JVHeader>(
          {{QStringLiteral("Period"), 55,
            [](const JVHeader& row) {
                return periodText(row);
            }},
           {QStringLiteral("JV no."), 55, [](const JVHeader& row) { return row.jvNumber; },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Source"), 55,
            [](const JVHeader& row) {
                return sourceTypeText(row);
            }},
           {QStringLiteral("Date"), 70,
            [this](const JVHeader& row) {
                return core::formatDate(row.transDate, this->context().locale);
            }},
           {QStringLiteral("Description"), 200,
            [](const JVHeader& row) {
                return row.transDescription;
            }},
           {QStringLiteral("Amount"), 90,
            [this](const JVHeader& row) {
                return row.jvAmount.toDisplayText(this->context().locale);
            },
            Qt::AlignRight | Qt::AlignVCenter},
           {QStringLiteral("Posted"), 45,
            [](const JVHeader& row) {
                return row.posted ? QStringLiteral("Yes") : QStringLiteral("No");
            }}},
          [](const JVHeader& row) { return row.jvid; },
          [this] { return listJournalVouchers(this->context().db, listQuery()); }))
    , m_filter(new TfrmJVsFilter(context, this))
    , m_find(new TfrmJVsFind(
          context, [this] { return m_rows->rows(); },
          [this](qint64 jvid) { return positionOn(jvid); }, this))
    , m_today([] { return QDate::currentDate(); })
    , m_postRunner(&TfrmJVsPost::execDialog)
{
    setObjectName(QStringLiteral("frmJVs"));
    setModel(m_rows);
    setFilterDialog(m_filter);

    // The voucher find dialog is not the number-and-name kind of the base.
    setDocumentFind(m_find);

    addPostCommand([this] { postVouchers(); });
}

JVListQuery TfrmJVs::listQuery() const
{
    JVListQuery query;
    // The sort index is cast directly to JVOrder, so the menu entries must keep that order.
    query.order = static_cast<JVOrder>(sortIndex());
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

ui::RecordWindow* TfrmJVs::createRecordWindow(std::optional<qint64> key)
{
    // Without a company record, a default-built Company is used.
    const company::Company company =
        company::readCompany(context().db).value_or(company::Company{});
    // A posting run holding JVCtl starts no voucher.
    return openDocument<JournalVoucher>(
        key, [&] { return newJournalVoucher(context().db, company, m_today()); },
        [this](qint64 jvid) { return readJournalVoucher(context().db, jvid); },
        [&](const JournalVoucher& voucher, bool isNew) {
            return new TfrmJV(context(), company, voucher, isNew);
        });
}

QString TfrmJVs::deleteCaption(qint64 key) const
{
    const JVHeader* row = rowOfKeyIn(*m_rows, key);
    // A key not in the loaded rows gives an empty caption.
    return row ? QString::number(row->jvNumber) : QString();
}

std::optional<core::Problem> TfrmJVs::deleteRow(qint64 key)
{
    return deleteJournalVoucher(context().db, key);
}

QString TfrmJVs::deleteQuestion(qint64 key) const
{
    const JVHeader* row = rowOfKeyIn(*m_rows, key);
    // A missing row asks about voucher number 0.
    return messages::deleteJVQuestion(row ? row->jvNumber : 0);
}

void TfrmJVs::postVouchers()
{
    // Without an access checker posting is allowed; with one, refusal stops before any dialog
    // opens.
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return;
    // Only a run that reports true reloads the list.
    if (runPostingDialogs())
        refresh();
}

bool TfrmJVs::runPostingDialogs()
{
    TfrmJVsPost dialog(context(), this);
    return m_postRunner(dialog);
}

void TfrmJVs::print()
{
    JournalVouchersReportOptions options;
    options.query = listQuery();
    // The report uses the list's current sort and filter, so it prints the vouchers in the order
    // shown.
    reports::TfrmPreview::previewList(options, printerIsA4(), context().locale, context().messages,
                                      [this](const JournalVouchersReportOptions& laid) {
                                          return buildJournalVouchersReport(context().db, laid);
                                      });
}

int TfrmJVs::documentsToPost()
{
    // The count comes straight from the database, not from the rows loaded in the list.
    return countUnpostedJVs(context().db);
}

} // namespace gl
