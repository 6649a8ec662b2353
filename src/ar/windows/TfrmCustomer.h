#pragma once
// One customer: address, ship-to address, terms, currency, taxes, salesman and type, contacts
// and notes. A new customer has its number taken from CustCtl before the window shows; the save
// checks, the currency change rule and the contacts' rules come from the customer rules.

#include "Customers.h"
#include "PartyRecordWindowOf.h"

class QCheckBox;
class QLineEdit;

namespace ui {
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace ar {

class TfrmCustomer : public ui::PartyRecordWindowOf<CustomerRules, TfrmCustomer> {
    Q_OBJECT
public:
    enum Page { AddressPage, ShipToPage, TermsPage, SalesPage, ContactsPage, NotesPage };

    // An existing customer by its CustomerID, or a new customer as ar::newCustomer started it
    // (numbers taken, not saved yet); createNew() takes a new customer's numbers and opens on it.
    TfrmCustomer(const ui::WindowContext& context, const Opening& opening,
                 QWidget* parent = nullptr);

    qint64 customerID() const { return partyID(); }

    QLineEdit* customerNo() const { return numberEdit(); }
    QLineEdit* customerName() const { return nameEdit(); }
    QLineEdit* shipToName() const { return m_shipToName; }
    QLineEdit* shipToZipCode() const { return m_shipToZipCode; }
    QLineEdit* creditLimit() const { return m_creditLimit; }
    QCheckBox* cod() const { return m_cod; }
    QCheckBox* printStatement() const { return m_printStatement; }
    ui::LookupComboBox* tax1() const { return m_tax1; }
    ui::LookupComboBox* tax2() const { return m_tax2; }
    QLineEdit* tax1ExemptionNo() const { return m_tax1ExemptionNo; }
    QLineEdit* tax2ExemptionNo() const { return m_tax2ExemptionNo; }
    ui::LookupComboBox* salesman() const { return m_salesman; }
    ui::LookupComboBox* customerType() const { return m_customerType; }

protected:
    QString recordName() const override;

private:
    void build();
    QWidget* makeShipToPage();
    QWidget* makeTermsPage();
    QWidget* makeSalesPage();
    void load(const Customer& customer) override;
    std::variant<Customer, core::Problem> edited() const override;

    QLineEdit* m_shipToName;
    QLineEdit* m_shipToAddressLine1;
    QLineEdit* m_shipToAddressLine2;
    QLineEdit* m_shipToCity;
    QLineEdit* m_shipToStateProv;
    QLineEdit* m_shipToZipCode;
    QLineEdit* m_shipToCountry;
    QCheckBox* m_cod;
    QLineEdit* m_creditLimit;
    ui::MemoEdit* m_customerMessage;
    QCheckBox* m_printStatement;
    ui::LookupComboBox* m_tax1;
    ui::LookupComboBox* m_tax2;
    QLineEdit* m_tax1ExemptionNo;
    QLineEdit* m_tax2ExemptionNo;
    ui::LookupComboBox* m_salesman;
    ui::LookupComboBox* m_customerType;
    QCheckBox* m_allowBackorders;
};

} // namespace ar
