/*
 * Finds banks and lists the book entries that statement lines can be matched to. These are the
 * bank's posted, not-void AP cheques, its posted AR payments, and the posted JV lines on its GL
 * account that belong to no cheque or payment. bookEntries runs one query per kind, adds BankMatch
 * and Reconciled filters by its unmatched switch, merges the rows and sorts them by date and ref.
 * entryText and entryKeyText name an entry for the user, falling back to its ID when it has no
 * number or party.
 */
#include "BookEntries.h"

#include "Database.h"
#include "Query.h"

#include <algorithm>
#include <tuple>

namespace bank {

namespace {

// Expects BankID, BankName and BankGLAccountID in that order; the GL account may be absent.
BankAccount bankFromRow(const store::Query& read)
{
    return {read.toInt(0), read.text(1), read.optionalInt(2)};
}

// Columns are read as id, seq, date, amount, number and party, with the JV number in column 6 for
// voucher lines. moneyOut flips the sign, so a stored cheque of 250 becomes −250.
void readEntries(store::Query& read, EntryKind kind, bool moneyOut, std::vector<BookEntry>& out)
{
    while (read.next()) {
        BookEntry entry;
        // The cheque and payment queries select a constant 0 as seq.
        entry.ref = {kind, read.integer(0), read.toInt(1)};
        entry.date = read.date(2);
        entry.amount = moneyOut ? -read.money(3) : read.money(3);
        entry.number = read.text(4);
        entry.party = read.text(5);
        if (kind == EntryKind::VoucherLine)
            entry.jvNumber = read.integer(6);
        out.push_back(entry);
    }
}

} // namespace

// Returns nullopt when no bank has the name.
std::optional<BankAccount> bankNamed(store::Database& db, const QString& bankName)
{
    store::Query read = db.query(
        QStringLiteral("SELECT BankID, BankName, BankGLAccountID FROM Bank WHERE BankName = ?"));
    read.bindText(1, bankName);
    if (!read.next())
        return std::nullopt;
    return bankFromRow(read);
}

// Returns nullopt when no bank has the ID.
std::optional<BankAccount> bankById(store::Database& db, int bankID)
{
    store::Query read = db.query(
        QStringLiteral("SELECT BankID, BankName, BankGLAccountID FROM Bank WHERE BankID = ?"));
    read.bindInteger(1, bankID);
    if (!read.next())
        return std::nullopt;
    return bankFromRow(read);
}

namespace {

// unmatched: only what no statement line holds and no hand marked reconciled; otherwise every
// entry but those marked by hand without a match.
std::vector<BookEntry> bookEntries(store::Database& db, const BankAccount& bank, bool unmatched)
{
    // %1 takes the table alias. Unmatched gives "AND Reconciled = 0 AND NOT EXISTS(match)";
    // otherwise it gives "AND (Reconciled = 0 OR EXISTS(match))". COALESCE counts a NULL
    // Reconciled as 0.
    const QString open = unmatched ? QStringLiteral(" AND COALESCE(%1.Reconciled, 0) = 0 AND NOT ")
                                   : QStringLiteral(" AND (COALESCE(%1.Reconciled, 0) = 0 OR ");
    const QString close = unmatched ? QString() : QStringLiteral(")");
    std::vector<BookEntry> entries;
    store::Query cheques = db.query(
        QStringLiteral(
            "SELECT C.ChequeID, 0, C.ChequeDate, C.ChequeAmount, C.ChequeNo, V.VendorName "
            "FROM APCheq C LEFT JOIN Vendor V ON V.VendorID = C.VendorID "
            "WHERE C.BankID = ? AND C.Posted = 1 AND COALESCE(C.Void, 0) = 0") +
        open.arg(QStringLiteral("C")) +
        QStringLiteral("EXISTS (SELECT 1 FROM BankMatch M WHERE M.ChequeID = C.ChequeID)") + close);
    cheques.bindInteger(1, bank.bankID);
    readEntries(cheques, EntryKind::Cheque, /*moneyOut=*/true, entries);

    store::Query payments = db.query(
        QStringLiteral(
            "SELECT P.PaymentID, 0, P.PaymentDate, P.ChequeAmount, P.ChequeNo, C.CustomerName "
            "FROM ARPmt P LEFT JOIN Customer C ON C.CustomerID = P.CustomerID "
            "WHERE P.BankID = ? AND P.Posted = 1") +
        open.arg(QStringLiteral("P")) +
        QStringLiteral("EXISTS (SELECT 1 FROM BankMatch M WHERE M.PaymentID = P.PaymentID)") +
        close);
    payments.bindInteger(1, bank.bankID);
    readEntries(payments, EntryKind::Payment, /*moneyOut=*/false, entries);

    // Voucher lines are read only for a bank with a GL account. They are filtered on BankMatch
    // alone, with no Reconciled flag, and get an empty number with the JV description as party.
    if (bank.glAccountID) {
        store::Query lines = db.query(
            QStringLiteral("SELECT D.JVID, D.Seq, J.TransDate, D.GLAmount, '', J.TransDescription, "
                           "J.JVNumber FROM JVDet D INNER JOIN JV J ON J.JVID = D.JVID "
                           "WHERE D.GLAccountID = ? AND J.Posted = 1 AND J.ChequeID IS NULL "
                           "AND J.PaymentID IS NULL") +
            (unmatched ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BankMatch M WHERE "
                                        "M.JVID = D.JVID AND M.JVSeq = D.Seq)")
                       : QString()));
        lines.bindInteger(1, *bank.glAccountID);
        readEntries(lines, EntryKind::VoucherLine, /*moneyOut=*/false, entries);
    }
    // Entries on the same date are ordered by ref, so the merged list has the same order on every
    // call.
    std::sort(entries.begin(), entries.end(), [](const BookEntry& a, const BookEntry& b) {
        return std::tie(a.date, a.ref) < std::tie(b.date, b.ref);
    });
    return entries;
}

} // namespace

