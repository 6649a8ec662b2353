#pragma once
// The record window of a party (a vendor or a customer): what both share beside their own
// fields. The number, name and Suspended box with the address block from Address to Web Page and
// its Dial, E-mail and Web page buttons; the terms both keep (discount %, discount days, net
// days) and the currency with its look-up button; the notes; the window's object name
// (frmVendor, then frmVendor_1 for a second window of the kind), the Contacts page and the save
// in place that a new party's first contact needs.

#include "PartyContactsTab.h"
#include "RecordWindow.h"

#include <QLineEdit>

#include <functional>

class QCheckBox;
class QFormLayout;
class QToolButton;

namespace core {
struct Problem;
}

namespace ui {

class LookupButton;
class LookupComboBox;
class MemoEdit;

class PartyRecordWindow : public RecordWindow {
    Q_OBJECT
public:
    // The party's key (0 only while its control table gave no number) and name as stored.
    virtual qint64 partyID() const = 0;
    virtual QString partyName() const = 0;
    // False while a new party is not saved yet.
    virtual bool isStored() const = 0;

    // edtVendorNo and edtVendorName for a vendor, edtCustomerNo and edtCustomerName for a customer.
    QLineEdit* numberEdit() const { return m_number; }
    QLineEdit* nameEdit() const { return m_name; }
    QCheckBox* suspended() const { return m_suspended; }
    QLineEdit* discPC() const { return m_discPC; }
    QLineEdit* discDays() const { return m_discDays; }
    QLineEdit* netDays() const { return m_netDays; }
    LookupComboBox* currency() const { return m_currency; }
    MemoEdit* notes() const { return m_notes; }
    PartyContactsTab* contactsTab() const { return m_contactsTab; }
    QLineEdit* phone() const { return m_phone; }
    QLineEdit* eMail() const { return m_eMail; }
    QLineEdit* webPage() const { return m_webPage; }
    QLineEdit* zipCode() const { return m_zipCode; }
    QToolButton* phoneButton() const { return m_phoneButton; }
    QToolButton* eMailButton() const { return m_eMailButton; }
    QToolButton* webPageButton() const { return m_webPageButton; }

protected:
    PartyRecordWindow(const WindowContext& context, const QString& kind, std::optional<qint64> key,
                      QSize designClientSize, QWidget* parent);

    // objectName: "frmVendor"; a later window of the same class gets "frmVendor_1" and so on.
    // The window's help topic is helpContext.
    void nameWindow(const QString& objectName, int helpContext);
    // The Address page, added first: the number with the Suspended box, the name and the
    // address rows.
    void addAddressPage(const QString& numberLabel, const QString& suspendedHint);
    // The Terms group with its discount %, discount days and net days rows; the party adds its
    // own rows to the form it returns.
    QFormLayout* makeTermsGroup(const QString& discPCHint, const QString& discDaysHint);
    // The currency drop-down beside its look-up button; a choice is checked by currencyChosen().
    QWidget* currencyRow();
    // The Notes page, added last.
    void addNotesPage();
    // The fields a problem of the shared rules names, bound to their widgets.
    void bindSharedFields(const QString& numberField, const QString& nameField);
    // A text box of that object name taking at most maxLength characters.
    static QLineEdit* textEdit(const QString& objectName, int maxLength);
    static QLineEdit* textEdit(const char* objectName, int maxLength);
    // Days typed as a whole number from 0 to 32767.
    static void acceptDays(QLineEdit* days);
    static QString daysText(std::optional<int> days);
    // A box of whole days as its value; a box that holds no number is a problem on that field.
    struct DaysField {
        QLineEdit* edit;
        std::optional<int>* value;
        const char* field;
        const char* label;
    };
    std::optional<core::Problem> readDays(std::initializer_list<DaysField> days) const;
    std::optional<core::Problem> readDiscPC(std::optional<double>& discPC) const;
    virtual void currencyChosen(std::optional<qint64> id) = 0;
    // The address fields of a Vendor or Customer row, the web page as stored.
    template <typename Party> void loadAddress(const Party& party)
    {
        m_addressLine1->setText(party.addressLine1);
        m_addressLine2->setText(party.addressLine2);
        m_city->setText(party.city);
        m_stateProv->setText(party.stateProv);
        m_zipCode->setText(party.zipCode);
        m_country->setText(party.country);
        m_phone->setText(party.phone);
        m_fax->setText(party.fax);
        m_contact->setText(party.contact);
        m_eMail->setText(party.eMail);
        m_webPage->setText(party.webPage);
        updateAddressButtons();
    }
    // All but the web page, which the party's rules check as it is stored.
    template <typename Party> void storeAddress(Party& party) const
    {
        party.addressLine1 = m_addressLine1->text().trimmed();
        party.addressLine2 = m_addressLine2->text().trimmed();
        party.city = m_city->text().trimmed();
        party.stateProv = m_stateProv->text().trimmed();
        party.zipCode = m_zipCode->text().trimmed().toUpper();
        party.country = m_country->text().trimmed();
        party.phone = m_phone->text().trimmed();
        party.fax = m_fax->text().trimmed();
        party.contact = m_contact->text().trimmed();
        party.eMail = m_eMail->text().trimmed();
    }

    // Builds the Contacts page; the caller adds it to its pages in its place.
    PartyContactsTab* makeContactsTab(const reference::PartyContacts& contacts,
                                      const QString& saveFirstQuestion,
                                      PartyContactsTab::WindowMaker makeWindow);
    // The Contacts page, added to the pages now, opening a contact in the party's own
    // ContactWindow(context, partyID, partyName, contact).
    template <typename ContactWindow>
    void addContactsPage(const reference::PartyContacts& contacts, const QString& saveFirstQuestion)
    {
        makeContactsTab(contacts, saveFirstQuestion,
                        [this](qint64 partyID, const QString& name,
                               const std::optional<reference::PartyContact>& contact) {
                            return new ContactWindow(context(), partyID, name, contact);
                        })
            ->addTo(pages());
    }

private:
    friend class PartyContactsTab;
    // Saves without closing (for contacts); false when refused.
    bool saveInPlace();
    void updateAddressButtons();
    // The rows Address to Web Page; the Dial button calls the party by its name.
    void addAddressRows(QFormLayout* form);

    QLineEdit* m_number;
    QCheckBox* m_suspended;
    QLineEdit* m_name;
    QLineEdit* m_discPC;
    QLineEdit* m_discDays;
    QLineEdit* m_netDays;
    LookupComboBox* m_currency;
    LookupButton* m_currencyButton;
    MemoEdit* m_notes;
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
    PartyContactsTab* m_contactsTab = nullptr;
};

} // namespace ui
