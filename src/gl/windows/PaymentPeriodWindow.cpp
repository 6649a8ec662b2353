/*
 * Builds a payment document window around a year edit for the document's GL period and binds the
 * six fields that every payment document stores. It checks the entered period through
 * DocumentPeriod: periodProblem reports its problem, and confirmPeriod asks about its warning.
 * m_accepted remembers the warnings already accepted, and it is cleared whenever the user edits
 * the period or the year.
 */
#include "PaymentPeriodWindow.h"

#include "DateEdit.h"
#include "DocumentPeriod.h"
#include "LookupComboBox.h"
#include "YearEdit.h"

#include <QLineEdit>

namespace gl {

// The YearEdit created here is handed to the base as its year field, and m_year downcasts
// m_yearField on the understanding that it is that same YearEdit.
PaymentPeriodWindow::PaymentPeriodWindow(const ui::WindowContext& context,
                                         const company::Company& company, const QString& kind,
                                         std::optional<qint64> key, QSize designSize,
                                         const Names& names, bool readOnly, QWidget* parent)
    : ui::PaymentDocumentWindow(context, kind, key, designSize, names,
                                new YearEdit(context.messages, company::YearField::DocumentPeriod),
                                readOnly, parent)
    , m_company(company)
    , m_year(static_cast<YearEdit*>(m_yearField))
{
    bindField(names.party + u"No", m_partyNo);
    bindField(QStringLiteral("BankID"), m_bank);
    bindField(QStringLiteral("ChequeNo"), m_chequeNo);
    bindField(names.date + u"Date", m_date);
    bindField(QStringLiteral("GLPeriod"), m_period);
    bindField(QStringLiteral("GLYear"), m_year);

    // Only a change the user typed (isModified) in a window that is not read-only looks the party
    // up by its number; text set by the program does not.
    connect(m_partyNo, &QLineEdit::editingFinished, this, [this] {
        if (!m_readOnly && m_partyNo->isModified())
            choosePartyNumber(m_partyNo->text());
    });
    // A warning accepted for one period says nothing about another.
    connect(m_period, &QLineEdit::textEdited, this, [this] { m_accepted.clear(); });
    connect(m_year, &YearEdit::valueEdited, this, [this] { m_accepted.clear(); });
}

void PaymentPeriodWindow::showPeriod(int glPeriod, int glYear)
{
    // A period of 0 means none, so the edit is cleared rather than showing 0.
    m_period->setText(glPeriod != 0 ? QString::number(glPeriod) : QString());
    m_year->setYear(glYear);
}

int PaymentPeriodWindow::enteredPeriod() const
{
    // Empty or non-numeric text reads as 0 through toInt.
    return m_period->text().trimmed().toInt();
}

int PaymentPeriodWindow::enteredYear() const
{
    // A year still being typed counts over the last committed one.
    return m_year->pendingYear().value_or(m_year->year());
}

std::optional<core::Problem> PaymentPeriodWindow::periodProblem() const
{
    return DocumentPeriod(m_period, m_year).problem();
}

bool PaymentPeriodWindow::confirmPeriod()
{
    const std::optional<core::Warning> warning =
        DocumentPeriod(m_period, m_year).warning(m_company, m_accepted);
    // With no warning the period passes; otherwise askWarning decides, and it may record the
    // acceptance in m_accepted so the same warning is not asked again.
    return !warning || askWarning(*warning, m_accepted);
}

} // namespace gl
