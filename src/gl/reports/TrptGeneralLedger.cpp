/*
 * Prints one period's general ledger as a flat table in which each account adds up to four kinds
 * of row: opening, entries, totals and closing. The constructor lays out a single detail band, and
 * its beforePrint hook switches parts of that band on and off for each row by reading the Kind
 * field. Extra fields carry the account number, caption, account name and the Line text that the
 * CSV shows. addAccount turns each account into rows in field order, and buildGeneralLedgerReport
 * feeds every account of the period through it.
 */
#include "TrptGeneralLedger.h"

#include "PeriodCaption.h"

namespace gl {

namespace {

// Fixed column widths; the description column takes whatever printable width these leave.
constexpr qreal AccountWidth = 50, NumberWidth = 40, DateWidth = 46, AmountWidth = 64;

// What a printed line is: the kinds print different parts of the detail band.
const QString OpeningLine = QStringLiteral("opening");
const QString EntryLine = QStringLiteral("entry");
const QString TotalsLine = QStringLiteral("totals");
const QString ClosingLine = QStringLiteral("closing");

// The same names are used when the fields are added and when beforePrint reads them, so the two
// cannot drift apart.
const QString KindField = QStringLiteral("Kind");
const QString CaptionField = QStringLiteral("Caption");
const QString NameField = QStringLiteral("AccountName");

} // namespace

TrptGeneralLedger::TrptGeneralLedger(const reports::PageSetup& pageSetup, core::GLPeriod period)
    : reports::ListReport(QStringLiteral("General Ledger"), pageSetup)
    , m_period(period)
{
    // The period's caption, centred, as an extra title line.
    addTitleLine(periodCaption(period)).alignment = Qt::AlignHCenter;
    const qreal description =
        widthBeside({AccountWidth, NumberWidth, DateWidth, AmountWidth, AmountWidth, AmountWidth});
    addColumn(QStringLiteral("Account"), QStringLiteral("Account"), AccountWidth);
    addColumn(QStringLiteral("JV no."), QStringLiteral("JVNumber"), NumberWidth,
              reports::ColumnKind::Number);
    addColumn(QStringLiteral("Date"), QStringLiteral("TransDate"), DateWidth,
              reports::ColumnKind::Date);
    // The vendor or customer a description names may take a second line; it is never cut.
    addColumn(QStringLiteral("Description"), QStringLiteral("Description"), description,
              reports::ColumnKind::Memo);
    for (const char* field : {"Debit", "Credit", "Balance"})
        addColumn(QLatin1String(field), QLatin1String(field), AmountWidth,
                  reports::ColumnKind::Money);
    // Fields with no printed column, in the order addAccount writes them after the seven column
    // values.
    addField(QStringLiteral("GLAccountNo"));
    addField(CaptionField);
    addField(KindField);
    addField(NameField);

    // An account's opening line: its name from the JV no. column on, its caption at the right
    // of the description; a long name wraps within its field rather than running under the
    // caption.
    reports::ReportBand& detail = *band(reports::BandKind::Detail);
    const QRectF descriptionRect = columnRect(QStringLiteral("Description"));
    const QRectF numberRect = columnRect(QStringLiteral("JVNumber"));
    // The caption takes the right 96 of the description. The name field ends 4 short of the
    // caption, so the two never overlap.
    const qreal captionWidth = 96;
    reports::ReportElement& nameText = detail.addDataText(
        QRectF(numberRect.left(), 0, descriptionRect.right() - captionWidth - numberRect.left() - 4,
               numberRect.height()),
        NameField);
    nameText.font.bold = true;
    nameText.stretch = true;
    detail
        .addDataText(QRectF(descriptionRect.right() - captionWidth, 0, captionWidth,
                            descriptionRect.height()),
                     CaptionField, reports::DisplayMask::None, Qt::AlignRight)
        .font.bold = true;
    std::vector<reports::ReportElement*> rules;
    // A thin shape at the top of each amount column; it is shown only on a totals line, where it
    // acts as a rule over the sums.
    for (const char* field : {"Debit", "Credit", "Balance"}) {
        const QRectF at = columnRect(QLatin1String(field));
        rules.push_back(&detail.addShape(QRectF(at.left(), 0, at.width(), kRuleHeight / 2)));
    }
    reports::ReportElement* accountText = nullptr;
    reports::ReportElement* descriptionText = nullptr;
    // Finds the Account and Description texts that addColumn created, so beforePrint can change
    // them for each row.
    for (const auto& element : detail.elements()) {
        if (element->field == u"Account")
            accountText = element.get();
        else if (element->field == u"Description")
            descriptionText = element.get();
    }
    // The same elements print on every row, so each call sets bold and visibility for every kind
    // of row, not only for the kind that turns them on. Otherwise an opening line's bold account
    // or hidden description would carry over into the rows that follow.
    detail.beforePrint = [rules, accountText, descriptionText](reports::ReportBand& band) {
        const reports::ReportValue& kind = band.value(KindField);
        // A Kind value that is not a string counts as neither totals nor opening.
        const QString* text = std::get_if<QString>(&kind);
        const bool totals = text && *text == TotalsLine;
        const bool opening = text && *text == OpeningLine;
        for (reports::ReportElement* rule : rules)
            rule->visible = totals;
        accountText->font.bold = opening;
        // The opening line prints the name on its own wider field.
        descriptionText->visible = !opening;
        return true;
    };

    // The CSV has no Kind column; instead the Line field states each row's kind in words.
    setCsvColumns({{QStringLiteral("Account no."), QStringLiteral("GLAccountNo")},
                   {QStringLiteral("Line"), QStringLiteral("Line")},
                   {QStringLiteral("JV no."), QStringLiteral("JVNumber")},
                   {QStringLiteral("Date"), QStringLiteral("TransDate")},
                   {QStringLiteral("Description"), QStringLiteral("Description")},
                   {QStringLiteral("Debit"), QStringLiteral("Debit")},
                   {QStringLiteral("Credit"), QStringLiteral("Credit")},
                   {QStringLiteral("Balance"), QStringLiteral("Balance")}});
    // Added after the CSV setup but still last among the fields, which matches the final value
    // append writes.
    addField(QStringLiteral("Line"));
}

void TrptGeneralLedger::addAccount(const GeneralLedgerAccount& account)
{
    using reports::ReportValue;
    // One printed row: the seven column values, then the values for Caption, Kind, AccountName and
    // Line.
    struct Printed {
        ReportValue account, jvNumber, transDate, description, debit, credit, balance;
        QString caption;
        QString kind;
        QString name;
        QString line; // what the file says the line is
    };
    const auto append = [&](const Printed& printed) {
        // In the order of the fields: the columns, then GLAccountNo, Caption, Kind, AccountName
        // and Line.
        data().appendRow({printed.account, printed.jvNumber, printed.transDate, printed.description,
                          printed.debit, printed.credit, printed.balance, account.glAccount,
                          printed.caption, printed.kind, printed.name, printed.line});
    };
    const QString opening = QStringLiteral("Opening Balance:");
    // The opening row puts the account number in the Account column and the name in Description.
    // beforePrint hides Description on print, so only the wider name field shows the name there,
    // while the CSV still gets it. Balance holds the period's opening balance.
    append({account.glAccount,
            {},
            {},
            account.accountName,
            {},
            {},
            account.periodOpeningBal,
            opening,
            OpeningLine,
            account.accountName,
            opening});
    // An account with no entries prints only its opening line, with no totals line and no closing
    // balance.
    if (account.entries.empty())
        return;
    core::Money debits, credits, net;
    for (const GeneralLedgerEntry& entry : account.entries) {
        // The Account column of an entry shows its source and transaction type joined by a space:
        // source S and type T print as "S T".
        const QString sourceType = entry.source + u' ' + entry.transType;
        // Zero counts as a credit, as it prints.
        const bool debit = entry.amount > core::Money();
        // A positive amount goes to Debit; anything else goes to Credit with its sign flipped, so
        // -25.00 prints as a credit of 25.00.
        append({sourceType,
                entry.jvNumber,
                entry.transDate,
                entry.description,
                debit ? ReportValue(entry.amount) : ReportValue(),
                debit ? ReportValue() : ReportValue(-entry.amount),
                {},
                {},
                EntryLine,
                {},
                sourceType});
        (debit ? debits : credits) += debit ? entry.amount : -entry.amount;
        // Debits and credits add positive values while net keeps the sign. Entries of 100 and -40
        // give debits 100, credits 40 and net 60, and the net prints in Balance on the totals
        // line.
        net += entry.amount;
    }
    const QString totals = u"Period " + twoDigitPeriod(m_period.period) + u" Totals:";
    append({{}, {}, {}, {}, debits, credits, net, totals, TotalsLine, {}, totals});
    const QString closing = QStringLiteral("Closing Balance:");
    // The closing balance is taken from the account as read, not worked out from the opening
    // balance plus the net.
    append({{}, {}, {}, {}, {}, {}, account.periodClosingBal, closing, ClosingLine, {}, closing});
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
