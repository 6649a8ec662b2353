/*
 * Edits one item type on a single General page. The constructor reads the stored row, or uses a
 * default row for a new type, and `load` fills the widgets from it. `save` copies the widget
 * values onto a copy of that original row, so fields the window does not show keep their stored
 * values. It then passes the row and `m_original` to `saveItemType`, returning either its problem
 * or the type's ID.
 */
#include "TfrmItemType.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace reference {

TfrmItemType::TfrmItemType(const ui::WindowContext& context, std::optional<int> itemTypeID,
                           QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Item Type"),
                       itemTypeID ? std::optional<qint64>(*itemTypeID) : std::nullopt,
                       QSize(360, 170), parent)
    , m_name(new QLineEdit)
    , m_inventory(new QCheckBox)
    , m_costing(new QGroupBox(QStringLiteral("Default Costing Method")))
    , m_weightedAverage(new QRadioButton(QStringLiteral("Weighted Average")))
    , m_standard(new QRadioButton(QStringLiteral("Standard")))
{
    setObjectName(QStringLiteral("frmItemType"));
    setHelpContext(280);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_name->setObjectName(QStringLiteral("edtTypeName"));
    // Names are limited to 40 characters.
    m_name->setMaxLength(40);
    m_inventory->setObjectName(QStringLiteral("chkInventory"));
    m_costing->setObjectName(QStringLiteral("grpCostingMethod"));
    m_weightedAverage->setObjectName(QStringLiteral("rbWeightedAverage"));
    m_standard->setObjectName(QStringLiteral("rbStandard"));
    auto* costingLayout = new QVBoxLayout(m_costing);
    costingLayout->addWidget(m_weightedAverage);
    costingLayout->addWidget(m_standard);
    form->addRow(QStringLiteral("&Name:"), m_name);
    form->addRow(QStringLiteral("&Inventory:"), m_inventory);
    form->addRow(m_costing);
    pages()->addTab(page, QStringLiteral("General"));
    bindField(QStringLiteral("TypeName"), m_name);

    // The costing method means something only for stocked items.
    connect(m_inventory, &QCheckBox::toggled, m_costing, &QWidget::setEnabled);
    // An ID whose row cannot be read is treated as a new type: default values on screen and
    // nullopt passed to the save.
    m_original = itemTypeID ? readItemType(context.db, *itemTypeID) : std::nullopt;
    load(m_original.value_or(ItemTypeRow{}));
}

void TfrmItemType::load(const ItemTypeRow& row)
{
    m_name->setText(row.typeName);
    m_inventory->setChecked(row.inventory);
    // The group is enabled here explicitly because `setChecked` emits `toggled` only when the
    // state changes. Loading false into an unchecked box would otherwise leave the group enabled.
    m_costing->setEnabled(row.inventory);
    (row.costingMethod == CostingMethod::Standard ? m_standard : m_weightedAverage)
        ->setChecked(true);
}

QString TfrmItemType::recordName() const
{
    return m_name->text();
}

ui::RecordWindow::SaveResult TfrmItemType::save()
{
    // Starting from the original keeps any fields that this window does not edit.
    ItemTypeRow row = m_original.value_or(ItemTypeRow{});
    row.typeName = m_name->text();
    row.inventory = m_inventory->isChecked();
    // `load` always checks one of the two buttons, so anything other than Standard saves as
    // WeightedAverage.
    row.costingMethod =
        m_standard->isChecked() ? CostingMethod::Standard : CostingMethod::WeightedAverage;
    const ItemTypeSave result = saveItemType(context().db, row, m_original);
    if (result.problem)
        return *result.problem;
    // The int ID is widened because the record window keys are qint64.
    return qint64{result.itemTypeID};
}

} // namespace reference
