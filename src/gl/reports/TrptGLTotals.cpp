#include "TrptGLTotals.h"

namespace gl {

namespace {

// Thirteen amounts beside the account fit a landscape sheet only in a small type with narrow
// margins.
constexpr qreal AccountWidth = 48, YearWidth = 22, OpeningWidth = 54, AmountWidth = 40,
                SmallType = 6.5, Margin = 18;

reports::PageSetup narrowMargins(reports::PageSetup pageSetup)
{
    pageSetup.margins =
        QMarginsF(Margin, pageSetup.margins.top(), Margin, pageSetup.margins.bottom());
    return pageSetup;
}

void useSmallType(reports::Report& report)
{
    for (const auto& band : report.bands()) {
        if (band->kind() == reports::BandKind::Title ||
            band->kind() == reports::BandKind::PageFooter)
            continue;
        for (const auto& element : band->elements())
            element->font.pointSize = SmallType;
    }
}

QString periodField(int period)
{
    return u"Period" + QString::number(period);
}

reports::ReportValue moneyOrEmpty(const std::optional<core::Money>& amount)
{
    if (amount)
        return *amount;
    return std::monostate();
}

} // namespace

TrptGLTotals::TrptGLTotals(const QString& title, const reports::PageSetup& pageSetup,
                           bool withTotals)
    : reports::ListReport(title, narrowMargins(pageSetup))
{
    std::initializer_list<qreal> others = {AccountWidth, YearWidth,   OpeningWidth, AmountWidth,
                                           AmountWidth,  AmountWidth, AmountWidth,  AmountWidth,
                                           AmountWidth,  AmountWidth, AmountWidth,  AmountWidth,
                                           AmountWidth,  AmountWidth, AmountWidth};
    addColumn(QStringLiteral("Account no."), QStringLiteral("GLAccount"), AccountWidth);
    addColumn(QStringLiteral("Name"), QStringLiteral("AccountName"), widthBeside(others));
    addColumn(QStringLiteral("Year"), QStringLiteral("GLYear"), YearWidth,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Opening Bal."), QStringLiteral("OpeningBal"), OpeningWidth,
              reports::ColumnKind::Money);
    QStringList amounts{QStringLiteral("OpeningBal")};
    for (int period = 1; period <= 12; ++period) {
        addColumn(u"Period " + QString::number(period), periodField(period), AmountWidth,
                  reports::ColumnKind::Money);
        amounts << periodField(period);
    }
    if (withTotals)
        addSummary(QStringLiteral("Report Totals:"), amounts);
    useSmallType(*this);
}

void TrptGLTotals::addYear(const LedgerYearRow& row, const PeriodAmounts& periods)
{
    reports::DataSet::Row values{row.glAccount, row.accountName,
                                 row.glYear ? reports::ReportValue(qint64{*row.glYear})
                                            : reports::ReportValue(std::monostate()),
                                 moneyOrEmpty(row.openingBal)};
    for (const std::optional<core::Money>& amount : periods)
        values.push_back(moneyOrEmpty(amount));
    data().appendRow(std::move(values));
}

std::unique_ptr<TrptGLTotals> buildGLTotalsReport(store::Database& db,
                                                  const GLTotalsReportOptions& options)
{
    auto report =
        std::make_unique<TrptGLTotals>(QStringLiteral("GL Totals"), options.pageSetup, true);
    report->locale = options.locale;
    for (const LedgerYearRow& row : listGLTotals(db, options.query))
        report->addYear(row, periodColumns(row, options.mode));
    return report;
}

std::unique_ptr<TrptGLTotals> buildGLBudgetReport(store::Database& db,
                                                  const GLTotalsReportOptions& options)
{
    auto report =
        std::make_unique<TrptGLTotals>(QStringLiteral("GL Budget"), options.pageSetup, false);
    report->locale = options.locale;
    for (const LedgerYearRow& row : listGLBudgets(db, options.query))
        report->addYear(row, row.amounts);
    return report;
}

} // namespace gl