// Orders banks by name through the UNICODE_NOCASE collation, with BankID breaking ties; returns
// nullopt when there are no banks.
std::optional<BankAccount> firstBank(store::Database& db)
{
    store::Query read =
        db.query(QStringLiteral("SELECT BankID, BankName, BankGLAccountID FROM Bank ORDER BY "
                                "BankName COLLATE UNICODE_NOCASE, BankID LIMIT 1"));
    if (!read.next())
        return std::nullopt;
    return bankFromRow(read);
}

std::vector<BookEntry> unmatchedBookEntries(store::Database& db, const BankAccount& bank)
{
    return bookEntries(db, bank, /*unmatched=*/true);
}

std::vector<BookEntry> everyBookEntry(store::Database& db, const BankAccount& bank)
{
    return bookEntries(db, bank, /*unmatched=*/false);
}

QString entryKeyText(const EntryRef& ref)
{
    switch (ref.kind) {
    case EntryKind::Cheque:
        return QStringLiteral("cheque (ID %1)").arg(ref.id);
    case EntryKind::Payment:
        return QStringLiteral("payment (ID %1)").arg(ref.id);
    case EntryKind::VoucherLine:
        break;
    }
    return QStringLiteral("JV (ID %1) line %2").arg(ref.id).arg(ref.seq);
}

QString entryText(const BookEntry& entry)
{
    switch (entry.ref.kind) {
    case EntryKind::Cheque:
        if (!entry.number.isEmpty())
            return u"cheque " + entry.number;
        return entry.party.isEmpty() ? entryKeyText(entry.ref) : u"cheque to " + entry.party;
    case EntryKind::Payment:
        if (!entry.number.isEmpty())
            return u"payment " + entry.number;
        return entry.party.isEmpty() ? entryKeyText(entry.ref) : u"payment from " + entry.party;
    case EntryKind::VoucherLine:
        break;
    }
    if (!entry.jvNumber)
        return entryKeyText(entry.ref);
    return QStringLiteral("JV %1 line %2").arg(*entry.jvNumber).arg(entry.ref.seq);
}

// Reads only the fields entryText uses. When no row is found the entry keeps empty fields, and the
// text falls back to the entry's ID.
QString entryText(store::Database& db, const EntryRef& ref)
{
    BookEntry entry;
    entry.ref = ref;
    store::Query read = db.query([&] {
        switch (ref.kind) {
        case EntryKind::Cheque:
            return QStringLiteral(
                "SELECT C.ChequeNo, V.VendorName FROM APCheq C LEFT JOIN Vendor V "
                "ON V.VendorID = C.VendorID WHERE C.ChequeID = ?");
        case EntryKind::Payment:
            return QStringLiteral(
                "SELECT P.ChequeNo, C.CustomerName FROM ARPmt P LEFT JOIN "
                "Customer C ON C.CustomerID = P.CustomerID WHERE P.PaymentID = ?");
        case EntryKind::VoucherLine:
            break;
        }
        return QStringLiteral("SELECT J.JVNumber FROM JVDet D INNER JOIN JV J ON J.JVID = D.JVID "
                              "WHERE D.JVID = ? AND D.Seq = ?");
    }());
    read.bindInteger(1, ref.id);
    // Only the voucher-line query has a second parameter, the line's seq.
    if (ref.kind == EntryKind::VoucherLine)
        read.bindInteger(2, ref.seq);
    if (read.next()) {
        if (ref.kind == EntryKind::VoucherLine) {
            entry.jvNumber = read.integer(0);
        } else {
            entry.number = read.text(0);
            entry.party = read.text(1);
        }
    }
    return entryText(entry);
}

} // namespace bank
