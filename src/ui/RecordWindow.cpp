/*
 * Base window for editing one record: a content layout above an OK/Cancel panel, with a tab widget
 * created on demand. The concrete window binds fields and supplies recordName, confirmSave,
 * validate and save. saveRecord runs these in order, then keeps the returned key, clears the
 * changed flag, invalidates lookups and announces the save. On each show every child widget is
 * watched: its user-edit signals mark the record changed, and its events pass through eventFilter,
 * which turns Enter into Tab. Closing asks to save only when something changed and OK or Cancel
 * has not already decided.
 */
#include "RecordWindow.h"

#include "BusyCursor.h"
#include "BusyRetry.h"
#include "DocumentWindows.h"
#include "HelpViewer.h"
#include "Messages.h"
#include "MessagesBusyHandler.h"
#include "PendingEdit.h"
#include "ScreenScale.h"
#include "StoreError.h"
#include "dmLookUps.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Marks a widget already watched, since watchChildren runs on every show and must connect each
// widget once.
const char* const kWatchedProperty = "tamselWatched";

// A layout lets its window shrink until edits are a few pixels wide and labels cut off: the
// smallest size is the one at which every control has the room it asks for, but never more
// than the size the window opens at.
void keepControlsReadable(QWidget& window, QSize designSize)
{
    QLayout* layout = window.layout();
    if (!layout)
        return;
    layout->activate();
    // For example, a hint of 700x500 with a design size of 640x480 gives a minimum of 640x480. If
    // the layout's own minimum is 700x200, the minimum becomes 700x480.
    window.setMinimumSize(
        layout->sizeHint().boundedTo(designSize).expandedTo(layout->minimumSize()));
}

// A window manager keeps a window at its minimum size; without one (a bare X server) a window
// can be dragged smaller, and then it grows back itself.
void growBackToMinimum(QWidget& window)
{
    const char* const growing = "tamselGrowingBack";
    // The property stops a second grow being scheduled while one is pending; a window already at
    // least its minimum needs none.
    if (window.property(growing).toBool() ||
        window.size() == window.size().expandedTo(window.minimumSize()))
        return;
    window.setProperty(growing, true);
    // Deferred to the event loop so the resize runs after the current resize event. Tying the
    // timer to &window drops it if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window, growing] {
        window.setProperty(growing, false);
        window.resize(window.size().expandedTo(window.minimumSize()));
    });
}

} // namespace

// The design size is scaled once by screenScale and used for both the opening size and the
// minimum-size cap. WA_DeleteOnClose makes an accepted close destroy the window.
RecordWindow::RecordWindow(const WindowContext& context, const QString& kind,
                           std::optional<qint64> key, QSize designClientSize, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_kind(kind)
    , m_key(key)
    , m_designSize(scaled(designClientSize.width(), context.screenScale),
                   scaled(designClientSize.height(), context.screenScale))
    , m_content(new QVBoxLayout)
    , m_buttonPanel(new QWidget(this))
    , m_ok(new QPushButton(tr("&OK"), m_buttonPanel))
    , m_cancel(new QPushButton(tr("&Cancel"), m_buttonPanel))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_buttonPanel->setObjectName(QStringLiteral("pnlButtons"));
    // Neither button becomes one that Enter presses; Enter moves the focus instead (see
    // isEnterAsTab).
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &RecordWindow::runOk);
    connect(m_cancel, &QPushButton::clicked, this, &RecordWindow::cancel);

    auto* buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_buttonPanel->installEventFilter(this);
    installEventFilter(this); // its own resizes: see growBackToMinimum

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_content, 1);
    layout->addWidget(m_buttonPanel);
    resize(m_designSize);
    setWindowTitle(u"New " + kind);
    if (m_context.documents)
        m_context.documents->track(this);
}

RecordWindow::~RecordWindow()
{
    // The window's own handlers are gone by the time the field loses the focus: it goes quiet.
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        focused->blockSignals(true);
}

// Created on first use and appended to m_content then, so its place among the content follows what
// was added before that first call.
QTabWidget* RecordWindow::pages()
{
    if (!m_pages) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("pgcPages"));
        m_content->addWidget(m_pages);
    }
    return m_pages;
}

void RecordWindow::markChanged()
{
    m_changed = true;
    updateCaption();
}

