#pragma once
// The editors of the voucher's line grid: the amount and the account number as text, the
// account name as a drop-down of accounts by name.

#include "WindowContext.h"

#include <QStyledItemDelegate>

namespace gl {

class JVLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    JVLineDelegate(const ui::WindowContext& context, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    ui::WindowContext m_context;
};

} // namespace gl
