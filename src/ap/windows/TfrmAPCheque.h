#pragma once
// One AP cheque: the vendor paid, the bank drawn on, number, date and period, the void mark and
// the applications to the vendor's posted invoices, kept in the window until OK writes header and
// applications together. A posted cheque is only shown.

#include "Company.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APCheques.h"
#include "Vendors.h"
#endif
#include "BankRules.h"
#include "LinesModel.h"
#include "PartyRecords.h"
#include "PaymentWindowOf.h"

class QCheckBox;

namespace ui {
class DocumentLinesEditor;
}

namespace ap {

// An application as its line shows it: the payment and the invoice's own figures.
struct ChequeLineRow {
    APChequeLine application;
    QString invoiceNo;
    QDate invoiceDate;
    QDate dueDate;
    core::Money invoiceAmount;
    core::Money owing;
    core::Money discountAmount;

    bool operator==(const ChequeLineRow&) const = default;
};

class TfrmAPCheque
    : public gl::PaymentWindowOf<VendorRules, &vendorAddress, &reference::bankForCurrency> {
    Q_OBJECT
public:
    enum LineColumn { InvoiceNo, InvoiceDate, DueDate, Amount, Owing, Discount, Payment };

    TfrmAPCheque(const ui::WindowContext& context, const company::Company& company,
                 const APCheque& cheque, bool isNew, QWidget* parent = nullptr);

    APCheque edited() const;
    // The vendor-number edit left with this text.
    bool chooseVendorNumber(const QString& number) { return choosePartyNumber(number); }
    // The Void box clicked: the date and period cleared, or set again.
    void voidClicked(bool isVoid);
    // What the invoice drop-down of a line offers: the vendor's posted invoices still owing, and
    // the line's own.
    std::vector<ui::LineChoice> invoiceChoices(const ChequeLineRow& line) const;

    QLineEdit* vendorNo() const { return m_partyNo; }
    ui::LookupComboBox* vendorLookup() const { return m_party; }
    ui::DateEdit* chequeDate() const { return m_date; }
    QCheckBox* voidBox() const { return m_void; }
    QLabel* amount() const { return m_amount; }
    ui::DocumentLinesEditor* grid() const { return m_grid; }
    ui::LinesModel<ChequeLineRow>* lines() const { return m_lines; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool confirmSave() override;

    bool hasKeptLines() const override;
    // The vendor's terms below its address.
    void showParty() override;

private:
    QWidget* makeHeader();
    std::vector<ui::LineColumn<ChequeLineRow>> lineColumns();
    std::optional<QString> setInvoice(ChequeLineRow& line, const QString& text);
    std::optional<QString> setPayment(ChequeLineRow& line, const QVariant& value);
    void load();
    void applyReadOnly();
    void showAmount();
    QDate chequeDateNow() const;

    APCheque m_cheque;
    std::optional<APCheque> m_original;

    QLabel* m_terms;
    QCheckBox* m_void;
    QLabel* m_amount;
    ui::LinesModel<ChequeLineRow>* m_lines;
    ui::DocumentLinesEditor* m_grid;
};

} // namespace ap
