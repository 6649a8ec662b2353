#pragma once
// The telephone numbers and e-mail address kept for a person (a salesman, a contact of a vendor or
// customer, an employee): the edits, their rows on a form with a dial button beside each number
// that can be dialled, and the e-mail button.

#include "WindowContext.h"

#include <QString>

#include <functional>

class QFormLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {

class PhoneFields {
public:
    // name: whom the dialer shows as called, read at the moment of the click. The edits and
    // buttons belong to `window` once addRows has placed them.
    PhoneFields(const WindowContext& context, QWidget* window, std::function<QString()> name);

    // "Business 1:" to "E-Mail:", each number with its dial button and the two extensions beside
    // their numbers.
    void addRows(QFormLayout* form);

    // Any row with the fields businessPhone ... eMail (trimmed on the way back).
    template <class Row> void load(const Row& row)
    {
        setTexts({row.businessPhone, row.businessPhoneExt, row.businessPhone2,
                  row.businessPhone2Ext, row.homePhone, row.fax, row.cellular, row.pager,
                  row.eMail});
    }
    template <class Row> void store(Row& row) const
    {
        row.businessPhone = text(m_businessPhone);
        row.businessPhoneExt = text(m_businessPhoneExt);
        row.businessPhone2 = text(m_businessPhone2);
        row.businessPhone2Ext = text(m_businessPhone2Ext);
        row.homePhone = text(m_homePhone);
        row.fax = text(m_fax);
        row.cellular = text(m_cellular);
        row.pager = text(m_pager);
        row.eMail = text(m_eMail);
    }

    QLineEdit* businessPhone() const { return m_businessPhone; }
    QLineEdit* eMail() const { return m_eMail; }
    QToolButton* eMailButton() const { return m_eMailButton; }

private:
    struct Texts {
        QString businessPhone, businessPhoneExt, businessPhone2, businessPhone2Ext, homePhone, fax,
            cellular, pager, eMail;
    };
    void setTexts(const Texts& texts);
    static QString text(const QLineEdit* edit);
    QWidget* numberRow(QLineEdit* phone, QLineEdit* ext);

    WindowContext m_context;
    QWidget* m_window;
    std::function<QString()> m_name;
    QLineEdit* m_businessPhone;
    QLineEdit* m_businessPhoneExt;
    QLineEdit* m_businessPhone2;
    QLineEdit* m_businessPhone2Ext;
    QLineEdit* m_homePhone;
    QLineEdit* m_fax;
    QLineEdit* m_cellular;
    QLineEdit* m_pager;
    QLineEdit* m_eMail;
    QToolButton* m_eMailButton;
};

} // namespace ui