// The first field bound is the one focused on first show.
void RecordWindow::bindField(const QString& field, QWidget* widget)
{
    m_fields.insert(field, widget);
    if (!m_firstField)
        m_firstField = widget;
}

QWidget* RecordWindow::fieldWidget(const QString& field) const
{
    // An unknown field gives nullptr, so showProblem and askWarning then just show their message
    // without moving the focus.
    return m_fields.value(field, nullptr);
}

void RecordWindow::showProblem(const core::Problem& problem)
{
    // The tab holding the widget is made current first, since setFocus on a widget of a hidden
    // page would not show it.
    if (QWidget* widget = fieldWidget(problem.field)) {
        if (m_pages) {
            for (int i = 0; i < m_pages->count(); ++i) {
                if (m_pages->widget(i)->isAncestorOf(widget))
                    m_pages->setCurrentIndex(i);
            }
        }
        widget->setFocus(Qt::OtherFocusReason);
    }
    m_context.messages.error(problem.message, this);
}

void RecordWindow::updateCaption()
{
    const QString name = recordName();
    setWindowTitle(name.isEmpty() ? u"New " + m_kind : name);
}

// Only the first call creates the Help button and F1 shortcut. Later calls just change
// m_helpContext, which showHelp reads at each press. The button is disabled when no help viewer
// exists.
void RecordWindow::setHelpContext(int helpContext)
{
    m_helpContext = helpContext;
    if (m_help)
        return;
    m_help = new QPushButton(tr("&Help"), m_buttonPanel);
    m_help->setObjectName(QStringLiteral("btnHelp"));
    m_help->setAutoDefault(false);
    m_help->setEnabled(m_context.help != nullptr);
    m_buttonPanel->layout()->addWidget(m_help);
    const auto showHelp = [this] {
        if (m_context.help)
            m_context.help->showHelp(m_helpContext);
    };
    connect(m_help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
}

void RecordWindow::setDesignTabWidth(int pixels)
{
    pages()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }")
                               .arg(scaled(pixels, m_context.screenScale)));
}

void RecordWindow::restoreDesignSize()
{
    resize(m_designSize);
}

bool RecordWindow::commitPendingEdits()
{
    return ui::commitPendingEdits(*this);
}

// Pending edits are committed first, so confirmSave and validate see text still typed in a field.
// A false return leaves the record changed and the window open.
bool RecordWindow::saveRecord()
{
    if (!commitPendingEdits())
        return false;
    if (!confirmSave())
        return false;
    if (const std::optional<core::Problem> problem = validate()) {
        showProblem(*problem);
        return false;
    }
    SaveResult result;
    try {
        MessagesBusyHandler busy(m_context.messages, this);
        // Another workstation holding the data is worth another try; anything else is told.
        if (!store::retryWhileBusy(busy, [this, &result] {
                // The busy cursor lives inside each attempt, so it is restored while the busy
                // handler waits between retries.
                BusyCursor cursor;
                result = save();
            }))
            return false;
    } catch (const store::StoreError& error) {
        m_context.messages.error(error.message(), this);
        return false;
    }
    if (const auto* problem = std::get_if<core::Problem>(&result)) {
        showProblem(*problem);
        return false;
    }
    // The variant holds either a Problem or the saved key; after a save a new record keeps its
    // key, so the next save is of that row.
    m_key = std::get<qint64>(result);
    m_changed = false;
    // data_version does not count this connection's own commits.
    m_context.lookups.invalidateAll();
    emit saved(*m_key);
    if (m_context.documents)
        m_context.documents->announceSaved(this, *m_key);
    return true;
}

// Cancel is the default button, so Enter declines. An accepted warning's id is added to accepted;
// a declined one moves the focus to its field when it has one.
bool RecordWindow::askWarning(const core::Warning& warning, core::AcceptedWarnings& accepted)
{
    MessageBox box;
    box.caption = warning.caption;
    box.text = warning.message;
    box.icon = MessageIcon::Warning;
    box.buttons = {MessageButton::OK, MessageButton::Cancel};
    box.defaultButton = MessageButton::Cancel;
    if (m_context.messages.show(box, this) == MessageButton::OK) {
        accepted.insert(warning.id);
        return true;
    }
    if (QWidget* widget = fieldWidget(warning.field))
        widget->setFocus(Qt::OtherFocusReason);
    return false;
}

