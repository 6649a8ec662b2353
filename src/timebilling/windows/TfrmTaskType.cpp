/*
 * Record window for one task type: its name, rate, tax codes and sales GL account, on a single
 * General page. The constructor reads the stored row when an ID is given, keeps it in m_original,
 * and loads `fresh` when there is none. validate checks that the rate parses. save starts from
 * m_original, so columns this window does not show keep their stored values. It then writes
 * through saveTaskType, invalidates the task-type lookups and reads the row back.
 */
#include "TfrmTaskType.h"

#include "AccountEntry.h"
#include "AmountText.h"
#include "LookupTable.h"
#include "TimeBillingMessages.h"
#include "dmLookUps.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace timebilling {

TfrmTaskType::TfrmTaskType(const ui::WindowContext& context, std::optional<int> taskTypeID,
                           const TaskTypeRow& fresh, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Task Type"),
                       taskTypeID ? std::optional<qint64>(*taskTypeID) : std::nullopt,
                       QSize(380, 170), parent)
    , m_name(new QLineEdit)
    , m_rate(new QLineEdit)
    , m_taxCodes(new QLineEdit)
{
    setObjectName(QStringLiteral("frmTaskType"));
    setHelpContext(640);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // Made without a parent: the form takes the fields in its rows' order, which is the order
    // Tab follows.
    m_account = new ui::AccountEntry(context);
    m_name->setObjectName(QStringLiteral("edtTypeName"));
    m_name->setMaxLength(40);
    m_rate->setObjectName(QStringLiteral("edtRate"));
    m_rate->setAlignment(Qt::AlignRight);
    m_taxCodes->setObjectName(QStringLiteral("edtTaxCodes"));
    m_taxCodes->setMaxLength(3);
    m_taxCodes->setToolTip(messages::TaxCodesHint);
    // Letters only, shown in upper case as they are typed.
    m_taxCodes->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), m_taxCodes));
    // textEdited fires only for user edits, not for setText, so this does not loop. Example:
    // typing "ab" shows "AB" with the caret kept at 2.
    connect(m_taxCodes, &QLineEdit::textEdited, m_taxCodes, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = m_taxCodes->cursorPosition();
            m_taxCodes->setText(text.toUpper());
            m_taxCodes->setCursorPosition(cursor);
        }
    });
    m_account->setObjectName(QStringLiteral("accSalesGLAccount"));
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Rate:"), m_rate);
    form->addRow(QStringLiteral("&Tax Codes:"), m_taxCodes);
    form->addRow(QStringLiteral("&GL Account:"), m_account);
    pages()->addTab(page, QStringLiteral("General"));
    bindField(QStringLiteral("TypeName"), m_name);
    bindField(QStringLiteral("Rate"), m_rate);
    // The GL account is bound through its number edit.
    bindField(QStringLiteral("SalesGLAccountID"), m_account->numberEdit());

    // When the ID does not read back, m_original stays empty and `fresh` is loaded as if the task
    // type were new.
    m_original = taskTypeID ? readTaskType(context.db, *taskTypeID) : std::nullopt;
    load(m_original.value_or(fresh));
}

void TfrmTaskType::load(const TaskTypeRow& row)
{
    m_name->setText(row.typeName);
    // The rate is shown in the locale's edit form for amounts.
    m_rate->setText(ui::amountEditText(row.rate, context().locale));
    m_taxCodes->setText(row.taxCodes);
    m_account->loadAccountId(row.salesGLAccountID);
}

QString TfrmTaskType::recordName() const
{
    return m_name->text().trimmed();
}

std::optional<core::Problem> TfrmTaskType::validate()
{
    const ui::TypedAmount rate =
        ui::amountFromText(m_rate->text(), QStringLiteral("Rate"), context().locale);
    // The refusal names the Rate field as the one at fault.
    if (rate.refusal)
        return core::Problem{*rate.refusal, QStringLiteral("Rate")};
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmTaskType::save()
{
    TaskTypeRow row = m_original.value_or(TaskTypeRow{});
    row.typeName = m_name->text();
    // The same parse that validate performs; a refused rate has already stopped the save there.
    row.rate = ui::amountFromText(m_rate->text(), QStringLiteral("Rate"), context().locale).amount;
    row.taxCodes = m_taxCodes->text();
    row.salesGLAccountID = m_account->accountId();
    const TaskTypeSave result = saveTaskType(context().db, row, m_original);
    if (result.problem)
        return *result.problem;
    // Invalidating the task-type lookup makes other windows reload it, so they pick up the new or
    // renamed type.
    context().lookups.invalidate(ui::LookupTable::TaskType);
    // The row is read again, so the next save starts from what is stored now.
    m_original = readTaskType(context().db, result.taskTypeID);
    return qint64{result.taskTypeID};
}

} // namespace timebilling
