#pragma once
// The list of a side's payment documents (AP cheques, AR payments): those not yet reconciled (or
// all of them) in one of six orders, filtered by currency, party and posting; New, Edit, Delete,
// Find, Reconciled, Post, the party command and the list's report. Closing it offers to post what
// waits, then the vouchers. A Reconciled mark that a finished bank statement set shows as such and
// is inverted only after the user insists.

#include "CompanyRecord.h"
#include "DocumentListColumns.h"
#include "Messages.h"
#include "PaymentDocuments.h"
#include "PostingListWindow.h"
#include "Problem.h"
#include "RowTableModel.h"
#include "TfrmPreview.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace gl {

// What a side's payment list is made of besides its dialogs, given once per side: Document is
// the cheque or payment, Query its PaymentListQuery.
template <typename Document, typename Query> struct PaymentListKind {
    using Row = PaymentListRow<Document>;

    QString objectName; // "frmAPCheques"
    QString caption;    // "AP Cheques", also its help's name
    int helpContext = 0;
    QStringList sortOptions;  // in the order of PaymentListOrder
    QString partyNoCaption;   // the party number's column: "Vendor no."
    int partyNoWidth = 0;     // at 96 dpi
    QString partyCommand;     // "&Vendor"
    QString partyCommandName; // "mnuVendor"
    QString partyList;        // "Vendors": the list the party command opens and its access right

    qint64 Document::*id;
    std::optional<qint64> Document::*party;
    QDate Document::*date;
    std::optional<qint64> Query::*partyOfQuery; // the one party the list may be kept to
    QString (*documentNo)(const Document&);     // as the list shows it
    QString (*deleteQuestion)(const Row&);
    QString (*markedByStatement)(qint64 statement); // the question before such a mark flips

    std::vector<Row> (*list)(store::Database&, const Query&);
    std::map<qint64, qint64> (*reconciledByStatement)(store::Database&);
    Document (*start)(store::Database&, const company::Company&, const QDate& today);
    std::optional<Document> (*read)(store::Database&, qint64 id);
    std::optional<core::Problem> (*remove)(store::Database&, qint64 id);
    void (*toggleReconciled)(store::Database&, qint64 id);
    int (*countToPost)(store::Database&);
    // The list's report of the rows `query` asks for, previewed (previewPaymentList).
    void (*preview)(const ui::WindowContext&, const Query& query, bool printerIsA4);
};

// The report of a payment list previewed: Options (the report's options, with `query`) laid out
// by `build(db, options)` on the paper of `printerIsA4`.
template <typename Options, auto build>
void previewPaymentList(const ui::WindowContext& context, const decltype(Options::query)& query,
                        bool printerIsA4)
{
    Options options;
    options.query = query;
    reports::TfrmPreview::previewList(
        options, printerIsA4, context.locale, context.messages,
        [&context](const Options& laid) { return build(context.db, laid); });
}

// Filter and Find: the list's dialogs; PostDialog: its posting dialog; Window: the record window
// of one document, made from the context, the company, the document and whether it is new.
template <typename Document, typename Query, typename Filter, typename Find, typename PostDialog,
          typename Window>
class PaymentListWindow : public PostingListWindow<PostDialog>, public ui::PaymentListColumns {
public:
    using Kind = PaymentListKind<Document, Query>;
    using Row = typename Kind::Row;

    // The rows as the window now asks for them: outstanding or all, its order, the one party it
    // is kept to, and its filter while that is on.
    Query listQuery() const
    {
        Query query;
        query.outstanding = this->outstanding();
        query.order = static_cast<PaymentListOrder>(this->sortIndex());
        query.*m_kind.partyOfQuery = m_partyFilter;
        if (this->filterOn())
            m_filter->applyTo(query);
        return query;
    }
    ui::RowTableModel<Row>* model() const { return m_rows; }
    Filter* filter() const { return m_filter; }
    Find* find() const { return m_find; }

    // Keeps the list to one party (the party list's command); none: every party.
    void setPartyFilter(std::optional<qint64> partyID)
    {
        m_partyFilter = partyID;
        this->refresh();
    }

protected:
    // `kind` lives as long as the program.
    PaymentListWindow(const ui::WindowContext& context, const Kind& kind, bool printerIsA4,
                      QWidget* parent)
        : PostingListWindow<PostDialog>(context,
                                        ui::DocumentListWindow::partyDocumentsSetup(
                                            kind.caption, kind.helpContext, kind.sortOptions,
                                            static_cast<int>(PaymentListOrder::DateDescending)),
                                        printerIsA4, parent)
        , m_kind(kind)
        , m_rows(new ui::RowTableModel<Row>(
              columns(kind, context.locale, m_byStatement),
              [&kind](const Row& row) { return row.document.*kind.id; },
              [this] {
                  m_byStatement = m_kind.reconciledByStatement(this->context().db);
                  return m_kind.list(this->context().db, listQuery());
              }))
        , m_filter(new Filter(context, this))
        , m_find(new Find(
              context, [this] { return m_rows->rows(); },
              [this](qint64 id) { return this->positionOn(id); }, this))
    {
        this->setObjectName(kind.objectName);
        this->setModel(m_rows);
        this->setFilterDialog(m_filter);
        // The find dialog searches the rows the list shows, by party and cheque number.
        this->setDocumentFind(m_find);

        this->addPostCommand();
        this->addReconciledCommand();
        this->addOutstandingItem();
        this->addPartyCommand(kind.partyCommand, kind.partyCommandName, kind.partyList);
    }

