/*
 * Edits one item on General, GL Accounts and Notes tabs. The main constructor only builds and
 * binds the widgets. One delegating constructor loads a stored item by id into m_original and the
 * form; another loads a prepared new item with no key. createNew prepares that new item from the
 * company record. edited() turns the form into an Item or the first amount problem, and validate,
 * confirmSave and save each rebuild it. A successful save makes the saved item the new original.
 */
#include "TfrmItem.h"

#include "AccountEntry.h"
#include "AmountText.h"
#include "CompanyRecord.h"
#include "LookupButton.h"
#include "LookupComboBox.h"
#include "MemoEdit.h"
#include "MessagesBusyHandler.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace reference {

namespace {

const QString TaxCodesHint = QStringLiteral("Applicable taxes.  example: PG  (PST and GST)");
const QString SuspendedHint =
    QStringLiteral("Check here to prevent further transactions from being entered");

// Plain edits get their object name and length limit here. amountEdit adds right alignment and a
// 20-character limit.
QLineEdit* textEdit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* amountEdit(const char* name)
{
    QLineEdit* edit = textEdit(name, 20);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Zero margins let a row of several widgets line up with the form's single-widget rows.
QWidget* inRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return row;
}

} // namespace

TfrmItem::TfrmItem(const ui::WindowContext& context, std::optional<qint64> key, QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Item"), key, QSize(440, 300), parent)
    , m_itemNo(textEdit("edtItemNo", 20))
    , m_suspended(new QCheckBox(QStringLiteral("Suspended")))
    , m_description(textEdit("edtItemDescription", 40))
    , m_unitPrice(amountEdit("edtUnitPrice"))
    , m_taxCodes(textEdit("edtTaxCodes", 3))
    , m_itemType(new ui::LookupComboBox(context.lookups, ui::LookupTable::ItemType))
    , m_wgtAvgCost(amountEdit("edtWgtAvgCost"))
    , m_readOnly(new QCheckBox(QStringLiteral("Read Only")))
    , m_standardCost(amountEdit("edtStandardCost"))
    , m_notes(new ui::MemoEdit)
{
    setObjectName(QStringLiteral("frmItem"));
    setHelpContext(260);
    pages()->addTab(makeGeneralPage(), QStringLiteral("General"));
    pages()->addTab(makeAccountsPage(), QStringLiteral("GL Accounts"));
    m_notes->setObjectName(QStringLiteral("memNotes"));
    pages()->addTab(m_notes, QStringLiteral("Notes"));

    // These bindings need m_sales, m_cogs and m_inventory, which makeAccountsPage creates, so the
    // pages must be built before this point.
    bindField(QStringLiteral("ItemNo"), m_itemNo);
    bindField(QStringLiteral("ItemDescription"), m_description);
    bindField(QStringLiteral("UnitPrice"), m_unitPrice);
    bindField(QStringLiteral("WgtAvgCost"), m_wgtAvgCost);
    bindField(QStringLiteral("StandardCost"), m_standardCost);
    bindField(QStringLiteral("SalesGLAccountID"), m_sales->numberEdit());
    bindField(QStringLiteral("COGSGLAccountID"), m_cogs->numberEdit());
    bindField(QStringLiteral("InventoryGLAccountID"), m_inventory->numberEdit());
    bindField(QStringLiteral("Notes"), m_notes);
}

// If itemById finds nothing, the form stays blank, m_item stays a default Item, and m_original
// stays empty.
TfrmItem::TfrmItem(const ui::WindowContext& context, qint64 itemID, QWidget* parent)
    : TfrmItem(context, std::optional<qint64>(itemID), parent)
{
    m_original = itemById(context.db, itemID);
    if (m_original)
        load(*m_original);
}

// With no key, m_original stays empty, so the save treats the item as new while the form starts
// from newItem's values.
TfrmItem::TfrmItem(const ui::WindowContext& context, const Item& newItem, QWidget* parent)
    : TfrmItem(context, std::optional<qint64>(), parent)
{
    load(newItem);
}

TfrmItem* TfrmItem::createNew(const ui::WindowContext& context, QWidget* parent)
{
    // A default Company is used when there is no company record.
    const company::Company company = company::readCompany(context.db).value_or(company::Company{});
    ui::MessagesBusyHandler busy(context.messages, parent);
    const std::optional<Item> item = newItem(context.db, company, busy);
    // Returns nullptr when newItem yields no item; callers must check for it.
    if (!item)
        return nullptr;
    return new TfrmItem(context, *item, parent);
}

QWidget* TfrmItem::makeGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_suspended->setObjectName(QStringLiteral("chkSuspended"));
    m_suspended->setToolTip(SuspendedHint);
    m_taxCodes->setToolTip(TaxCodesHint);
    // The validator accepts zero to three letters, so "PG" passes and "PG1" is refused.
    m_taxCodes->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), m_taxCodes));
    // setText does not emit textEdited, so uppercasing here does not recurse; typing "pg" leaves
    // "PG".
    connect(m_taxCodes, &QLineEdit::textEdited, m_taxCodes, [this](const QString& text) {
        if (text != text.toUpper())
            m_taxCodes->setText(text.toUpper());
    });
    m_itemType->setObjectName(QStringLiteral("cboItemType"));
    auto* typeButton =
        new ui::LookupButton(context(), m_itemType, QStringLiteral("ItemTypes"),
                             QStringLiteral("Item Types"), QStringLiteral("ItemTypes"));
    typeButton->setObjectName(QStringLiteral("btnItemType"));
    m_readOnly->setObjectName(QStringLiteral("chkReadOnly"));
    // Nothing in the books computes the average cost, so it is typed only on purpose.
    connect(m_readOnly, &QCheckBox::toggled, m_wgtAvgCost, &QLineEdit::setReadOnly);
    // Checked by default, so the cost can be typed only after Read Only is cleared. The style
    // sheet below greys the edit while it is read-only.
    m_readOnly->setChecked(true);
    m_wgtAvgCost->setReadOnly(true);
    m_wgtAvgCost->setStyleSheet(QStringLiteral("QLineEdit:read-only { background: #d4d0c8; }"));

    form->addRow(QStringLiteral("Item no.:"), inRow({m_itemNo, m_suspended}));
    form->addRow(QStringLiteral("Description:"), m_description);
    form->addRow(QStringLiteral("Unit Price:"), m_unitPrice);
    form->addRow(QStringLiteral("Tax Codes:"), m_taxCodes);
    form->addRow(QStringLiteral("Item Type:"), inRow({m_itemType, typeButton}));
    form->addRow(QStringLiteral("Wgt Avg Cost:"), inRow({m_wgtAvgCost, m_readOnly}));
    form->addRow(QStringLiteral("Standard Cost:"), m_standardCost);
    return page;
}

