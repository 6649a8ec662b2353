/*
 * Builds a February bank statement in OFX form for the sample company's bank and writes it to a
 * file. The opening balance totals every voucher line, posted unvoided cheque and posted payment
 * for that bank dated before February 1. The statement lines are cheques that clear three days
 * after they are written, payments grouped into one deposit per credited day, voucher lines
 * hitting the bank's account, and a month-end service charge, all stably sorted by date. The
 * closing balance is the opening balance plus every line's amount. The text is encoded as Latin-1
 * and saved through QSaveFile into the statements folder.
 */
#include "SampleBankStatement.h"

#include "Database.h"
#include "Query.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <vector>

namespace maintenance {

namespace {

// The getting-started steps' bank, which the sample's dollar cheques and payments use.
constexpr int SampleBankID = 1;

// One statement transaction: the amount is signed from the bank's side, so it is negative when
// money leaves the account. Empty checkNumber and name fields are left out of the output.
struct BankLine {
    QDate date;
    core::Money amount;
    QString type;
    QString fitId;
    QString checkNumber;
    QString name;
    QString memo;
};

QString ofxDate(const QDate& date)
{
    // For example, 29 February 2024 becomes "20240229".
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString ofxText(const QString& text)
{
    QString escaped = text;
    // Only '&' and '<' are replaced, so "Smith & Sons" becomes "Smith &amp; Sons".
    return escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;"));
}

std::vector<BankLine> postedLines(store::Database& db, const QDate& first, const QDate& last)
{
    std::vector<BankLine> lines;
    store::Query cheques = db.query(QStringLiteral(
        "SELECT C.ChequeID, C.ChequeNo, C.ChequeDate, C.ChequeAmount, V.VendorName FROM APCheq C "
        "LEFT JOIN Vendor V ON V.VendorID = C.VendorID WHERE C.BankID = ? AND C.Posted = 1 "
        "AND COALESCE(C.Void, 0) = 0 AND C.ChequeDate BETWEEN ? AND ? ORDER BY C.ChequeID"));
    cheques.bindInteger(1, SampleBankID).bindDate(2, first).bindDate(3, last);
    while (cheques.next()) {
        const QString number = cheques.text(1);
        // A cheque clears three days after its date, capped at month end: one dated 27 February in
        // a 28-day month clears on the 28th, not on 2 March. Its amount is negated as a
        // withdrawal.
        lines.push_back({std::min(cheques.date(2).addDays(3), last), -cheques.money(3),
                         QStringLiteral("CHECK"), QStringLiteral("CHQ-%1").arg(cheques.integer(0)),
                         number, cheques.text(4), u"Cheque " + number});
    }
    // The payments of a day go to the bank together: one deposit of them all, credited the next
    // day (a deposit of several cheques names no single customer).
    store::Query payments = db.query(QStringLiteral(
        "SELECT P.PaymentID, P.PaymentDate, P.ChequeAmount, C.CustomerName FROM ARPmt P "
        "LEFT JOIN Customer C ON C.CustomerID = P.CustomerID WHERE P.BankID = ? "
        "AND P.Posted = 1 AND P.PaymentDate BETWEEN ? AND ? ORDER BY P.PaymentDate, P.PaymentID"));
    payments.bindInteger(1, SampleBankID).bindDate(2, first).bindDate(3, last);
    std::map<QDate, std::vector<BankLine>> deposits;
    while (payments.next()) {
        // A payment is credited the next day, also capped: a payment on 28 February in a 28-day
        // month stays on the 28th and joins that day's deposit.
        const QDate credited = std::min(payments.date(1).addDays(1), last);
        deposits[credited].push_back({credited, payments.money(2), QStringLiteral("DEP"),
                                      QString::number(payments.integer(0)), QString(),
                                      payments.text(3), QStringLiteral("Deposit")});
    }
    for (const auto& [credited, slip] : deposits) {
        // The first payment supplies the date, name and memo, and every payment's ID is chained
        // into the FITID. For example, payments 12 and 15 on one day give "DEP-12-15" with their
        // amounts summed.
        BankLine deposit = slip.front();
        deposit.fitId = u"DEP-" + deposit.fitId;
        for (auto more = slip.begin() + 1; more != slip.end(); ++more) {
            deposit.amount += more->amount;
            deposit.fitId += u'-' + more->fitId;
        }
        // A deposit of several payments drops the NAME tag and gets a memo such as "Deposit of 2
        // cheques".
        if (slip.size() > 1) {
            deposit.name.clear();
            deposit.memo = QStringLiteral("Deposit of %1 cheques").arg(slip.size());
        }
        lines.push_back(deposit);
    }
    // What the sample's own vouchers (the rent, the telephone) paid from the bank, posted or not:
    // the bank paid them all the same.
    store::Query vouchers = db.query(QStringLiteral(
        "SELECT J.JVID, D.Seq, J.TransDate, D.GLAmount, J.TransDescription FROM JVDet D "
        "INNER JOIN JV J ON J.JVID = D.JVID INNER JOIN Bank B ON B.BankGLAccountID = "
        "D.GLAccountID WHERE B.BankID = ? AND J.ChequeID IS NULL AND J.PaymentID IS NULL "
        "AND J.TransDate BETWEEN ? AND ? ORDER BY J.JVID, D.Seq"));
    vouchers.bindInteger(1, SampleBankID).bindDate(2, first).bindDate(3, last);
    while (vouchers.next()) {
        const core::Money amount = vouchers.money(3);
        // The voucher's sign is kept, so a negative amount is a DEBIT and anything else is a
        // CREDIT.
        lines.push_back(
            {std::min(vouchers.date(2).addDays(1), last), amount,
             amount < core::Money() ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"),
             QStringLiteral("JV-%1-%2").arg(vouchers.integer(0)).arg(vouchers.integer(1)),
             QString(), QString(), vouchers.text(4)});
    }
    // Cents times 100 gives ten-thousandths, so a hypothetical 1500 cents becomes 150000, that is
    // 15.00, and is taken out on the last day. Its FITID is, for example, "FEE-20240229".
    lines.push_back({last, -core::Money::fromTenThousandths(SampleServiceChargeCents * 100),
                     QStringLiteral("SRVCHG"), QStringLiteral("FEE-%1").arg(ofxDate(last)),
                     QString(), QString(), QStringLiteral("Monthly service charge")});
    // A stable sort keeps the build order within a day: cheques, deposits, vouchers, then the
    // service charge.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const BankLine& a, const BankLine& b) { return a.date < b.date; });
    return lines;
}

// Everything the bank saw before the month: the sample's vouchers, cheques and payments.
core::Money balanceBefore(store::Database& db, const QDate& first)
{
    store::Query read = db.query(QStringLiteral(
        "SELECT (SELECT sum(D.GLAmount) FROM JVDet D INNER JOIN JV J ON J.JVID = D.JVID "
        "  INNER JOIN Bank B ON B.BankGLAccountID = D.GLAccountID WHERE B.BankID = ? "
        "  AND J.ChequeID IS NULL AND J.PaymentID IS NULL AND J.TransDate < ?), "
        "(SELECT sum(ChequeAmount) FROM APCheq WHERE BankID = ? AND Posted = 1 "
        "  AND COALESCE(Void, 0) = 0 AND ChequeDate < ?), "
        "(SELECT sum(ChequeAmount) FROM ARPmt WHERE BankID = ? AND Posted = 1 "
        "  AND PaymentDate < ?)"));
    // Each subquery takes a bank and date pair, bound as placeholders 1/2, 3/4 and 5/6.
    for (int i = 0; i < 3; ++i)
        read.bindInteger(2 * i + 1, SampleBankID).bindDate(2 * i + 2, first);
    if (!read.next())
        return core::Money();
    // Voucher amounts already carry their sign for the bank account; cheques are subtracted and
    // customer payments added.
    return read.money(0) - read.money(1) + read.money(2);
}

QString bankName(store::Database& db)
{
    store::Query read = db.query(QStringLiteral("SELECT BankName FROM Bank WHERE BankID = ?"));
    read.bindInteger(1, SampleBankID);
    // With no row for the bank, the name is empty.
    return read.next() ? read.text(0) : QString();
}

} // namespace

SampleBankStatement sampleBankStatement(store::Database& db, int fiscalYear)
{
    // The month is February of the fiscal year, so the last day is the 28th or 29th; 2024 gives
    // 29.
    const QDate first(fiscalYear, 2, 1);
    const QDate last(fiscalYear, 2, first.daysInMonth());
    SampleBankStatement statement;
    statement.bankName = bankName(db);
    statement.fileName = QStringLiteral("sample-bank-%1-02.ofx").arg(fiscalYear);
    statement.openingBal = balanceBefore(db, first);
    core::Money closing = statement.openingBal;
    QString transactions;
    for (const BankLine& line : postedLines(db, first, last)) {
        closing += line.amount;
        transactions +=
            QStringLiteral("<STMTTRN>\n<TRNTYPE>%1\n<DTPOSTED>%2\n<TRNAMT>%3\n"
                           "<FITID>%4\n")
                .arg(line.type, ofxDate(line.date), line.amount.toPlainText(), line.fitId);
        if (!line.checkNumber.isEmpty())
            transactions += u"<CHECKNUM>" + line.checkNumber + u'\n';
        if (!line.name.isEmpty())
            transactions += u"<NAME>" + ofxText(line.name) + u'\n';
        transactions += u"<MEMO>" + ofxText(line.memo) + u"\n</STMTTRN>\n";
    }
    const QString text =
        QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\n"
                       "ENCODING:USASCII\nCHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\n"
                       "NEWFILEUID:NONE\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n"
                       "<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n<CURDEF>USD\n"
                       "<BANKACCTFROM>\n<BANKID>026009593\n<ACCTID>4402117730\n"
                       "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>%1\n"
                       "<DTEND>%2\n")
            .arg(ofxDate(first), ofxDate(last)) +
        transactions +
        QStringLiteral("</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>%1\n<DTASOF>%2\n</LEDGERBAL>\n"
                       "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n")
            .arg(closing.toPlainText(), ofxDate(last));
    // Characters outside Latin-1 become '?' in the bytes.
    statement.ofx = text.toLatin1();
    return statement;
}

QString sampleStatementFolder(const QString& dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Statements"));
}

std::optional<QString> writeSampleBankStatement(const SampleBankStatement& statement,
                                                const QString& folder)
{
    // A folder that cannot be created yields no path.
    if (!QDir().mkpath(folder))
        return std::nullopt;
    const QString path = QDir(folder).filePath(statement.fileName);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any earlier
    // file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(statement.ofx) != statement.ofx.size() ||
        !file.commit())
        return std::nullopt;
    return path;
}

} // namespace maintenance
