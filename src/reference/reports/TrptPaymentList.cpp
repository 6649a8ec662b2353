/*
 * Lays out a side's cheque or payment list in the Layout's column order and fills it row by row.
 * The constructor adds one column per entry of layout.order and a "Report Total:" summary over
 * ChequeAmount. addDocument, called from a subclass, builds each row's cells in Column's enum
 * order and then picks them out in m_order. This way the cells line up with the columns the
 * constructor added.
 */
#include "TrptPaymentList.h"

#include "DataSet.h"
#include "ReportBand.h"

namespace reference {

namespace {

QString yesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

TrptPaymentList::TrptPaymentList(const Layout& layout, const reports::PageSetup& pageSetup,
                                 bool outstanding)
    : reports::ListReport(outstanding ? QString(layout.title + u" (Outstanding)") : layout.title,
                          pageSetup)
    , m_order(layout.order)
{
    constexpr qreal number = 56, chequeNo = 62, date = 48, money = 64, reconciled = 62, period = 40,
                    posted = 40;
    // The name column's width is whatever widthBeside gives for these seven fixed widths. All
    // seven are passed even when the order leaves some of those columns out.
    const qreal name = widthBeside({number, chequeNo, money, date, reconciled, period, posted});
    for (const Column column : m_order) {
        switch (column) {
        case Column::PartyNo:
            addColumn(layout.partyNoCaption, layout.partyNoField, number);
            break;
        case Column::PartyName:
            addColumn(QStringLiteral("Name"), layout.partyNameField, name);
            break;
        case Column::ChequeNo:
            addColumn(QStringLiteral("Cheque no."), QStringLiteral("ChequeNo"), chequeNo);
            break;
        case Column::Amount:
            addColumn(QStringLiteral("Amount"), QStringLiteral("ChequeAmount"), money,
                      reports::ColumnKind::Money);
            break;
        case Column::Date:
            addColumn(QStringLiteral("Date"), layout.dateField, date, reports::ColumnKind::Date);
            break;
        case Column::Period:
            addColumn(QStringLiteral("Period"), QStringLiteral("Period"), period);
            break;
        case Column::Posted:
            addColumn(QStringLiteral("Posted"), QStringLiteral("Posted"), posted);
            break;
        case Column::Reconciled:
            addColumn(QStringLiteral("Reconciled"), QStringLiteral("Reconciled"), reconciled);
            break;
        }
    }
    reports::ReportBand& summary =
        addSummary(QStringLiteral("Report Total:"), {QStringLiteral("ChequeAmount")});
    // The total band prints only when the list has rows, so an empty list shows no "Report Total:"
    // line.
    summary.beforePrint = [this](reports::ReportBand&) {
        return data().rowCount() > 0;
    };
}

void TrptPaymentList::addDocument(const QString& partyNo, const QString& partyName,
                                  const QString& chequeNo, const QDate& date,
                                  const gl::PaymentDocumentHead& head)
{
    // In the order of Column.
    const reports::DataSet::Row values{partyNo,
                                       partyName,
                                       chequeNo,
                                       head.chequeAmount ? reports::ReportValue(*head.chequeAmount)
                                                         : reports::ReportValue(),
                                       date,
                                       gl::periodText(head),
                                       yesNo(head.posted),
                                       yesNo(head.reconciled)};
    reports::DataSet::Row row;
    // Each Column's enum value is its index into values. With the order {PartyName, Date, Amount},
    // the row takes values 1, 4 and 3.
    for (const Column column : m_order)
        row.push_back(values.at(static_cast<size_t>(column)));
    data().appendRow(std::move(row));
}

} // namespace reference