QWidget* TfrmItem::makeAccountsPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_sales = new ui::AccountEntry(context(), page);
    m_cogs = new ui::AccountEntry(context(), page);
    m_inventory = new ui::AccountEntry(context(), page);
    m_sales->setObjectName(QStringLiteral("accSalesGLAccount"));
    m_cogs->setObjectName(QStringLiteral("accCOGSGLAccount"));
    m_inventory->setObjectName(QStringLiteral("accInventoryGLAccount"));
    form->addRow(QStringLiteral("Sales:"), m_sales);
    form->addRow(QStringLiteral("Cost of Goods Sold:"), m_cogs);
    form->addRow(QStringLiteral("Inventory:"), m_inventory);
    return page;
}

void TfrmItem::load(const Item& item)
{
    m_item = item;
    m_itemNo->setText(item.itemNo);
    m_suspended->setChecked(item.suspended);
    m_description->setText(item.itemDescription);
    m_unitPrice->setText(ui::amountEditText(item.unitPrice, context().locale));
    m_taxCodes->setText(item.taxCodes);
    m_itemType->setCurrentId(item.itemTypeID);
    m_wgtAvgCost->setText(ui::amountEditText(item.wgtAvgCost, context().locale));
    m_standardCost->setText(ui::amountEditText(item.standardCost, context().locale));
    m_sales->loadAccountId(item.salesGLAccountID);
    m_cogs->loadAccountId(item.cogsGLAccountID);
    m_inventory->loadAccountId(item.inventoryGLAccountID);
    m_notes->setPlainText(item.notes);
}

