#pragma once
// A cheque or payment window whose document is entered in a GL period: the period's year edit,
// the company whose periods the GL period rule checks, the warnings the user accepted for this
// document (forgotten when the period or year is edited), the fields every payment document
// binds, and the party of a number taken when its edit is left.

#include "Company.h"
#include "PaymentDocumentWindow.h"
#include "Problem.h"
#include "Warning.h"

#include <optional>

namespace gl {

class YearEdit;

class PaymentPeriodWindow : public ui::PaymentDocumentWindow {
    Q_OBJECT
public:
    YearEdit* year() const { return m_year; }

protected:
    // The fields bound: "<Party>No" (names.party), BankID, ChequeNo, "<Date>Date" (names.date),
    // GLPeriod and GLYear.
    PaymentPeriodWindow(const ui::WindowContext& context, const company::Company& company,
                        const QString& kind, std::optional<qint64> key, QSize designSize,
                        const Names& names, bool readOnly, QWidget* parent);

    // A stored period: none (0) shows empty.
    void showPeriod(int glPeriod, int glYear);
    // The period and year as entered; a year still being typed counts.
    int enteredPeriod() const;
    int enteredYear() const;
    // An empty period or one outside 1 to 12, before the save.
    std::optional<core::Problem> periodProblem() const;
    // The GL period rule's OK/Cancel asked unless accepted already; false after Cancel.
    bool confirmPeriod();

    company::Company m_company;
    core::AcceptedWarnings m_accepted;
    YearEdit* m_year;
};

} // namespace gl
