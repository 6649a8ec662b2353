#include "TrptGeneralLedger.h"

#include "PeriodCaption.h"

namespace gl {

namespace {

constexpr qreal AccountWidth = 50, NumberWidth = 40, DateWidth = 46, AmountWidth = 64;

// What a printed line is: the kinds print different parts of the detail band.
const QString OpeningLine = QStringLiteral("opening");
const QString EntryLine = QStringLiteral("entry");
const QString TotalsLine = QStringLiteral("totals");
const QString ClosingLine = QStringLiteral("closing");

const QString KindField = QStringLiteral("Kind");
const QString CaptionField = QStringLiteral("Caption");

} // namespace

TrptGeneralLedger::TrptGeneralLedger(const reports::PageSetup& pageSetup, core::GLPeriod period)
    : reports::ListReport(QStringLiteral("General Ledger"), pageSetup)
    , m_period(period)
{
    addTitleLine(periodCaption(period)).alignment = Qt::AlignHCenter;
    const qreal description =
        widthBeside({AccountWidth, NumberWidth, DateWidth, AmountWidth, AmountWidth, AmountWidth});
    addColumn(QStringLiteral("Account"), QStringLiteral("Account"), AccountWidth);
    addColumn(QStringLiteral("JV no."), QStringLiteral("JVNumber"), NumberWidth,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Date"), QStringLiteral("TransDate"), DateWidth,
              reports::ColumnKind::Date);
    addColumn(QStringLiteral("Description"), QStringLiteral("Description"), description);
    for (const char* field : {"Debit", "Credit", "Balance"})
        addColumn(QLatin1String(field), QLatin1String(field), AmountWidth,
                  reports::ColumnKind::Money);
    addField(QStringLiteral("GLAccountNo"));
    addField(CaptionField);
    addField(KindField);

    // The captions of the opening, totals and closing lines sit at the right of the
    // description, under the name of the account on its opening line.
    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    detail
        .addDataText(columnRect(QStringLiteral("Description")), CaptionField,
                     reports::DisplayMask::None, Qt::AlignRight)
        .font.bold = true;
    std::vector<reports::ReportElement*> rules;
    for (const char* field : {"Debit", "Credit", "Balance"}) {
        const QRectF at = columnRect(QLatin1String(field));
        rules.push_back(&detail.addShape(QRectF(at.left(), 0, at.width(), kRuleHeight / 2)));
    }
    std::vector<reports::ReportElement*> boldOnOpening;
    for (const auto& element : detail.elements()) {
        if (element->field == u"Account" || element->field == u"Description")
            boldOnOpening.push_back(element.get());
    }
    detail.beforePrint = [rules, boldOnOpening](reports::ReportBand& band) {
        const reports::ReportValue& kind = band.value(KindField);
        const QString* text = std::get_if<QString>(&kind);
        const bool totals = text && *text == TotalsLine;
        const bool opening = text && *text == OpeningLine;
        for (reports::ReportElement* rule : rules)
            rule->visible = totals;
        for (reports::ReportElement* element : boldOnOpening)
            element->font.bold = opening;
        return true;
    };

    setCsvColumns({{QStringLiteral("Account no."), QStringLiteral("GLAccountNo")},
                   {QStringLiteral("Line"), QStringLiteral("Line")},
                   {QStringLiteral("JV no."), QStringLiteral("JVNumber")},
                   {QStringLiteral("Date"), QStringLiteral("TransDate")},
                   {QStringLiteral("Description"), QStringLiteral("Description")},
                   {QStringLiteral("Debit"), QStringLiteral("Debit")},
                   {QStringLiteral("Credit"), QStringLiteral("Credit")},
                   {QStringLiteral("Balance"), QStringLiteral("Balance")}});
    addField(QStringLiteral("Line"));
}

void TrptGeneralLedger::addAccount(const GeneralLedgerAccount& account)
{
    // Fields: Account, JVNumber, TransDate, Description, Debit, Credit, Balance, GLAccountNo,
    // Caption, Kind, Line.
    using reports::ReportValue;
    const QString opening = QStringLiteral("Opening Balance:");
    data().appendRow({account.glAccount,
                      {},
                      {},
                      account.accountName,
                      {},
                      {},
                      account.periodOpeningBal,
                      account.glAccount,
                      opening,
                      OpeningLine,
                      opening});
    if (account.entries.empty())
        return;
    core::Money debits, credits, net;
    for (const GeneralLedgerEntry& entry : account.entries) {
        const QString sourceType = entry.source + u' ' + entry.transType;
        // Zero counts as a credit, as it prints.
        const bool debit = entry.amount > core::Money();
        data().appendRow({sourceType,
                          entry.jvNumber,
                          entry.transDate,
                          entry.description,
                          debit ? ReportValue(entry.amount) : ReportValue(),
                          debit ? ReportValue() : ReportValue(-entry.amount),
                          {},
                          account.glAccount,
                          {},
                          EntryLine,
                          sourceType});
        (debit ? debits : credits) += debit ? entry.amount : -entry.amount;
        net += entry.amount;
    }
    const QString totals = u"Period " + twoDigitPeriod(m_period.period) + u" Totals:";
    data().appendRow(
        {{}, {}, {}, {}, debits, credits, net, account.glAccount, totals, TotalsLine, totals});
    const QString closing = QStringLiteral("Closing Balance:");
    data().appendRow({{},
                      {},
                      {},
                      {},
                      {},
                      {},
                      account.periodClosingBal,
                      account.glAccount,
                      closing,
                      ClosingLine,
                      closing});
}

std::unique_ptr<TrptGeneralLedger> buildGeneralLedgerReport(store::Database& db,
                                                            const PeriodReportOptions& options)
{
    auto report = std::make_unique<TrptGeneralLedger>(options.pageSetup, options.period);
    report->locale = options.locale;
    for (const GeneralLedgerAccount& account : generalLedger(db, options.period))
        report->addAccount(account);
    return report;
}

} // namespace gl
