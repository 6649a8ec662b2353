/*
 * Asks for a voucher number and/or period and looks them up among the rows the Rows callback
 * supplies. On a match it hands the voucher's jvid to the Positioner and closes accepted. A
 * refused lookup shows its message and leaves the dialog open on the field to correct. Hiding the
 * dialog clears both fields for its next use.
 */
#include "TfrmJVsFind.h"

#include "FocusAndSelect.h"
#include "GLWindowTexts.h"
#include "JournalVouchers.h"
#include "Messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gl {

TfrmJVsFind::TfrmJVsFind(const ui::WindowContext& context, Rows rows, Positioner positioner,
                         QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_rows(std::move(rows))
    , m_positioner(std::move(positioner))
    , m_number(new QLineEdit(this))
    , m_period(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmJVsFind"));
    setWindowTitle(QStringLiteral("Find Journal Voucher"));
    setModal(true);
    m_number->setObjectName(QStringLiteral("edtJVNumber"));
    // Only whole numbers in 0..999999999 are accepted, nine digits at most.
    m_number->setValidator(new QIntValidator(0, 999999999, m_number));
    m_period->setObjectName(QStringLiteral("edtPeriod"));
    // Two digits, a slash and four digits; the blanks show as '_', which accept strips before the
    // lookup.
    m_period->setInputMask(QStringLiteral("99/9999;_"));
    m_period->setToolTip(windowtexts::PeriodHint);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("JV no.:"), m_number);
    form->addRow(QStringLiteral("Period:"), m_period);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TfrmJVsFind::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TfrmJVsFind::accept()
{
    const QString number = m_number->text().trimmed();
    // The mask's blanks are no period.
    QString period = m_period->text();
    period.remove(u'_');
    // The rows are read once, so the index found and the jvid taken from it come from the same
    // list.
    const std::vector<JVHeader> rows = m_rows();
    const JVFind found = findJournalVoucher(rows, number, period);
    if (found.problem) {
        m_context.messages.error(found.problem->message, this);
        ui::focusAndSelect(number.isEmpty() ? m_period : m_number);
        return;
    }
    // A lookup with neither a problem nor a row closes the dialog without moving the list, and the
    // Positioner's bool result is not consulted.
    if (found.row && m_positioner)
        m_positioner(rows.at(*found.row).jvid);
    QDialog::accept();
}

void TfrmJVsFind::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    m_number->clear();
    m_period->clear();
}

} // namespace gl
