/*
 * Gives the AP and AR report dialogs their shared parts. The constructor makes the report list,
 * the currency and party drop-downs and the period and year edits, the period set to the company's
 * period for today. A subclass builds its form, often with periodRow, calls layOut, and implements
 * preview with setSharedOptions, enteredPeriod and showReport. Preview is wired to the button
 * box's accepted signal in place of accept, so a report leaves the dialog open.
 */
#include "PartyReportsDialog.h"

#include "BusyCursor.h"
#include "GLPeriodRule.h"
#include "ListReport.h"
#include "LookupComboBox.h"
#include "Messages.h"
#include "TfrmPreview.h"
#include "YearEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace gl {

PartyReportsDialog::PartyReportsDialog(const ui::WindowContext& context,
                                       const company::Company& company, bool printerIsA4,
                                       const QString& objectName, const QString& title,
                                       const QStringList& reportNames, ui::LookupTable partyTable,
                                       const QString& partyObjectName, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_printerIsA4(printerIsA4)
    , m_reports(new QListWidget)
    , m_currency(new ui::LookupComboBox(context.lookups, ui::LookupTable::Currency))
    , m_party(new ui::LookupComboBox(context.lookups, partyTable))
    , m_period(new QLineEdit)
    , m_year(new YearEdit(context.messages, company::YearField::DocumentPeriod))
{
    setObjectName(objectName);
    setWindowTitle(title);
    m_reports->setObjectName(QStringLiteral("lstReports"));
    m_reports->addItems(reportNames);
    // The first report starts chosen.
    m_reports->setCurrentRow(0);
    m_currency->setObjectName(QStringLiteral("cboCurrency"));
    m_party->setObjectName(partyObjectName);
    m_period->setObjectName(QStringLiteral("edtGLPeriod"));
    // The validator lets 0 to 99 be typed; enteredPeriod keeps a period to 1 to 12.
    m_period->setValidator(new QIntValidator(0, 99, m_period));
    m_year->setObjectName(QStringLiteral("edtGLYear"));
    // The company's period for today's date fills both edits.
    const core::GLPeriod defaults = company::defaultPeriod(company, QDate::currentDate());
    m_period->setText(QString::number(defaults.period));
    m_year->setYear(defaults.year);
}

QHBoxLayout* PartyReportsDialog::periodRow() const
{
    // A new layout at each call, owned by whatever layout or widget it is added to.
    auto* period = new QHBoxLayout;
    period->addWidget(m_period);
    period->addWidget(m_year);
    return period;
}

void PartyReportsDialog::layOut(QFormLayout* form)
{
    // In the dialog before Preview is made its default: a default set on a button outside any
    // dialog is forgotten, and Enter would press Cancel.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* previewButton = buttons->addButton(tr("&Preview"), QDialogButtonBox::AcceptRole);
    previewButton->setObjectName(QStringLiteral("btnPreview"));
    previewButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reports);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog stays open for the next report.
    connect(buttons, &QDialogButtonBox::accepted, this, &PartyReportsDialog::preview);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void PartyReportsDialog::enablePeriod(bool enabled)
{
    m_period->setEnabled(enabled);
    m_year->setEnabled(enabled);
}

std::optional<core::GLPeriod> PartyReportsDialog::enteredPeriod(const QString& refusal)
{
    // Commits the year being typed first, so it counts in the period returned.
    m_year->commitPendingEdit();
    // Text that is no number gives 0 and is refused: "13" is refused, " 7 " gives period 7.
    const int period = m_period->text().trimmed().toInt();
    if (period < 1 || period > 12) {
        m_context.messages.error(refusal, this);
        m_period->setFocus();
        return std::nullopt;
    }
    // The pending year when there is one, otherwise the committed year.
    return core::GLPeriod{m_year->pendingYear().value_or(m_year->year()), period};
}

void PartyReportsDialog::showReport(
    const std::function<std::unique_ptr<reports::ListReport>()>& build)
{
    std::unique_ptr<reports::ListReport> report;
    {
        // The busy cursor lasts only while the report is built, ending before the preview window
        // opens.
        ui::BusyCursor busy;
        report = build();
    }
    reports::TfrmPreview::preview(std::move(report), m_context.messages);
}

std::optional<qint64> PartyReportsDialog::currencyID() const
{
    // No currency chosen gives nullopt, and setSharedOptions then leaves the options' currency as
    // it was.
    return m_currency->currentId();
}

} // namespace gl
