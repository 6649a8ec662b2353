#pragma once
// One AR payment: the customer paying, the bank deposited to, cheque number, date, period and
// amount, and the allocations to the customer's posted invoices (payment, discount, write-off
// and its account), kept in the window until OK writes header and allocations together. A posted
// payment is only shown.

#include "Company.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARPayments.h"
#include "Customers.h"
#endif
#include "BankRules.h"
#include "LinesModel.h"
#include "PartyRecords.h"
#include "PaymentWindowOf.h"

#include <functional>

namespace ui {
class DocumentLinesEditor;
}

namespace ar {

// An allocation as its line shows it: the amounts, and the invoice's own figures.
struct PaymentLineRow : ARPaymentLine {
    QString invoiceNo;
    QDate invoiceDate;
    core::Money owing; // offered: less what other unposted payments allocate

    bool operator==(const PaymentLineRow&) const = default;
};

class TfrmARPayment
    : public gl::PaymentWindowOf<CustomerRules, &customerAddress, &reference::bankForCurrency> {
    Q_OBJECT
public:
    enum LineColumn { InvoiceNo, InvoiceDate, Owing, Payment, Discount, WriteOff, Account, Name };
    enum class Shortcut { NoDiscount, TakeDiscount, DiscountIfEligible, WriteOff };

    TfrmARPayment(const ui::WindowContext& context, const company::Company& company,
                  const ARPayment& payment, bool isNew, QWidget* parent = nullptr);

    ARPayment edited() const;
    // The customer-number edit left with this text.
    bool chooseCustomerNumber(const QString& number) { return choosePartyNumber(number); }
    // A grid pop-up command on line `row`.
    void applyShortcut(int row, Shortcut shortcut);
    // What the invoice drop-down of a line offers: the customer's invoices still owing, and the
    // line's own.
    std::vector<ui::LineChoice> invoiceChoices(const PaymentLineRow& line) const;
    // The GL account search as the write-off account's picker opens it; tests answer it.
    using AccountPicker = std::function<std::optional<int>(std::optional<int> current)>;
    void setAccountPicker(AccountPicker picker) { m_accountPicker = std::move(picker); }

    QLineEdit* customerNo() const { return m_partyNo; }
    ui::LookupComboBox* customerLookup() const { return m_party; }
    ui::DateEdit* paymentDate() const { return m_date; }
    QLineEdit* amount() const { return m_amount; }
    ui::DocumentLinesEditor* grid() const { return m_grid; }
    ui::LinesModel<PaymentLineRow>* lines() const { return m_lines; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool confirmSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool hasKeptLines() const override;

private:
    QWidget* makeHeader();
    void addShortcutMenu();
    std::vector<ui::LineColumn<PaymentLineRow>> lineColumns();
    std::optional<QString> setInvoice(PaymentLineRow& line, const QString& text);
    void load();
    void applyReadOnly();
    bool confirmLines();
    bool confirmChequeAmount();
    std::optional<ReceivableInvoice> invoiceOfLine(const PaymentLineRow& line) const;
    QDate paymentDateNow() const;
    int nextColumn(int row, int column) const;
    void offerAccountSearch(const QModelIndex& current, const QModelIndex& previous);

    ARPayment m_payment;
    std::optional<ARPayment> m_original;
    AccountPicker m_accountPicker;

    QLineEdit* m_amount;
    ui::LinesModel<PaymentLineRow>* m_lines;
    ui::DocumentLinesEditor* m_grid;
};

} // namespace ar
