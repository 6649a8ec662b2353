/*
 * Runs a modal account picker over a table model whose loader calls listAccounts with m_query, so
 * any change to m_query takes effect at the next reload. The event filter catches keys typed into
 * the number and name edits and adds them to that edit's text. It then searches by number or by
 * name, reloading in that order first. The type combo narrows the list, and Delete on the combo
 * clears the restriction. The static pickAccount wraps the whole dialog for callers that only need
 * an identifier.
 */
#include "TfrmGLAccountSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace gl {

TfrmGLAccountSearch::TfrmGLAccountSearch(const ui::WindowContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_model(new ui::RowTableModel<GLAccountRow>(
          {{QStringLiteral("Account no."), 80,
            [](const GLAccountRow& row) {
                return row.glAccount;
            }},
           {QStringLiteral("Name"), 220,
            [](const GLAccountRow& row) {
                return row.accountName;
            }},
           {QStringLiteral("Type"), 90,
            [](const GLAccountRow& row) {
                return accountTypeName(row.accountType);
            }}},
          [](const GLAccountRow& row) { return qint64{row.glAccountID}; },
          [this] { return listAccounts(m_context.db, m_query); }, this))
    , m_number(new QLineEdit(this))
    , m_name(new QLineEdit(this))
    , m_type(new QComboBox(this))
    , m_grid(new QTableView(this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("frmGLAccountSearch"));
    setWindowTitle(QStringLiteral("GL Account"));
    setModal(true);
    m_number->setObjectName(QStringLiteral("edtAccountNo"));
    m_name->setObjectName(QStringLiteral("edtName"));
    m_type->setObjectName(QStringLiteral("cbType"));
    m_grid->setObjectName(QStringLiteral("grdAccounts"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    for (int code : FilterTypeOrder)
        m_type->addItem(accountTypeName(code), code);
    // The combo starts blank, meaning no type restriction.
    m_type->setCurrentIndex(-1);

    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, m_model->designWidth(c));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Account no.:"), this));
    search->addWidget(m_number);
    search->addWidget(new QLabel(QStringLiteral("Name:"), this));
    search->addWidget(m_name, 1);
    search->addWidget(new QLabel(QStringLiteral("Type:"), this));
    search->addWidget(m_type);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(480, 360);

    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    // activated fires only on a user's choice, not on setCurrentIndex, so setTypeRestriction can
    // set the combo without calling itself again.
    connect(m_type, &QComboBox::activated, this, &TfrmGLAccountSearch::typeChosen);
    for (QWidget* watched : {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_name),
                             static_cast<QWidget*>(m_type)})
        watched->installEventFilter(this);
    // The first load is in account number order.
    reload(AccountOrder::ByNumber);
}

void TfrmGLAccountSearch::reload(AccountOrder order)
{
    // The current account is taken before the reload, then found again by its identifier. If it is
    // no longer listed, the grid moves to the first row.
    const std::optional<GLAccountRow> current = currentAccount();
    m_query.order = order;
    m_model->reload();
    const int row = current ? m_model->rowOfKey(current->glAccountID) : -1;
    goToRow(std::max(row, 0));
}

void TfrmGLAccountSearch::goToRow(int row)
{
    // An empty list has no row to select, and clamping against rowCount() - 1 would give -1.
    if (m_model->rowCount() == 0)
        return;
    // Clamps out-of-range rows; with 5 rows, a request for row 7 lands on row 4.
    const QModelIndex index = m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), 0);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

void TfrmGLAccountSearch::setTypeRestriction(std::optional<int> accountType)
{
    m_query.accountType = accountType;
    int index = -1;
    // Finds the combo item carrying this code; with no restriction, or no matching item, the combo
    // is left blank at index -1.
    for (int i = 0; accountType && i < m_type->count(); ++i) {
        if (m_type->itemData(i).toInt() == *accountType)
            index = i;
    }
    m_type->setCurrentIndex(index);
    // Reloads in the current order, staying on the current account when it is still listed.
    reload(m_query.order);
}

