/*
 * Edits a customer type's name on a single General tab. An existing type is read once into
 * m_original, and both the edited row and that original are passed to saveCustomerType, which
 * returns either a problem or the type's identifier.
 */
#include "TfrmCusType.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace reference {

TfrmCusType::TfrmCusType(const ui::WindowContext& context, std::optional<int> customerTypeID,
                         QWidget* parent)
    : ui::RecordWindow(context, QStringLiteral("Customer Type"),
                       customerTypeID ? std::optional<qint64>(*customerTypeID) : std::nullopt,
                       QSize(360, 90), parent)
    , m_name(new QLineEdit)
{
    setObjectName(QStringLiteral("frmCusType"));
    setHelpContext(250);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    m_name->setObjectName(QStringLiteral("edtTypeName"));
    m_name->setMaxLength(40);
    form->addRow(QStringLiteral("&Name:"), m_name);
    pages()->addTab(page, QStringLiteral("General"));
    bindField(QStringLiteral("TypeName"), m_name);
    // A type that cannot be read leaves the name blank and m_original empty, as for a new type.
    if (customerTypeID) {
        m_original = readCustomerType(context.db, *customerTypeID);
        if (m_original)
            m_name->setText(m_original->typeName);
    }
}

QString TfrmCusType::recordName() const
{
    return m_name->text();
}

ui::RecordWindow::SaveResult TfrmCusType::save()
{
    // Copying m_original keeps the stored columns other than the name; a new type starts from a
    // default row.
    CustomerTypeRow row = m_original.value_or(CustomerTypeRow{});
    row.typeName = m_name->text();
    const CustomerTypeSave result = saveCustomerType(context().db, row, m_original);
    if (result.problem)
        return *result.problem;
    return qint64{result.customerTypeID};
}

} // namespace reference
