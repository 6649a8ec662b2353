#include "TfrmJVs.h"

#include "AccessChecker.h"
#include "BusyCursor.h"
#include "CompanyRecord.h"
#include "DisplayFormats.h"
#include "GLMessages.h"
#include "Messages.h"
#include "ReportPrinting.h"
#include "StoreError.h"
#include "TfrmJV.h"
#include "TfrmJVsFilter.h"
#include "TfrmJVsFind.h"
#include "TfrmPreview.h"
#include "TrptJournalVouchers.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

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
    setup.defaultSort = static_cast<int>(JVOrder::PeriodDescending);
    setup.designClientHeight = 300;
    return setup;
}

} // namespace

TfrmJVs::TfrmJVs(const ui::WindowContext& context, bool printerIsA4, QWidget* parent)
    : ui::ListWindow(context, jvsSetup(), parent)
    , m_printerIsA4(printerIsA4)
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
    , m_post(new QAction(tr("&Post..."), this))
    , m_today([] { return QDate::currentDate(); })
    , m_postRunner(&TfrmJVsPost::execDialog)
{
    setObjectName(QStringLiteral("frmJVs"));
    setModel(m_rows);
    setFilterDialog(m_filter);

    // The voucher find dialog is not the number-and-name kind of the base.
    showFindCommand();

    m_post->setObjectName(QStringLiteral("mnuPost"));
    connect(m_post, &QAction::triggered, this, &TfrmJVs::postVouchers);
    recordsMenu()->addSeparator();
    recordsMenu()->addAction(m_post);
    toolBar()->addAction(m_post);
    if (QWidget* button = toolBar()->widgetForAction(m_post))
        button->setObjectName(QStringLiteral("btnPost"));
}

JVListQuery TfrmJVs::listQuery() const
{
    JVListQuery query;
    query.order = static_cast<JVOrder>(sortIndex());
    if (filterOn())
        m_filter->applyTo(query);
    return query;
}

std::optional<JVHeader> TfrmJVs::rowOfKey(qint64 key) const
{
    const int row = m_rows->rowOfKey(key);
    if (row < 0)
        return std::nullopt;
    return m_rows->rowAt(row);
}

ui::RecordWindow* TfrmJVs::createRecordWindow(std::optional<qint64> key)
{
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
    const std::optional<JVHeader> row = rowOfKey(key);
    return row ? QString::number(row->jvNumber) : QString();
}

std::optional<core::Problem> TfrmJVs::deleteRow(qint64 key)
{
    return deleteJournalVoucher(context().db, key);
}

QString TfrmJVs::deleteQuestion(qint64 key) const
{
    const std::optional<JVHeader> row = rowOfKey(key);
    return messages::deleteJVQuestion(row ? row->jvNumber : 0);
}

void TfrmJVs::showFindDialog()
{
    m_find->exec();
}

void TfrmJVs::postVouchers()
{
    if (context().access &&
        !context().access->CheckAccess(QStringLiteral("JVs"), QStringLiteral("JVs")))
        return;
    TfrmJVsPost dialog(context(), this);
    if (m_postRunner(dialog))
        refresh();
}

void TfrmJVs::print()
{
    JournalVouchersReportOptions options;
    options.query = listQuery();
    options.pageSetup = reports::pageSetupFor(m_printerIsA4, QPageLayout::Portrait);
    options.locale = context().locale;
    std::unique_ptr<TrptJournalVouchers> report;
    {
        ui::BusyCursor busy;
        report = buildJournalVouchersReport(context().db, options);
    }
    reports::TfrmPreview::preview(std::move(report), context().messages);
}

void TfrmJVs::offerOnClose()
{
    TfrmJVsPost dialog(context(), this);
    if (dialog.unpostedCount() > 0 && m_postRunner(dialog))
        refresh();
}

} // namespace gl