void TfrmGLAccountSearch::typeChosen(int index)
{
    setTypeRestriction(index < 0 ? std::nullopt
                                 : std::optional<int>(m_type->itemData(index).toInt()));
}

void TfrmGLAccountSearch::positionOnId(int glAccountID)
{
    // An identifier not in the list gives -1 from rowOfKey, which becomes the first row.
    goToRow(std::max(m_model->rowOfKey(glAccountID), 0));
}

void TfrmGLAccountSearch::positionOnNumber(const QString& glAccount)
{
    // Linear scan for an exact number match; with no match the grid goes to the first row.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->rowAt(row).glAccount == glAccount) {
            goToRow(row);
            return;
        }
    }
    goToRow(0);
}

std::optional<GLAccountRow> TfrmGLAccountSearch::currentAccount() const
{
    const QModelIndex index = m_grid->currentIndex();
    // The row check guards against a current index left beyond the end of a shorter reloaded list.
    if (!index.isValid() || index.row() >= m_model->rowCount())
        return std::nullopt;
    return m_model->rowAt(index.row());
}

bool TfrmGLAccountSearch::searchTyped(QLineEdit* edit, AccountOrder order, const QString& typed)
{
    // The prefix search depends on the rows being sorted the way the edit searches, so the list is
    // reloaded in that order first when needed.
    if (m_query.order != order)
        reload(order);
    // The typed key is added to the edit's existing text: "10" plus "2" searches for "102".
    const QString wanted = edit->text() + typed;
    const std::optional<size_t> found = order == AccountOrder::ByNumber
                                            ? findAccountByNumberPrefix(m_model->rows(), wanted)
                                            : findAccountByNamePrefix(m_model->rows(), wanted);
    // With no match the edit keeps its old text, since the key was consumed in the event filter
    // and never reaches the edit.
    if (!found) {
        QApplication::beep();
        return false;
    }
    // The event filter swallowed the key, so the text is set here by hand.
    edit->setText(wanted);
    // The index found in rows() is also the grid row.
    goToRow(static_cast<int>(*found));
    return true;
}

std::optional<int> TfrmGLAccountSearch::pickAccount(const ui::WindowContext& context,
                                                    QWidget* parent, std::optional<int> current)
{
    TfrmGLAccountSearch picker(context, parent);
    // Clears any type restriction, which also reloads the list.
    picker.setTypeRestriction(std::nullopt);
    if (current)
        picker.positionOnId(*current);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    const std::optional<GLAccountRow> chosen = picker.currentAccount();
    // After OK on an empty list there is no current row, so the result is nullopt too.
    return chosen ? std::optional<int>(chosen->glAccountID) : std::nullopt;
}

void TfrmGLAccountSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing blanks the combo unless a restriction is set, and clears both edits, so a
    // search starts from empty text.
    if (!m_query.accountType)
        m_type->setCurrentIndex(-1);
    m_number->clear();
    m_name->clear();
    m_number->setFocus();
}

bool TfrmGLAccountSearch::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Entering one search edit clears the other, so the only text left is the prefix for the
    // edit's own order; entering the combo clears both.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_number)
            m_name->clear();
        else if (watched == m_name)
            m_number->clear();
        else if (watched == m_type) {
            m_number->clear();
            m_name->clear();
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_type && key->key() == Qt::Key_Delete) {
            setTypeRestriction(std::nullopt);
            return true;
        }
        if (edit && (watched == m_number || watched == m_name)) {
            if (key->key() == Qt::Key_Down) {
                m_grid->setFocus();
                return true;
            }
            const QString text = key->text();
            const bool printable =
                !text.isEmpty() && text.at(0).isPrint() &&
                (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
            if (printable) {
                searchTyped(edit,
                            watched == m_number ? AccountOrder::ByNumber : AccountOrder::ByName,
                            text);
                // Returning true consumes the key even when searchTyped refused it and beeped.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gl