bool RecordWindow::runOk()
{
    if (!saveRecord())
        return false;
    // Set before close so closeEvent accepts without asking again; a failed save never gets here
    // and the window stays open.
    m_closeAccepted = true;
    close();
    return true;
}

void RecordWindow::cancel()
{
    m_closeAccepted = true;
    close();
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    if (m_closeAccepted || !m_changed) {
        event->accept();
        return;
    }
    // Yes closes only if the save succeeds. Cancel, or any other answer, keeps the window open.
    switch (m_context.messages.askYesNoCancel(tr("Do you want to save changes?"), this)) {
    case MessageButton::Yes:
        if (saveRecord())
            event->accept();
        else
            event->ignore();
        return;
    case MessageButton::No:
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

void RecordWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on every show, so widgets added after the first show are watched too; the steps below
    // run on the first show only.
    watchChildren();
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    keepControlsReadable(*this, m_designSize);
    updateCaption();
    if (m_pages && m_pages->count() > 0)
        m_pages->setCurrentIndex(0);
    if (m_firstField)
        m_firstField->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Becoming the active window refreshes the lookups when their data changed elsewhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_context.lookups.refreshIfChanged();
}

void RecordWindow::watchChildren()
{
    for (QWidget* child : findChildren<QWidget*>())
        watchForChanges(child);
}

// Only signals of the user's editing count as changes; the window connects them after the
// concrete window has loaded its row, so loading never marks the row changed.
void RecordWindow::watchForChanges(QWidget* widget)
{
    if (widget->property(kWatchedProperty).toBool())
        return;
    widget->setProperty(kWatchedProperty, true);
    widget->installEventFilter(this);
    if (widget == m_ok || widget == m_cancel)
        return;

    // A widget's own valueEdited() signal is connected through the meta-object by name. That only
    // works if markChanged is registered as a slot, since indexOfMethod otherwise returns -1.
    const int edited = widget->metaObject()->indexOfSignal("valueEdited()");
    if (edited >= 0) {
        const int slot = metaObject()->indexOfMethod("markChanged()");
        connect(widget, widget->metaObject()->method(edited), this, metaObject()->method(slot));
    }
    // Only the first matching class gets a connection, chosen for user actions: textEdited for
    // line edits, activated for combos, and clicked for checkable buttons. valueChanged on spin
    // boxes also fires for setValue, which is harmless only because watching starts after loading.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        connect(line, &QLineEdit::textEdited, this, &RecordWindow::markChanged);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        connect(plain, &QPlainTextEdit::textChanged, this, &RecordWindow::markChanged);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        connect(rich, &QTextEdit::textChanged, this, &RecordWindow::markChanged);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        connect(combo, &QComboBox::activated, this, &RecordWindow::markChanged);
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        connect(spin, &QSpinBox::valueChanged, this, &RecordWindow::markChanged);
    else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(widget))
        connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, &RecordWindow::markChanged);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
        connect(button, &QAbstractButton::clicked, this, &RecordWindow::markChanged);
}

// True only for a bare Return or Enter, keypad included, on a watched widget that does not use
// Enter itself. For example, Enter in a line edit moves on, while Shift+Enter, or Enter in a memo,
// a button, a grid or its cell editor, is left alone.
bool RecordWindow::isEnterAsTab(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == m_buttonPanel)
        return false;
    // Memos take Enter as a new line, buttons as a press, grids as their Edit.
    if (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
        qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget) ||
        qobject_cast<QAbstractItemView*>(widget))
        return false;
    if (auto* parentView = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        parentView && parentView->viewport() == widget)
        return false;
    // A grid's cell editor: the grid says where Enter goes.
    if (QWidget* viewport = widget->parentWidget();
        viewport && qobject_cast<QAbstractItemView*>(viewport->parentWidget()))
        return false;
    // With the combo's list open, Enter picks the highlighted item instead.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible())
        return false;
    return true;
}

bool RecordWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buttonPanel && event->type() == QEvent::MouseButtonDblClick) {
        restoreDesignSize();
        return true;
    }
    if (isEnterAsTab(watched, event)) {
        focusNextChild();
        return true;
    }
    // Only the window's own resizes are checked; the event still passes on, so the resize itself
    // happens first.
    if (watched == this && event->type() == QEvent::Resize)
        growBackToMinimum(*this);
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
