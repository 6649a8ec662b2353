#pragma once
// The steps of an AP or AR document in a posting run: read again in its savepoint and named,
// refused when it already has its voucher, worked out whole before anything is written, then
// marked posted, its own rows, its party's balance and its voucher written.

#include "AllocateJV.h"
#include "DocumentVouchers.h"
#include "PostingRun.h"
#include "Query.h"

#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace gl {

// The party of a document as a run reads it: its key as the document holds it, whether its row
// is still there, its currency, and its number ("Vendor ID 12" once the row is gone, so that the
// closing message can still name it).
struct DocumentParty {
    qint64 id = 0;
    bool exists = false;
    std::optional<int> currencyID;
    QString number;
};

// The document's party key at `idColumn`, then the party row's key, currency and number from
// `first` on; `partyName` ("Vendor") names a party whose row is gone.
DocumentParty readDocumentParty(const store::Query& read, int idColumn, int first,
                                const QString& partyName);

// What an AP or AR invoice's row gives first: its party's key, its number, amount, GL year and
// period (columns 0 to 4), with the party row's key, currency and number from partyFirst on.
struct PartyInvoiceHead {
    DocumentParty party;
    QString invoiceNo;
    core::Money invoiceAmount;
    core::GLPeriod period;
    bool amountsAreNumbers = true; // the amount column holds a number
};

PartyInvoiceHead readPartyInvoiceHead(const store::Query& read, int partyFirst,
                                      const QString& partyName);

// What an AP cheque's or AR payment's row gives after its cheque number (column 0): its party's
// key, bank, date, GL year and period, and amount (columns 1 to 6), with the party row's key,
// currency and number from partyFirst on.
struct PartyPaymentHead {
    DocumentParty party;
    std::optional<int> bankID;
    QDate date;
    core::GLPeriod period;
    core::Money amount;
};

PartyPaymentHead readPartyPaymentHead(const store::Query& read, int partyFirst,
                                      const QString& partyName);

// The one row a statement the run repeats gives for `id` (its first parameter), read by
// `fromRow`; none when there is none. The statement is reset for the next document.
template <typename FromRow>
auto readRowFor(store::Query& query, qint64 id, FromRow fromRow)
    -> std::optional<std::invoke_result_t<FromRow, const store::Query&>>
{
    query.bindInteger(1, id);
    std::optional<std::invoke_result_t<FromRow, const store::Query&>> row;
    if (query.next())
        row.emplace(fromRow(std::as_const(query)));
    query.reset();
    return row;
}

// Every row a statement the run repeats gives for `id`, each read by `fromRow`.
template <typename FromRow>
auto readRowsFor(store::Query& query, qint64 id, FromRow fromRow)
    -> std::vector<std::invoke_result_t<FromRow, const store::Query&>>
{
    query.bindInteger(1, id);
    std::vector<std::invoke_result_t<FromRow, const store::Query&>> rows;
    while (query.next())
        rows.push_back(fromRow(std::as_const(query)));
    query.reset();
    return rows;
}

// Where a kind of party document is posted: its vouchers (the documents' table, the key of the
// Posted mark, their party), the documents due, the party's balance table, and the heading of the
// closing message; and what its run locks besides JVCtl, the documents' table and the balances,
// each with its busy text.
struct PartyDocumentKind {
    const VoucheredKind& vouchers;
    QString dueSql;       // the documents a run takes, their key first, in run order
    QString balanceTable; // VBalance or CBalance, keyed by the party's key (VendorID)
    QString skippedHeading;
    QString documentsBusy;
    QString balanceBusy;
    QString windowOpenMessage; // the refusal while the documents' window is open
};

// What a document writes besides its own rows, worked out before anything is written.
struct LedgerEntry {
    std::optional<qint64> partyID; // whose balance moves by `balance`; none leaves it alone
    core::Money balance;
    JVHeader header;
    std::vector<JVLine> lines; // none: posted without a voucher
};

// Document: the kind's document as read again; Worked: what it writes, a LedgerEntry with the
// kind's own rows besides.
template <typename Document, typename Worked = LedgerEntry>
class PartyDocumentPosting : public DocumentPosting {
public:
    explicit PartyDocumentPosting(PartyDocumentKind kind)
        : m_kind(std::move(kind))
    {}

    std::vector<qint64> due(store::Database& db) final { return documentIDs(db, m_kind.dueSql); }

    void prepare(store::Database& db) final
    {
        m_earlierVouchers = earlierVouchers(db, m_kind.vouchers);
        m_posted.emplace(db, m_kind.vouchers.table, m_kind.vouchers.keyColumn);
        m_balances.emplace(db, m_kind.balanceTable, m_kind.vouchers.partyTable + u"ID");
        m_vouchers.emplace(db);
        prepareDocuments(db);
    }

