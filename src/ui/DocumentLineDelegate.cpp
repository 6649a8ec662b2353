#include "DocumentLineDelegate.h"

#include "DocumentLinesModel.h"
#include "LookupComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

const DocumentLinesModel* linesOf(const QModelIndex& index)
{
    return qobject_cast<const DocumentLinesModel*>(index.model());
}

} // namespace

DocumentLineDelegate::DocumentLineDelegate(dmLookUps& lookups, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_lookups(lookups)
{}

QWidget* DocumentLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    Q_UNUSED(option);
    const DocumentLinesModel* lines = linesOf(index);
    const LineCell cell = lines ? lines->cellOf(index.column()) : LineCell::Text;
    QWidget* editor = nullptr;
    if (cell == LineCell::Lookup) {
        auto* lookup = new LookupComboBox(m_lookups, lines->lookupOf(index.column()), parent);
        lookup->setObjectName(QStringLiteral("lcbLineLookup"));
        editor = lookup;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(cell == LineCell::Amount ? QStringLiteral("edtLineAmount")
                                                     : QStringLiteral("edtLineText"));
        if (cell == LineCell::Amount)
            edit->setAlignment(Qt::AlignRight);
        if (lines && lines->maxLengthOf(index.column()) > 0)
            edit->setMaxLength(lines->maxLengthOf(index.column()));
        editor = edit;
    }
    m_open = editor;
    m_openIndex = index;
    emit editorCreated(editor);
    return editor;
}

void DocumentLineDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_open) {
        m_open = nullptr;
        m_openIndex = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool DocumentLineDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keys && watched == m_open &&
        m_keys(static_cast<const QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(watched, event);
}

void DocumentLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* lookup = qobject_cast<LookupComboBox*>(editor)) {
        const QVariant id = index.data(DocumentLinesModel::ValueRole);
        lookup->setCurrentId(id.isValid() && !id.isNull() ? std::optional<qint64>(id.toLongLong())
                                                          : std::nullopt);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // A refused text stays as typed until the user changes it or presses Esc.
        if (edit->isModified())
            return;
        edit->setText(index.data(Qt::EditRole).toString());
        edit->selectAll();
    }
}

void DocumentLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    if (auto* lookup = qobject_cast<LookupComboBox*>(editor)) {
        const std::optional<qint64> id = lookup->currentId();
        const QVariant value = id ? QVariant(*id) : QVariant();
        if (value != index.data(DocumentLinesModel::ValueRole))
            model->setData(index, value, DocumentLinesModel::ValueRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // An unchanged text is no edit: leaving a cell must not ask about it again.
        if (edit->text() != index.data(Qt::EditRole).toString() &&
            model->setData(index, edit->text(), Qt::EditRole))
            edit->setModified(false);
    }
}

} // namespace ui
