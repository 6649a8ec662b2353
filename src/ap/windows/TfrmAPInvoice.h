#pragma once
// One AP invoice: the vendor with its terms, the dates and discount the terms bring, the amount
// owing and the distribution lines, kept in the window until OK writes header and lines together.
// A posted invoice is only shown.

#include "Company.h"
// moc cannot parse <compare>, which the money and period types include.
#ifndef Q_MOC_RUN
#include "APInvoices.h"
#include "Vendors.h"
#endif
#include "JVLinesEditor.h"
#include "RecordWindow.h"
#include "Warning.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace ui {
class DateEdit;
class LookupComboBox;
} // namespace ui

namespace gl {
class JVLinesModel;
class YearEdit;
} // namespace gl

namespace ap {

class TfrmAPInvoice : public ui::RecordWindow {
    Q_OBJECT
public:
    // isNew: `invoice` was just started (its number is taken); otherwise it is the invoice as
    // read.
    TfrmAPInvoice(const ui::WindowContext& context, const company::Company& company,
                  const APInvoice& invoice, bool isNew, QWidget* parent = nullptr);

    // True while any invoice window is open in this program: the posting run waits for them.
    static bool anyOpen(const ui::WindowContext& context);

    // The vendor-number edit left with this text: checks, then the vendor's defaults.
    bool chooseVendorNumber(const QString& number);

    bool isReadOnly() const { return m_readOnly; }
    // The invoice as the widgets hold it now.
    APInvoice edited() const;

    QLineEdit* vendorNo() const { return m_vendorNo; }
    ui::LookupComboBox* vendorLookup() const { return m_vendor; }
    QLabel* vendorAddress() const { return m_address; }
    QLabel* vendorTerms() const { return m_terms; }
    QLineEdit* invoiceNo() const { return m_invoiceNo; }
    QLineEdit* description() const { return m_description; }
    QLineEdit* purchaseOrderNo() const { return m_po; }
    ui::DateEdit* invoiceDate() const { return m_invoiceDate; }
    ui::DateEdit* dueDate() const { return m_dueDate; }
    ui::DateEdit* discountDate() const { return m_discountDate; }
    QLineEdit* amount() const { return m_amount; }
    QLineEdit* discPC() const { return m_discPC; }
    QLineEdit* discountAmount() const { return m_discount; }
    QLineEdit* paid() const { return m_paid; }
    QLineEdit* owing() const { return m_owing; }
    QLineEdit* period() const { return m_period; }
    gl::YearEdit* year() const { return m_year; }
    QLabel* postedLabel() const { return m_posted; }
    gl::JVLinesEditor* grid() const { return m_grid; }
    gl::JVLinesModel* lines() const { return m_lines; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool confirmSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    void load();
    void applyReadOnly();
    void showVendor();
    void showAmounts();
    void setVendor(std::optional<Vendor> vendor);
    void vendorChosenByName(std::optional<qint64> vendorID);
    void invoiceDateEdited();
    void amountEdited();
    void discPCEdited();

    company::Company m_company;
    APInvoice m_invoice; // the header values the window holds; the lines live in m_lines
    std::optional<APInvoice> m_original;
    std::optional<Vendor> m_vendorRow;
    bool m_readOnly = false;
    bool m_loading = false;
    core::AcceptedWarnings m_accepted;

    QLineEdit* m_vendorNo;
    ui::LookupComboBox* m_vendor;
    QLabel* m_address;
    QLabel* m_terms;
    QLineEdit* m_invoiceNo;
    QLineEdit* m_description;
    QLineEdit* m_po;
    ui::DateEdit* m_invoiceDate;
    ui::DateEdit* m_dueDate;
    ui::DateEdit* m_discountDate;
    QLineEdit* m_amount;
    QLineEdit* m_discPC;
    QLineEdit* m_discount;
    QLineEdit* m_paid;
    QLineEdit* m_owing;
    QLineEdit* m_period;
    gl::YearEdit* m_year;
    QLabel* m_posted;
    gl::JVLinesEditor* m_grid;
    gl::JVLinesModel* m_lines;
};

} // namespace ap
