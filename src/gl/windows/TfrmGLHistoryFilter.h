#pragma once
// "GL History Filter": the account (its number typed, or its name chosen, kept in step), the
// account type, the year and the period ("All" or one; unticking the year starts from the fiscal
// year, the period from 1).

#include "FilterDialog.h"
#include "GLHistory.h"

class QLineEdit;

namespace gl {

class FilterListChoice;

class TfrmGLHistoryFilter : public ui::FilterDialog {
    Q_OBJECT
public:
    explicit TfrmGLHistoryFilter(const ui::WindowContext& context, QWidget* parent = nullptr);

    QLineEdit* accountNo() const { return m_accountNo; }
    ui::LookupComboBox* account() const { return m_account; }
    FilterListChoice* type() const { return m_type; }
    ui::AllSpinBox* year() const { return m_year; }
    ui::AllSpinBox* period() const { return m_period; }
    void applyTo(HistoryListQuery& query) const;

    // Leaving the number edit: a number that names no account is told and clears the lookup.
    // False when it was refused.
    bool checkAccountNo();

protected:
    void accept() override;

private:
    void lookUpTypedNumber(const QString& text);
    void showChosenNumber();

    ui::Messages& m_messages;
    QLineEdit* m_accountNo;
    ui::LookupComboBox* m_account;
    FilterListChoice* m_type;
    ui::AllSpinBox* m_year;
    ui::AllSpinBox* m_period;
    bool m_syncing = false;
    QString m_refused; // the number last told not found
};

} // namespace gl