    store::DocumentVerdict write(qint64 id, SkippedDocument& named) final
    {
        const std::optional<Document> document = read(id);
        if (!document)
            return store::DocumentVerdict::notDue();
        const auto [documentNo, partyNo] = nameOf(*document);
        named = SkippedDocument{id, documentNo, partyNo, QString()};
        // Posted before, its mark cleared since: posting it again would count it twice.
        if (const auto earlier = m_earlierVouchers.find(id); earlier != m_earlierVouchers.end())
            return store::DocumentVerdict::refused(alreadyHasVoucher(earlier->second));
        const std::variant<Worked, QString> worked = workOut(*document);
        if (const QString* reason = std::get_if<QString>(&worked))
            return store::DocumentVerdict::refused(*reason);
        const Worked& entry = std::get<Worked>(worked);
        if (!markPosted(id, *document))
            return store::DocumentVerdict::notDue();
        writeOwnRows(id, *document, entry);
        if (entry.partyID)
            m_balances->add(*entry.partyID, entry.balance);
        // A document of nothing is posted without a voucher: never an empty header.
        if (!entry.lines.empty())
            m_vouchers->write(entry.header, entry.lines);
        return store::DocumentVerdict::written();
    }

    QString skippedMessage(const std::vector<SkippedDocument>& skipped) const final
    {
        return skippedDocumentsMessage(m_kind.skippedHeading, skipped);
    }

    // The whole run of this kind: refused while its documents' window is open, else its
    // documents' table and the party balances locked after JVCtl.
    PostingResult run(store::Database& db, store::BusyHandler& busy, PostingProgress* progress,
                      bool windowOpen, store::GroupLimits limits)
    {
        return runPosting(db, busy, progress,
                          {.windowOpen = windowOpen,
                           .windowOpenMessage = m_kind.windowOpenMessage,
                           .tables = {{m_kind.vouchers.table, m_kind.documentsBusy},
                                      {m_kind.balanceTable, m_kind.balanceBusy}},
                           .limits = std::move(limits)},
                          *this);
    }

protected:
    struct DocumentName {
        QString documentNo;
        QString partyNo;
    };

    // What every document needs, read once the locks are held, and the statements prepared.
    virtual void prepareDocuments(store::Database& db) = 0;
    // The document read again; none when it is no longer due.
    virtual std::optional<Document> read(qint64 id) = 0;
    virtual DocumentName nameOf(const Document& document) const = 0;
    // Everything the document writes, or why it cannot be posted.
    virtual std::variant<Worked, QString> workOut(const Document& document) = 0;
    // False when the document is posted already (another workstation was first).
    virtual bool markPosted(qint64 id, const Document& /*document*/) { return m_posted->set(id); }
    // The kind's own rows (the invoices a payment settles), after the mark.
    virtual void writeOwnRows(qint64 /*id*/, const Document& /*document*/, const Worked& /*entry*/)
    {}

private:
    PartyDocumentKind m_kind;
    std::map<qint64, DocumentVoucher> m_earlierVouchers;
    std::optional<PostedMark> m_posted;
    std::optional<BalanceWriter> m_balances;
    std::optional<GeneratedJVWriter> m_vouchers;
};

// A PartyDocumentPosting whose documents share a context, readContext(db) read once the locks are
// held, and a Writer(db) of the statements the run repeats for every document.
template <typename Document, typename Worked, typename Writer, auto readContext>
class PreparedDocumentPosting : public PartyDocumentPosting<Document, Worked> {
protected:
    using Context = std::invoke_result_t<decltype(readContext), store::Database&>;
    using PartyDocumentPosting<Document, Worked>::PartyDocumentPosting;

    void prepareDocuments(store::Database& db) final
    {
        m_context = readContext(db);
        m_writer.emplace(db);
    }

    Context m_context;
    std::optional<Writer> m_writer;
};

// A document's number as the closing message names it.
inline QString documentNoText(qint64 number)
{
    return QString::number(number);
}
inline QString documentNoText(const QString& number)
{
    return number;
}

// A cheque or payment run: a PreparedDocumentPosting whose document is read again by the
// writer's `readDocument(id)`, named by its member `documentNo` and its party's number, worked
// out by `workOutDocument(writer, context, document)`, and whose own rows are the invoices it
// settles (Worked::invoices), each written by the writer's `settleInvoice(invoice)` once the
// document is marked.
template <typename Document, typename Worked, typename Writer, auto readContext, auto readDocument,
          auto documentNo, auto workOutDocument, auto settleInvoice>
class SettlingDocumentPosting final
    : public PreparedDocumentPosting<Document, Worked, Writer, readContext> {
public:
    using PreparedDocumentPosting<Document, Worked, Writer, readContext>::PreparedDocumentPosting;

private:
    using typename PartyDocumentPosting<Document, Worked>::DocumentName;

    std::optional<Document> read(qint64 id) final { return ((*this->m_writer).*readDocument)(id); }

    DocumentName nameOf(const Document& document) const final
    {
        return {documentNoText(document.*documentNo), document.party.number};
    }

    std::variant<Worked, QString> workOut(const Document& document) final
    {
        return workOutDocument(*this->m_writer, this->m_context, document);
    }

    void writeOwnRows(qint64, const Document&, const Worked& worked) final
    {
        for (const auto& invoice : worked.invoices)
            ((*this->m_writer).*settleInvoice)(invoice);
    }
};

} // namespace gl
