/*
 * Prints one period's trial balance with two pairs of change and balance columns, one actual and
 * one budget, under captions that group each pair. The constructor adds the columns first, then
 * the side captions, which need the columns' positions, then the summary over the four amounts.
 * addLine appends one account per row in column order, and buildTrialBalanceReport feeds every
 * line of the period through it.
 */
#include "TrptTrialBalance.h"

#include "AccountRules.h"
#include "PeriodCaption.h"

namespace gl {

namespace {

constexpr qreal AccountWidth = 70, TypeWidth = 66, AmountWidth = 64;

// The captions over each pair of amount columns: the column header gains a line above its own.
void addSideCaptions(reports::ListReport& report)
{
    reports::ReportBand& header = *report.band(reports::BandKind::ColumnHeader);
    const qreal line = report.lineHeight();
    // Column captions, and anything below the top of the header, move down one line. Non-label
    // elements at the very top stay where they are, which frees the top line for the pair
    // captions.
    for (const auto& element : header.elements()) {
        if (element->kind() == reports::ElementKind::Label)
            element->rect.translate(0, line);
        else if (element->rect.top() > 0)
            element->rect.translate(0, line); // the rule under the captions
    }
    header.height += line;
    // Spans a caption over both columns of a pair by joining the two columns' rects, placed two
    // rule heights down on the freed line.
    const auto over = [&](const QString& caption, const QString& left, const QString& right) {
        const QRectF from = report.columnRect(left, 2 * reports::ListReport::kRuleHeight);
        const QRectF to = report.columnRect(right, 2 * reports::ListReport::kRuleHeight);
        header.addLabel(from.united(to), caption, Qt::AlignHCenter).font.bold = true;
    };
    over(QStringLiteral("----------- Actual -----------"), QStringLiteral("ActualChange"),
         QStringLiteral("ActualBalance"));
    over(QStringLiteral("---------- Budget -----------"), QStringLiteral("BudgetChange"),
         QStringLiteral("BudgetBalance"));
}

} // namespace

TrptTrialBalance::TrptTrialBalance(const reports::PageSetup& pageSetup, core::GLPeriod period)
    : reports::ListReport(QStringLiteral("Trial Balance"), pageSetup)
{
    addTitleLine(periodCaption(period)).alignment = Qt::AlignHCenter;
    const qreal name =
        widthBeside({AccountWidth, TypeWidth, AmountWidth, AmountWidth, AmountWidth, AmountWidth});
    addColumn(QStringLiteral("Account no."), QStringLiteral("GLAccount"), AccountWidth);
    // A long name wraps onto a second line rather than being cut at the type.
    addColumn(QStringLiteral("Name"), QStringLiteral("AccountName"), name,
              reports::ColumnKind::Memo);
    addColumn(QStringLiteral("Type"), QStringLiteral("AccountTypeName"), TypeWidth);
    // Four amount fields, captioned Change or Balance according to their suffix; the side captions
    // above tell actual from budget.
    const QStringList amounts = {QStringLiteral("ActualChange"), QStringLiteral("ActualBalance"),
                                 QStringLiteral("BudgetChange"), QStringLiteral("BudgetBalance")};
    for (const QString& field : amounts)
        addColumn(field.endsWith(u"Change") ? QStringLiteral("Change") : QStringLiteral("Balance"),
                  field, AmountWidth, reports::ColumnKind::Money);
    // Has to follow the columns, because it looks up their rects.
    addSideCaptions(*this);
    // The report totals sum all four amount fields.
    addSummary(QStringLiteral("Report Totals:"), amounts);
    // A file has no line above its captions to tell the two pairs apart.
    setCsvColumns({{QStringLiteral("Account no."), QStringLiteral("GLAccount")},
                   {QStringLiteral("Name"), QStringLiteral("AccountName")},
                   {QStringLiteral("Type"), QStringLiteral("AccountTypeName")},
                   {QStringLiteral("Actual Change"), QStringLiteral("ActualChange")},
                   {QStringLiteral("Actual Balance"), QStringLiteral("ActualBalance")},
                   {QStringLiteral("Budget Change"), QStringLiteral("BudgetChange")},
                   {QStringLiteral("Budget Balance"), QStringLiteral("BudgetBalance")}});
}

void TrptTrialBalance::addLine(const TrialBalanceLine& line)
{
    // Values in column order; the account type prints as the name accountTypeName gives it.
    data().appendRow({line.glAccount, line.accountName, accountTypeName(line.accountType),
                      line.actualChange, line.actualBalance, line.budgetChange,
                      line.budgetBalance});
}

std::unique_ptr<TrptTrialBalance> buildTrialBalanceReport(store::Database& db,
                                                          const PeriodReportOptions& options)
{
    auto report = std::make_unique<TrptTrialBalance>(options.pageSetup, options.period);
    report->locale = options.locale;
    for (const TrialBalanceLine& line : trialBalance(db, options.period))
        report->addLine(line);
    return report;
}

} // namespace gl