    // Asked before New opens a document; false opens none.
    virtual bool startsNew(const company::Company& /*company*/) { return true; }

    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override
    {
        store::Database& db = this->context().db;
        const company::Company company = company::readCompany(db).value_or(company::Company{});
        if (!key && !startsNew(company))
            return nullptr;
        // Another workstation holding the documents' control table starts none.
        return this->template openDocument<Document>(
            key, [&] { return m_kind.start(db, company, this->today()); },
            [&](qint64 id) { return m_kind.read(db, id); },
            [&](const Document& document, bool isNew) {
                return new Window(this->context(), company, document, isNew);
            });
    }

    QString deleteCaption(qint64 key) const override
    {
        const Row* row = this->rowOfKeyIn(*m_rows, key);
        return row ? m_kind.documentNo(row->document) : QString();
    }

    std::optional<core::Problem> deleteRow(qint64 key) override
    {
        return m_kind.remove(this->context().db, key);
    }

    QString deleteQuestion(qint64 key) const override
    {
        const Row* row = this->rowOfKeyIn(*m_rows, key);
        return row ? m_kind.deleteQuestion(*row) : QString();
    }

    void print() override { m_kind.preview(this->context(), listQuery(), this->printerIsA4()); }

    int documentsToPost() override { return m_kind.countToPost(this->context().db); }

    std::optional<ui::DocumentListWindow::RowParty> currentParty() const override
    {
        const Row* row = this->currentRowIn(*m_rows);
        if (!row)
            return std::nullopt;
        return ui::DocumentListWindow::RowParty{row->document.*m_kind.party, row->partyName,
                                                row->phone, row->eMail};
    }

    std::optional<bool> currentReconciled() const override
    {
        const Row* row = this->currentRowIn(*m_rows);
        return row ? std::optional<bool>(row->document.reconciled) : std::nullopt;
    }

    void toggleReconciledOf(qint64 key) override
    {
        // A mark that a finished statement set stays in step with its matches unless the user
        // insists.
        const Row* row = this->rowOfKeyIn(*m_rows, key);
        const auto statement = m_byStatement.find(key);
        if (row && row->document.reconciled && statement != m_byStatement.end()) {
            const ui::MessageBox box{ui::ApplicationTitle,
                                     m_kind.markedByStatement(statement->second),
                                     ui::MessageIcon::Confirmation,
                                     {ui::MessageButton::Yes, ui::MessageButton::No},
                                     ui::MessageButton::No};
            if (this->context().messages.show(box, this) != ui::MessageButton::Yes)
                return;
        }
        m_kind.toggleReconciled(this->context().db, key);
    }

private:
    // The payment list columns; Reconciled says "Statement" where a finished bank statement set
    // the mark rather than a hand in this list.
    static std::vector<ui::ListColumn<Row>> columns(const Kind& kind, const QLocale& locale,
                                                    const std::map<qint64, qint64>& byStatement)
    {
        std::vector<ui::ListColumn<Row>> shown = ui::paymentListColumns<Row>(
            kind.partyNoCaption, kind.partyNoWidth,
            [&kind](const Row& row) -> ui::PaymentListShown {
                const Document& document = row.document;
                return {document.*kind.date,       row.partyNo,           row.partyName,
                        kind.documentNo(document), document.chequeAmount, periodText(document),
                        document.posted,           document.reconciled};
            },
            locale);
        shown[Reconciled].display = [&kind, &byStatement](const Row& row) {
            if (!row.document.reconciled)
                return QVariant(QStringLiteral("No"));
            return QVariant(byStatement.contains(row.document.*kind.id)
                                ? QStringLiteral("Statement")
                                : QStringLiteral("Yes"));
        };
        return shown;
    }

    const Kind& m_kind;
    // Read with the rows: the documents whose mark a finished bank statement set, with the
    // statement.
    std::map<qint64, qint64> m_byStatement;
    std::optional<qint64> m_partyFilter;
    ui::RowTableModel<Row>* m_rows;
    Filter* m_filter;
    Find* m_find;
};

} // namespace gl
