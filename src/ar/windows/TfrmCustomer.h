#pragma once
// One customer: address, ship-to address, terms, currency, taxes, salesman and type, contacts
// and notes. A new customer has its number taken from CustCtl before the window shows; the save
// checks, the currency change rule and the contacts' rules come from the customer rules.

#include "CustomerContacts.h"
#include "Customers.h"
#include "RecordWindow.h"
#include "RowTableModel.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;

namespace ui {
class LookupButton;
class LookupComboBox;
class MemoEdit;
} // namespace ui

namespace ar {

class TfrmCustomer : public ui::RecordWindow {
    Q_OBJECT
public:
    enum Page { AddressPage, ShipToPage, TermsPage, SalesPage, ContactsPage, NotesPage };

    // An existing customer.
    TfrmCustomer(const ui::WindowContext& context, qint64 customerID, QWidget* parent = nullptr);
    // A new customer as ar::newCustomer started it (numbers taken, not saved yet).
    TfrmCustomer(const ui::WindowContext& context, const Customer& newCustomer,
                 QWidget* parent = nullptr);
    // Takes the new customer's numbers, asking Retry/Cancel while another workstation holds
    // them; null when the user cancelled.
    static TfrmCustomer* createNew(const ui::WindowContext& context, QWidget* parent = nullptr);

    qint64 customerID() const { return m_customer.customerID; }
    // The customer as last read or saved; empty while a new customer is not saved yet.
    const std::optional<Customer>& original() const { return m_original; }

    // Contacts: New asks to save a new customer first; Edit on no contact acts as New.
    void newContact();
    void editContact();
    void deleteContact();
    // Rereads the contact grid and shows the contact (the first when it is not there).
    void showContact(qint64 contactID);
    void reloadContacts();

    QLineEdit* customerNo() const { return m_customerNo; }
    QLineEdit* customerName() const { return m_customerName; }
    QCheckBox* suspended() const { return m_suspended; }
    QLineEdit* phone() const { return m_phone; }
    QLineEdit* eMail() const { return m_eMail; }
    QLineEdit* webPage() const { return m_webPage; }
    QLineEdit* zipCode() const { return m_zipCode; }
    QLineEdit* shipToName() const { return m_shipToName; }
    QLineEdit* shipToZipCode() const { return m_shipToZipCode; }
    QLineEdit* discPC() const { return m_discPC; }
    QLineEdit* discDays() const { return m_discDays; }
    QLineEdit* netDays() const { return m_netDays; }
    QLineEdit* creditLimit() const { return m_creditLimit; }
    QCheckBox* cod() const { return m_cod; }
    QCheckBox* printStatement() const { return m_printStatement; }
    ui::LookupComboBox* currency() const { return m_currency; }
    ui::LookupComboBox* tax1() const { return m_tax1; }
    ui::LookupComboBox* tax2() const { return m_tax2; }
    QLineEdit* tax1ExemptionNo() const { return m_tax1ExemptionNo; }
    QLineEdit* tax2ExemptionNo() const { return m_tax2ExemptionNo; }
    ui::LookupComboBox* salesman() const { return m_salesman; }
    ui::LookupComboBox* customerType() const { return m_customerType; }
    ui::MemoEdit* notes() const { return m_notes; }
    QToolButton* eMailButton() const { return m_eMailButton; }
    QToolButton* webPageButton() const { return m_webPageButton; }
    QTableView* contactGrid() const { return m_contactGrid; }
    ui::RowTableModel<CustomerContact>* contacts() const { return m_contacts; }

protected:
    QString recordName() const override;
    std::optional<core::Problem> validate() override;
    SaveResult save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmCustomer(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent);
    void build();
    QWidget* makeAddressPage();
    QWidget* makeShipToPage();
    QWidget* makeTermsPage();
    QWidget* makeSalesPage();
    QWidget* makeContactsPage();
    void load(const Customer& customer);
    // The widgets as a customer; a number box that holds no number is a problem.
    std::variant<Customer, core::Problem> edited() const;
    void currencyChosen(std::optional<qint64> id);
    void updateAddressButtons();
    void updateContactActions();
    // Saves without closing (for contacts); false when refused.
    bool saveForContacts();
    std::optional<CustomerContact> currentContact() const;
    void nameWindow();

    Customer m_customer;
    std::optional<Customer> m_original;
    bool m_contactsLoaded = false;
    QLineEdit* m_customerNo;
    QCheckBox* m_suspended;
    QLineEdit* m_customerName;
    QLineEdit* m_addressLine1;
    QLineEdit* m_addressLine2;
    QLineEdit* m_city;
    QLineEdit* m_stateProv;
    QLineEdit* m_zipCode;
    QLineEdit* m_country;
    QLineEdit* m_phone;
    QLineEdit* m_fax;
    QLineEdit* m_contact;
    QLineEdit* m_eMail;
    QLineEdit* m_webPage;
    QToolButton* m_phoneButton;
    QToolButton* m_eMailButton;
    QToolButton* m_webPageButton;
    QLineEdit* m_shipToName;
    QLineEdit* m_shipToAddressLine1;
    QLineEdit* m_shipToAddressLine2;
    QLineEdit* m_shipToCity;
    QLineEdit* m_shipToStateProv;
    QLineEdit* m_shipToZipCode;
    QLineEdit* m_shipToCountry;
    QLineEdit* m_discPC;
    QLineEdit* m_discDays;
    QLineEdit* m_netDays;
    QCheckBox* m_cod;
    QLineEdit* m_creditLimit;
    ui::LookupComboBox* m_currency;
    ui::LookupButton* m_currencyButton;
    ui::MemoEdit* m_customerMessage;
    QCheckBox* m_printStatement;
    ui::LookupComboBox* m_tax1;
    ui::LookupComboBox* m_tax2;
    QLineEdit* m_tax1ExemptionNo;
    QLineEdit* m_tax2ExemptionNo;
    ui::LookupComboBox* m_salesman;
    ui::LookupComboBox* m_customerType;
    QCheckBox* m_allowBackorders;
    QTableView* m_contactGrid;
    ui::RowTableModel<CustomerContact>* m_contacts;
    QMenu* m_contactMenu;
    QAction* m_contactNew;
    QAction* m_contactEdit;
    QAction* m_contactDelete;
    QAction* m_contactPhone;
    QAction* m_contactEMail;
    ui::MemoEdit* m_notes;
};

} // namespace ar
