/*
 * Item delegate for a document's line grid that picks each cell's editor from the column's kind in
 * DocumentLinesModel. Lookup columns get a LookupComboBox, choice columns an editable multi-column
 * QComboBox, and all others a QLineEdit. The delegate remembers the open editor and its index in
 * m_open and m_openIndex, which are cleared when that editor is destroyed. It sends key presses in
 * that editor through m_keys so the grid can act on them. setEditorData and setModelData move text
 * or an id between editor and model, write only changed values, and leave refused text in place.
 */
#include "DocumentLineDelegate.h"

#include "DocumentLinesModel.h"
#include "LookupComboBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

namespace ui {

namespace {

const DocumentLinesModel* linesOf(const QModelIndex& index)
{
    // nullptr when the index belongs to some other model; callers then treat the cell as text.
    return qobject_cast<const DocumentLinesModel*>(index.model());
}

// The editor of a Choice cell, or nullptr for any other.
QComboBox* choiceBoxOf(QObject* editor)
{
    auto* box = qobject_cast<QComboBox*>(editor);
    // Lookup boxes are excluded, and only editable boxes count, as createChoiceBox makes them.
    return box && !qobject_cast<LookupComboBox*>(editor) && box->isEditable() ? box : nullptr;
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
    // Without a DocumentLinesModel every cell is text, so lines is dereferenced only in the Lookup
    // and Choice branches.
    const LineCell cell = lines ? lines->cellOf(index.column()) : LineCell::Text;
    QWidget* editor = nullptr;
    if (cell == LineCell::Lookup) {
        auto* lookup = new LookupComboBox(m_lookups, lines->lookupOf(index.column()), parent);
        lookup->setObjectName(QStringLiteral("lcbLineLookup"));
        editor = lookup;
    } else if (cell == LineCell::Choice) {
        editor = createChoiceBox(parent, *lines, index);
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(cell == LineCell::Amount ? QStringLiteral("edtLineAmount")
                                                     : QStringLiteral("edtLineText"));
        if (cell == LineCell::Amount)
            edit->setAlignment(Qt::AlignRight);
        // A maximum length of zero or less means no limit.
        if (lines && lines->maxLengthOf(index.column()) > 0)
            edit->setMaxLength(lines->maxLengthOf(index.column()));
        editor = edit;
    }
    // The editor is recorded as the open one for eventFilter and announced through editorCreated
    // before the view takes it.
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

// An editable drop-down over the line's own choices, a column each for what they show.
QWidget* DocumentLineDelegate::createChoiceBox(QWidget* parent, const DocumentLinesModel& lines,
                                               const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cboLineChoice"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    if (lines.maxLengthOf(index.column()) > 0)
        box->lineEdit()->setMaxLength(lines.maxLengthOf(index.column()));
    const QStringList captions = lines.choiceCaptionsOf(index.column());
    const std::vector<LineChoice> choices = lines.choicesOf(index.row(), index.column());
    auto* model =
        new QStandardItemModel(0, std::max<int>(1, static_cast<int>(captions.size())), box);
    model->setHorizontalHeaderLabels(captions);
    // A drop-down column lines up as the grid's column of the same caption (an amount right).
    std::vector<QVariant> alignments;
    // Each caption's alignment is read from the grid cell in the same row under the same header.
    // With duplicate headers the last match wins; no match leaves an invalid QVariant, which sets
    // nothing.
    for (const QString& caption : captions) {
        QVariant alignment;
        for (int column = 0; column < lines.columnCount(); ++column) {
            if (lines.headerData(column, Qt::Horizontal).toString() == caption)
                alignment = lines.index(index.row(), column).data(Qt::TextAlignmentRole);
        }
        alignments.push_back(alignment);
    }
    for (const LineChoice& choice : choices) {
        QList<QStandardItem*> row;
        // Column 0 holds the choice's value, and shown supplies the columns from 1 on; its entry 0
        // is not used.
        row << new QStandardItem(choice.value);
        for (qsizetype column = 1; column < choice.shown.size(); ++column)
            row << new QStandardItem(choice.shown.at(column));
        for (qsizetype column = 0; column < row.size(); ++column) {
            const size_t at = static_cast<size_t>(column);
            if (at < alignments.size() && alignments[at].isValid())
                row.at(column)->setData(alignments[at], Qt::TextAlignmentRole);
        }
        model->appendRow(row);
    }
    auto* view = new QTreeView(box);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    view->setHeaderHidden(captions.isEmpty());
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    box->setModel(model);
    box->setView(view);
    // Columns are sized after setModel, so they fit the rows.
    for (int column = 0; column < model->columnCount(); ++column)
        view->resizeColumnToContents(column);
    // The drop-down is as wide as its columns, wider than the cell.
    int width = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        width += view->columnWidth(column);
    // E.g. columns of 80 and 120 pixels give a drop-down at least 224 pixels wide.
    view->setMinimumWidth(width + 24);
    // A choice taken from the list goes into the line at once, as the cell's text.
    connect(box, &QComboBox::activated, this,
            [this, box] { emit const_cast<DocumentLineDelegate*>(this)->commitData(box); });
    // The filter on the box's line edit sends its keys to m_keys too; the const_cast is needed
    // because this method is const.
    box->lineEdit()->installEventFilter(const_cast<DocumentLineDelegate*>(this));
    return box;
}

bool DocumentLineDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // The typed part of a drop-down: its keys are the grid's as the drop-down's are.
    if (QComboBox* box = choiceBoxOf(m_open); box && watched == box->lineEdit()) {
        // In the typed part only key presses reach m_keys, and a key it takes is eaten. Every
        // other event returns false so the line edit handles it.
        return event->type() == QEvent::KeyPress && m_keys &&
               m_keys(static_cast<const QKeyEvent*>(event));
    }
    // For any other open editor a key m_keys accepts is stopped here. The rest go to the base
    // filter, which handles Tab, Enter and Esc for editors.
    if (event->type() == QEvent::KeyPress && m_keys && watched == m_open &&
        m_keys(static_cast<const QKeyEvent*>(event)))
        return true;
    return QStyledItemDelegate::eventFilter(watched, event);
}

void DocumentLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (QComboBox* box = choiceBoxOf(editor)) {
        // A refused text stays as typed until the user changes it or presses Esc.
        if (box->lineEdit()->isModified())
            return;
        const QString text = index.data(Qt::EditRole).toString();
        // findText may give -1, clearing the current item; setEditText still shows the text even
        // when it is no listed choice.
        box->setCurrentIndex(box->findText(text));
        box->setEditText(text);
        box->lineEdit()->selectAll();
        return;
    }
    if (auto* lookup = qobject_cast<LookupComboBox*>(editor)) {
        const QVariant id = index.data(DocumentLinesModel::ValueRole);
        // A missing or null value leaves the lookup with no id.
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
    if (QComboBox* box = choiceBoxOf(editor)) {
        // Only a changed text is written, so leaving an untouched cell never reaches the model. A
        // text the model accepts clears the modified flag. A refused one stays modified, so
        // setEditorData does not overwrite it.
        if (box->currentText() != index.data(Qt::EditRole).toString() &&
            model->setData(index, box->currentText(), Qt::EditRole))
            box->lineEdit()->setModified(false);
        return;
    }
    if (auto* lookup = qobject_cast<LookupComboBox*>(editor)) {
        const std::optional<qint64> id = lookup->currentId();
        const QVariant value = id ? QVariant(*id) : QVariant();
        // The id is written under ValueRole only when it differs, as an empty QVariant for no id.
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