std::variant<Item, core::Problem> TfrmItem::edited() const
{
    // Starting from m_item keeps the loaded itemID and any fields the form does not show.
    Item item = m_item;
    item.itemNo = m_itemNo->text().trimmed();
    item.suspended = m_suspended->isChecked();
    item.itemDescription = m_description->text().trimmed();
    item.taxCodes = normalizedTaxCodes(m_taxCodes->text());
    item.itemTypeID = m_itemType->currentId();
    item.salesGLAccountID = m_sales->accountId();
    item.cogsGLAccountID = m_cogs->accountId();
    item.inventoryGLAccountID = m_inventory->accountId();
    item.notes = m_notes->toPlainText();
    const struct {
        QLineEdit* edit;
        std::optional<core::Money>* value;
        const char* field;
        const char* label;
    } amounts[] = {{m_unitPrice, &item.unitPrice, "UnitPrice", "Unit Price"},
                   {m_wgtAvgCost, &item.wgtAvgCost, "WgtAvgCost", "Wgt Avg Cost"},
                   {m_standardCost, &item.standardCost, "StandardCost", "Standard Cost"}};
    // Amounts are parsed in table order and the first refusal is returned. With both a bad unit
    // price and a bad standard cost, the problem names only UnitPrice.
    for (const auto& amount : amounts) {
        const ui::TypedAmount typed = ui::amountFromText(
            amount.edit->text(), QString::fromLatin1(amount.label), context().locale);
        if (typed.refusal)
            return core::Problem{*typed.refusal, QString::fromLatin1(amount.field)};
        *amount.value = typed.amount;
    }
    return item;
}

QString TfrmItem::recordName() const
{
    return m_description->text();
}

std::optional<core::Problem> TfrmItem::validate()
{
    const std::variant<Item, core::Problem> item = edited();
    if (const auto* problem = std::get_if<core::Problem>(&item))
        return *problem;
    return std::nullopt;
}

bool TfrmItem::confirmSave()
{
    const std::variant<Item, core::Problem> item = edited();
    // An item the save refuses is not asked about.
    if (std::holds_alternative<core::Problem>(item) ||
        validateItem(context().db, std::get<Item>(item)))
        return true;
    const std::optional<core::Warning> warning =
        unitCostWarning(context().db, std::get<Item>(item), m_accepted);
    if (!warning || askWarning(*warning, m_accepted))
        return true;
    // Back to the cost, ready to be typed.
    if (fieldWidget(warning->field) == m_wgtAvgCost)
        m_readOnly->setChecked(false);
    return false;
}

ui::RecordWindow::SaveResult TfrmItem::save()
{
    // edited() runs again here, and an amount refusal returns before saveItem is called.
    const std::variant<Item, core::Problem> item = edited();
    if (const auto* problem = std::get_if<core::Problem>(&item))
        return *problem;
    // The same m_accepted that confirmSave passed to unitCostWarning and askWarning reaches
    // saveItem here.
    const ItemSave result = saveAskingWarnings<ItemSave>(m_accepted, [&] {
        return saveItem(context().db, std::get<Item>(item), m_original, m_accepted);
    });
    if (result.problem)
        return *result.problem;
    // Both copies take the saved item, so a later save compares against what was just written and
    // keeps its itemID.
    m_original = result.saved;
    m_item = result.saved;
    return result.saved.itemID;
}

} // namespace reference
