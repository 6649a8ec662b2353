/*
 * Gives each column of the voucher's line grid its editor and moves values between the editor and
 * JVLinesModel. The account name column edits the line's account id through AccountIdRole with a
 * lookup drop-down of GL accounts; the account number and amount edit the EditRole text.
 * setEditorData and setModelData tell the editors apart by their type, not by column.
 */
#include "JVLineDelegate.h"

#include "JVLinesModel.h"
#include "LookupComboBox.h"

#include <QLineEdit>

namespace gl {

JVLineDelegate::JVLineDelegate(const ui::WindowContext& context, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_context(context)
{}

QWidget* JVLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    Q_UNUSED(option);
    switch (index.column()) {
    case JVLinesModel::AccountName: {
        // The drop-down lists the GL account table from the window's lookups.
        auto* lookup = new ui::LookupComboBox(m_context.lookups, ui::LookupTable::GLAccnt, parent);
        lookup->setObjectName(QStringLiteral("lcbAccountName"));
        return lookup;
    }
    case JVLinesModel::GLAccount: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edtLineAccount"));
        // An account number is at most 10 characters.
        edit->setMaxLength(10);
        return edit;
    }
    // Every other column is the amount, so its text aligns right.
    default: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edtLineAmount"));
        edit->setAlignment(Qt::AlignRight);
        return edit;
    }
    }
}

void JVLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lookup = qobject_cast<ui::LookupComboBox*>(editor)) {
        const QVariant id = index.data(JVLinesModel::AccountIdRole);
        // A line without an account leaves the drop-down with no choice.
        lookup->setCurrentId(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void JVLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    if (auto* lookup = qobject_cast<ui::LookupComboBox*>(editor)) {
        const std::optional<qint64> id = lookup->currentId();
        // No choice writes an invalid QVariant, clearing the line's account; the model can still
        // refuse the choice.
        model->setData(index, id ? QVariant(*id) : QVariant(), JVLinesModel::AccountIdRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // An unchanged text is no edit: leaving a cell must not ask about it again.
        if (edit->text() != index.data(Qt::EditRole).toString())
            model->setData(index, edit->text(), Qt::EditRole);
    }
}

} // namespace gl
