#pragma once
// One AR invoice: the customer with its address and terms, the dates, the period and the lines
// priced from their items, kept in the window until OK writes header and lines together. The
// amounts follow the lines through the invoice tax rule. A posted invoice, or one made from time
// sheets, is only shown.

#include "Company.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "ARInvoices.h"
#include "Customers.h"
#endif
#include "LinesModel.h"
#include "RecordWindow.h"
#include "Warning.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class DateEdit;
class DocumentLinesEditor;
class LookupComboBox;
} // namespace ui
namespace gl {
class YearEdit;
}

namespace ar {

class TfrmARInvoice : public ui::RecordWindow {
    Q_OBJECT
public:
    enum Column { Quantity, Item, Description, UnitPrice, Amount, OverrideDescription };

    // isNew: `invoice` was just started (its numbers are taken); otherwise it is as read.
    TfrmARInvoice(const ui::WindowContext& context, const company::Company& company,
                  const ARInvoice& invoice, bool isNew, QWidget* parent = nullptr);

    // True while any invoice window is open in this program: the posting run waits for them.
    static bool anyOpen(const ui::WindowContext& context);

    bool isReadOnly() const { return m_readOnly; }
    // The invoice as the widgets hold it now, amounts recomputed from the lines.
    ARInvoice edited() const;
    void chooseCustomer(std::optional<qint64> customerID);

    ui::LookupComboBox* customer() const { return m_customer; }
    QLineEdit* customerNo() const { return m_customerNo; }
    // The number box's customer: an empty text clears it; false (with the message) when the
    // number names no customer or a suspended one.
    bool chooseCustomerNumber(const QString& number);
    QLabel* customerAddress() const { return m_address; }
    QLabel* customerTerms() const { return m_terms; }
    QLineEdit* invoiceNo() const { return m_invoiceNo; }
    QLineEdit* description() const { return m_description; }
    QCheckBox* printed() const { return m_printed; }
    QLineEdit* amount() const { return m_amount; }
    QLineEdit* owing() const { return m_owing; }
    QLabel* taxes() const { return m_taxes; }
    QLabel* postedLabel() const { return m_posted; }
    ui::DocumentLinesEditor* grid() const { return m_grid; }
    ui::LinesModel<ARInvoiceLine>* lines() const { return m_lines; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    bool confirmSave() override;
    SaveResult save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    std::vector<ui::LineColumn<ARInvoiceLine>> lineColumns();
    void load();
    void showCustomer();
    void showAmounts();

    company::Company m_company;
    ARInvoice m_invoice; // the header the window holds; the lines live in m_lines
    std::optional<ARInvoice> m_original;
    bool m_readOnly = false;
    core::AcceptedWarnings m_accepted;
    QLineEdit* m_customerNo;
    ui::LookupComboBox* m_customer;
    QLabel* m_address;
    QLabel* m_terms;
    QLineEdit* m_invoiceNo;
    ui::DateEdit* m_invoiceDate;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
    QLineEdit* m_po;
    QLineEdit* m_originalInvNo;
    QLineEdit* m_description;
    QCheckBox* m_printed;
    QLineEdit* m_amount;
    QLineEdit* m_paid;
    QLineEdit* m_owing;
    QLabel* m_posted;
    QLabel* m_taxes;
    ui::LinesModel<ARInvoiceLine>* m_lines;
    ui::DocumentLinesEditor* m_grid;
};

} // namespace ar
