/*
 * Edits one tax record on a single page. The constructor builds the fields, binds each one to its
 * column name in the base record window and, when given an identifier, reads that tax and fills
 * the fields from it. validate only checks that the rate parses in the context's locale. save lays
 * the field values over the row as first read (or a blank row for a new tax), passes it to saveTax
 * together with that original, and returns the rules' problem or the new identifier.
 */
#include "TfrmTax.h"

#include "AccountEntry.h"
#include "NumberText.h"
#include "RateText.h"
#include "ReferenceWindowTexts.h"
#include "TaxRules.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace reference {

// The int identifier is widened to the base window's qint64 key; the line edits are created here
// so makeGeneralPage can set them up.
TfrmTax::TfrmTax(const ui::WindowContext& context, std::optional<int> taxID, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Tax"),
                       taxID ? std::optional<qint64>(*taxID) : std::nullopt, QSize(440, 200),
                       parent)
    , m_name(new QLineEdit)
    , m_rate(new QLineEdit)
    , m_code(new QLineEdit)
    , m_description(new QLineEdit)
{
    setObjectName(QStringLiteral("frmTax"));
    setHelpContext(270);
    // makeGeneralPage creates m_account, so it has to run before the account's number edit is
    // bound below.
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));

    bindField(QStringLiteral("TaxName"), m_name);
    bindField(QStringLiteral("Rate"), m_rate);
    bindField(QStringLiteral("TaxCode"), m_code);
    bindField(QStringLiteral("TaxDescription"), m_description);
    bindField(QStringLiteral("TaxGLAccountID"), m_account->numberEdit());

    if (taxID) {
        // If the tax can't be read, the fields stay empty and m_original stays empty too.
        m_original = readTax(context.db, *taxID);
        if (m_original)
            load(*m_original);
    }
}

QWidget* TfrmTax::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_name->setObjectName(QStringLiteral("edtTaxName"));
    m_name->setMaxLength(20);
    m_name->setToolTip(windowtexts::TaxNameHint);
    m_rate->setObjectName(QStringLiteral("edtRate"));
    m_rate->setToolTip(windowtexts::TaxRateHint);
    m_code->setObjectName(QStringLiteral("edtTaxCode"));
    m_code->setToolTip(windowtexts::TaxCodeHint);
    m_code->setMaxLength(1);
    // The code is one letter that tax codes of items and lines name, always in upper case.
    m_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), m_code));
    // textEdited fires only for the user's edits, not for setText, so upper-casing here does not
    // re-enter. The comparison leaves text that is already upper case untouched.
    connect(m_code, &QLineEdit::textEdited, m_code, [this](const QString& text) {
        if (text != text.toUpper())
            m_code->setText(text.toUpper());
    });
    m_description->setObjectName(QStringLiteral("edtTaxDescription"));
    m_description->setMaxLength(20);
    m_description->setToolTip(windowtexts::TaxDescriptionHint);
    // Made without a parent: the form takes the fields in its rows' order, which is the order
    // Tab follows.
    m_account = new ui::AccountEntry(context());
    m_account->setObjectName(QStringLiteral("accTaxGLAccount"));

    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Rate %:"), m_rate);
    form->addRow(QStringLiteral("Cod&e:"), m_code);
    form->addRow(QStringLiteral("&Description:"), m_description);
    form->addRow(QStringLiteral("&GL Account:"), m_account);
    return page;
}

void TfrmTax::load(const TaxRow& tax)
{
    m_name->setText(tax.taxName);
    // The stored rate is shown as text formatted for the window's locale.
    m_rate->setText(rateText(tax.rate, context().locale));
    m_code->setText(tax.taxCode);
    m_description->setText(tax.taxDescription);
    m_account->loadAccountId(tax.taxGLAccountID);
}

TaxRow TfrmTax::edited() const
{
    // Starting from the row as read keeps its identifier and any column the form does not show.
    TaxRow row = m_original.value_or(TaxRow{});
    row.taxName = m_name->text().trimmed();
    bool ok = false;
    // An empty rate is 0, which the rules refuse as a missing rate.
    row.rate = rateFromText(m_rate->text(), context().locale, &ok).value_or(0);
    // Upper-cased again here so the stored code is upper case whatever filled the field.
    row.taxCode = m_code->text().trimmed().toUpper();
    row.taxDescription = m_description->text().trimmed();
    row.taxGLAccountID = m_account->accountId();
    return row;
}

QString TfrmTax::recordName() const
{
    return m_name->text();
}

std::optional<core::Problem> TfrmTax::validate()
{
    bool ok = false;
    // Only the ok flag matters here; the parsed value is discarded.
    rateFromText(m_rate->text(), context().locale, &ok);
    if (!ok)
        return core::Problem{core::notANumber(m_rate->text().trimmed(), QStringLiteral("Rate %")),
                             QStringLiteral("Rate")};
    return std::nullopt;
}

ui::RecordWindow::SaveResult TfrmTax::save()
{
    const TaxSave result = saveTax(context().db, edited(), m_original);
    if (result.problem)
        return *result.problem;
    // The rules' int identifier is widened to the window's key type.
    return qint64{result.taxID};
}

} // namespace reference
