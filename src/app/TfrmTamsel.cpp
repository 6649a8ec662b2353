/*
 * Main shell window. It holds a menu bar built from the shell menu entries plus fixed View and
 * Help menus, a tool bar with a system box and per-system buttons, and a company-name panel. Menu
 * actions and tool buttons are both keyed by command id, open their windows through the registry,
 * and are enabled by updateCommands according to what the registry provides. View options are
 * mirrored by checkable actions and applied to visibility and a fixed window size; every change is
 * emitted for the caller to keep. Closing asks for confirmation, lets record windows refuse,
 * offers a backup, then closes all registered windows.
 */
#include "TfrmTamsel.h"

#include "HelpPages.h"
#include "Messages.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Dynamic property holding a menu item's help context. The F1 event filter reads it from the
// highlighted action.
const char* const HelpContextProperty = "helpContext";

// The system box's items, in this order. A saved system must be one of them to be used.
const QStringList& systems()
{
    static const QStringList names = {QStringLiteral("AP"), QStringLiteral("AR"),
                                      QStringLiteral("GL"), QStringLiteral("Time Billing")};
    return names;
}

// The tool buttons of each system, in order.
QStringList buttonsOf(const QString& system)
{
    // The names here must match the keys of m_systemButtons. btnCustomers belongs to both AR and
    // Time Billing. An unknown system yields an empty list, and applySystem then leaves the
    // buttons alone.
    if (system == u"AP")
        return {QStringLiteral("btnVendors"), QStringLiteral("btnAPInvoices"),
                QStringLiteral("btnAPCheques")};
    if (system == u"AR")
        return {QStringLiteral("btnCustomers"), QStringLiteral("btnARInvoices"),
                QStringLiteral("btnARPayments")};
    if (system == u"GL")
        return {QStringLiteral("btnAccounts"), QStringLiteral("btnJVs"),
                QStringLiteral("btnBudget")};
    if (system == u"Time Billing")
        return {QStringLiteral("btnCustomers"), QStringLiteral("btnJobs"),
                QStringLiteral("btnTimeSheets")};
    return {};
}

// Returns an empty id for an unknown system, and openReports then opens nothing.
QString reportsWindowOf(const QString& system)
{
    if (system == u"AP")
        return QStringLiteral("frmAPReports");
    if (system == u"AR")
        return QStringLiteral("frmARReports");
    if (system == u"GL")
        return QStringLiteral("frmGLReports");
    if (system == u"Time Billing")
        return QStringLiteral("frmTimeReports");
    return {};
}

// A small glyph: the initials of the command on a tinted square, so the buttons are told apart
// at a glance without a picture library.
QIcon glyphIcon(const QString& letters, const QColor& tint)
{
    // Drawn on a 32x32 transparent pixmap; the button's scaled icon size decides how large it
    // appears.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(tint.darker(140));
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont font = painter.font();
    font.setBold(true);
    // Two-letter glyphs such as "JV" get 13-pixel text so they fit inside the square; single
    // letters get 17-pixel text.
    font.setPixelSize(letters.size() > 1 ? 13 : 17);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letters);
    return QIcon(pixmap);
}

// Truncates toward zero. For example, scaled(78, 1.25) is 97.5 truncated to 97.
int scaled(double value, double scale)
{
    return static_cast<int>(std::trunc(value * scale));
}

} // namespace

TfrmTamsel::TfrmTamsel(WindowRegistry& registry, HelpPages& help, ui::Messages& messages,
                       ViewOptions view, double screenScale, ShutdownActions shutdown,
                       QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_registry(registry)
    , m_help(help)
    , m_messages(messages)
    , m_view(std::move(view))
    , m_screenScale(screenScale)
    , m_shutdown(std::move(shutdown))
{
    setObjectName(QStringLiteral("frmTamsel"));
    setWindowTitle(ui::ApplicationTitle);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The menus must exist before applyView checks their actions, and the tool bar must exist
    // before the layout can add it.
    buildMenus();
    buildToolBar();
    layout->addWidget(m_toolBar);
    m_companyName = new QLabel(client);
    m_companyName->setObjectName(QStringLiteral("pnlCompanyName"));
    m_companyName->setAlignment(Qt::AlignCenter);
    m_companyName->setFrameShape(QFrame::Panel);
    m_companyName->setFrameShadow(QFrame::Sunken);
    m_companyName->setTextFormat(Qt::PlainText);
    layout->addWidget(m_companyName);
    layout->addStretch();
    setCentralWidget(client);

    // A system the box does not know (a hand-edited settings file) starts as the default one.
    if (!systems().contains(m_view.system))
        m_view.system = ViewOptions().system;
    // The box is set before applySystem and updateCommands, because updateCommands reads the box's
    // text to enable Reports.
    m_system->setCurrentText(m_view.system);
    // The window size is computed from the system box's width, which buildToolBar has already
    // fixed.
    applyView();
    applySystem(m_view.system);
    // Every action and button starts enabled or disabled by what the registry provides at this
    // moment.
    updateCommands();
    move(0, 0);
}

void TfrmTamsel::setCompanyName(const QString& name)
{
    m_companyName->setText(name);
    // The tooltip shows the whole name when the fixed-width panel cuts it off.
    m_companyName->setToolTip(name);
}

QMenu* TfrmTamsel::addSubMenu(QMenu* parent, const QString& title, const QString& objectName,
                              int helpContext)
{
    // Each submenu gets the event filter so that F1 on its items opens their help. The submenu's
    // own help context is stored on its menu action.
    QMenu* menu = parent->addMenu(title);
    menu->setObjectName(objectName);
    menu->menuAction()->setProperty(HelpContextProperty, helpContext);
    menu->installEventFilter(this);
    return menu;
}

QAction* TfrmTamsel::addCommand(QMenu* menu, const QString& title, const QString& objectName,
                                const QString& commandId, int helpContext)
{
    QAction* action = menu->addAction(title);
    action->setObjectName(objectName);
    action->setProperty(HelpContextProperty, helpContext);
    // The command id is captured by value. The action opens it through the registry, and
    // updateCommands enables the action by the same id.
    connect(action, &QAction::triggered, this, [this, commandId] { openCommand(commandId); });
    m_commandActions.insert(commandId, action);
    return action;
}

void TfrmTamsel::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->installEventFilter(this);

    // Entries name their parent by object name, so a submenu must precede its children in the
    // list. File is seeded as the root.
    QHash<QString, QMenu*> menus{{file->objectName(), file}};
    for (const ShellMenuEntry& entry : shellMenuEntries()) {
        QMenu* parent = menus.value(entry.parent);
        switch (entry.kind) {
        case ShellMenuEntry::Kind::SubMenu:
            menus.insert(entry.objectName,
                         addSubMenu(parent, entry.title, entry.objectName, helpContextOf(entry)));
            break;
        case ShellMenuEntry::Kind::Command:
            addCommand(parent, entry.title, entry.objectName, entry.commandId,
                       helpContextOf(entry));
            break;
        case ShellMenuEntry::Kind::Separator:
            parent->addSeparator();
            break;
        }
    }

    // Exit is appended after every entry, so it is the last item in File. It goes through close()
    // and therefore through closeEvent's questions.
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    m_viewToolbar = view->addAction(QStringLiteral("&Toolbar"));
    m_viewToolbar->setObjectName(QStringLiteral("mnuViewToolbar"));
    m_viewCompanyName = view->addAction(QStringLiteral("&Company Name"));
    m_viewCompanyName->setObjectName(QStringLiteral("mnuViewCompanyName"));
    m_viewConfirmExit = view->addAction(QStringLiteral("Confirm &Exit"));
    m_viewConfirmExit->setObjectName(QStringLiteral("mnuViewConfirmExit"));
    view->addSeparator();
    // Summary and About are placed here by hand, taking the id and help context of their shell
    // commands.
    const ShellCommand* summary = findShellCommand(QStringLiteral("frmSummary"));
    addCommand(view, QStringLiteral("&Summary"), QStringLiteral("mnuViewSummary"), summary->id,
               summary->helpContext);
    m_viewSummaryAtStart = view->addAction(QStringLiteral("Summary &at Start"));
    m_viewSummaryAtStart->setObjectName(QStringLiteral("mnuViewSummaryAtStart"));
    for (QAction* toggle :
         {m_viewToolbar, m_viewCompanyName, m_viewConfirmExit, m_viewSummaryAtStart})
        toggle->setCheckable(true);
    // Toolbar and Company Name change what is visible, so they reapply the view and the window
    // size. Confirm Exit and Summary at Start only record the option.
    connect(m_viewToolbar, &QAction::triggered, this, [this](bool on) {
        m_view.toolbar = on;
        applyView();
        emit viewOptionsChanged(m_view);
    });
    connect(m_viewCompanyName, &QAction::triggered, this, [this](bool on) {
        m_view.companyName = on;
        applyView();
        emit viewOptionsChanged(m_view);
    });
    connect(m_viewConfirmExit, &QAction::triggered, this, [this](bool on) {
        m_view.confirmExit = on;
        emit viewOptionsChanged(m_view);
    });
    connect(m_viewSummaryAtStart, &QAction::triggered, this, [this](bool on) {
        m_view.summaryAtStart = on;
        emit viewOptionsChanged(m_view);
    });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->installEventFilter(this);
    QAction* topics =
        help->addAction(QStringLiteral("&Help Topics"), this, [this] { m_help.showIndex(); });
    topics->setObjectName(QStringLiteral("mnuHelpTopics"));
    QAction* support = help->addAction(QStringLiteral("&Technical Support"), this,
                                       [this] { m_help.showHelp(510); });
    support->setObjectName(QStringLiteral("mnuTechnicalSupport"));
    // The item's help context is the same page it opens, so F1 on it shows that page.
    support->setProperty(HelpContextProperty, 510);
    QAction* source =
        help->addAction(QStringLiteral("&Source Code"), this, [this] { m_help.showHelp(520); });
    source->setObjectName(QStringLiteral("mnuSourceCode"));
    source->setProperty(HelpContextProperty, 520);
    help->addSeparator();
    const ShellCommand* about = findShellCommand(QStringLiteral("frmAbout"));
    addCommand(help, QStringLiteral("&About Tamsel Professional"), QStringLiteral("mnuAbout"),
               about->id, about->helpContext);
}

QToolButton* TfrmTamsel::addToolButton(const QString& objectName, const QString& hint,
                                       const QString& glyph, const QString& commandId)
{
    // One tint per group. The group is chosen below from the object name and the command id.
    static const QHash<QString, QColor> tints = {
        {QStringLiteral("AP"), QColor(0x2e, 0x6d, 0xb4)},
        {QStringLiteral("AR"), QColor(0x3a, 0x8a, 0x3e)},
        {QStringLiteral("GL"), QColor(0x8a, 0x5a, 0x2b)},
        {QStringLiteral("TB"), QColor(0x7b, 0x3f, 0x98)},
        {QStringLiteral("R"), QColor(0x55, 0x5f, 0x6b)},
    };
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The first matching test wins. For example, btnReports is R, btnCustomers is AR by its object
    // name, btnJVs is GL by its command, and btnJobs or btnTimeSheets falls through to TB.
    const QString group =
        objectName == u"btnReports"                                       ? QStringLiteral("R")
        : commandId.startsWith(u"frmAP") || objectName == u"btnVendors"   ? QStringLiteral("AP")
        : commandId.startsWith(u"frmAR") || objectName == u"btnCustomers" ? QStringLiteral("AR")
        : commandId.startsWith(u"frmGL") || commandId == u"frmJVs"        ? QStringLiteral("GL")
                                                                          : QStringLiteral("TB");
    button->setIcon(glyphIcon(glyph, tints.value(group)));
    // At scale 1.5 this gives 27-pixel icons.
    const int side = scaled(18, m_screenScale);
    button->setIconSize(QSize(side, side));
    m_toolBar->layout()->addWidget(button);
    // Reports has no command id, so it is wired separately to openReports and is enabled only by
    // updateReportsButton.
    if (!commandId.isEmpty()) {
        connect(button, &QToolButton::clicked, this, [this, commandId] { openCommand(commandId); });
        m_commandButtons.insert(commandId, button);
    }
    return button;
}

void TfrmTamsel::buildToolBar()
{
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("pnlToolbar"));
    auto* row = new QHBoxLayout(m_toolBar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);

    m_system = new QComboBox(m_toolBar);
    m_system->setObjectName(QStringLiteral("cmbSystem"));
    m_system->setToolTip(QStringLiteral("Select toolbar"));
    m_system->addItems(systems());
    // The designed width, or what the system's font needs to show "Time Billing" whole.
    m_system->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // At scale 1 the box is at least 78 pixels wide, and wider if the font needs it. clientSizeFor
    // adds that extra width to the window.
    m_system->setFixedWidth(std::max(scaled(78, m_screenScale), m_system->sizeHint().width()));
    row->addWidget(m_system);
    // textActivated fires only on a user's choice, so setCurrentText in the constructor does not
    // emit a change.
    connect(m_system, &QComboBox::textActivated, this, [this](const QString& system) {
        applySystem(system);
        m_view.system = system;
        emit viewOptionsChanged(m_view);
    });

    struct Button {
        const char* name;
        const char* hint;
        const char* glyph;
        const char* command;
    };
    // All eleven buttons are created once. applySystem only shows, hides and reorders them.
    const Button buttons[] = {
        {"btnVendors", "Vendors", "V", "frmVendors"},
        {"btnAPInvoices", "Invoices", "I", "frmAPInvoices"},
        {"btnAPCheques", "Cheques", "C", "frmAPCheques"},
        {"btnCustomers", "Customers", "C", "frmCustomers"},
        {"btnARInvoices", "Invoices", "I", "frmARInvoices"},
        {"btnARPayments", "Payments", "P", "frmARPayments"},
        {"btnAccounts", "Accounts", "A", "frmGLAccounts"},
        {"btnJVs", "JV's", "JV", "frmJVs"},
        {"btnBudget", "Budget", "B", "frmGLBudget"},
        {"btnJobs", "Jobs", "J", "frmJobs"},
        {"btnTimeSheets", "Time Sheets", "T", "frmTimeSheets"},
    };
    for (const Button& b : buttons)
        m_systemButtons.insert(
            QString::fromLatin1(b.name),
            addToolButton(QString::fromLatin1(b.name), QString::fromLatin1(b.hint),
                          QString::fromLatin1(b.glyph), QString::fromLatin1(b.command)));
    // Reports is added after the system buttons and stays after them, because applySystem inserts
    // only at positions 1 through 3.
    QToolButton* reports = addToolButton(QStringLiteral("btnReports"), QStringLiteral("Reports"),
                                         QStringLiteral("R"), QString());
    connect(reports, &QToolButton::clicked, this, &TfrmTamsel::openReports);
    row->addStretch();
}

void TfrmTamsel::applySystem(const QString& system)
{
    const QStringList shown = buttonsOf(system);
    if (shown.isEmpty())
        return; // not one of the four: the buttons stay as they are
    auto* row = static_cast<QHBoxLayout*>(m_toolBar->layout());
    // Keys missing from the list are hidden. For example, "GL" shows btnAccounts, btnJVs and
    // btnBudget and hides the other eight.
    for (auto it = m_systemButtons.cbegin(); it != m_systemButtons.cend(); ++it)
        it.value()->setVisible(shown.contains(it.key()));
    // Keep the shown buttons in the system's order, right after the system box.
    for (int i = 0; i < shown.size(); ++i) {
        QToolButton* button = m_systemButtons.value(shown.at(i));
        row->removeWidget(button);
        // Index 0 is the system box. Removing the button before inserting it keeps each widget in
        // the row once, and hidden buttons drift after the shown ones.
        row->insertWidget(1 + i, button);
    }
    // Reports follows the system passed in, which in the constructor matches the box.
    updateReportsButton(system);
}

void TfrmTamsel::applyView()
{
    // The checks mirror the options, so a view loaded from settings appears correctly in the View
    // menu.
    m_viewToolbar->setChecked(m_view.toolbar);
    m_viewCompanyName->setChecked(m_view.companyName);
    m_viewConfirmExit->setChecked(m_view.confirmExit);
    m_viewSummaryAtStart->setChecked(m_view.summaryAtStart);
    m_toolBar->setVisible(m_view.toolbar);
    m_companyName->setVisible(m_view.companyName);
    // Resizing comes after the visibility changes it depends on.
    resizeToView();
}

QSize TfrmTamsel::clientSizeFor(const ViewOptions& view) const
{
    int height = 0;
    if (view.toolbar)
        height += m_toolBar->sizeHint().height();
    if (view.companyName)
        height += scaled(16, m_screenScale);
    // The tool bar is as wide as designed, plus what the system box had to widen by.
    const int widened = m_system->width() - scaled(78, m_screenScale);
    // At scale 1, a box widened to 90 gives 194 + 12 = 206. With no tool bar the width is 150 if
    // the company name is shown, or 118 with neither.
    const int width = view.toolbar       ? scaled(194, m_screenScale) + widened
                      : view.companyName ? scaled(150, m_screenScale)
                                         : scaled(118, m_screenScale);
    return {width, height};
}

void TfrmTamsel::resizeToView()
{
    const QSize client = clientSizeFor(m_view);
    // The panel is held at the same scaled 16 pixels that clientSizeFor counts for it.
    m_companyName->setFixedHeight(scaled(16, m_screenScale));
    centralWidget()->setFixedSize(client);
    // A menu bar that wraps needs its height for this width. When no positive height is reported,
    // its size hint is used instead.
    const int menuHeight = menuBar()->heightForWidth(client.width());
    setFixedSize(client.width(),
                 client.height() + (menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height()));
}

void TfrmTamsel::updateCommands()
{
    for (auto it = m_commandActions.cbegin(); it != m_commandActions.cend(); ++it)
        it.value()->setEnabled(m_registry.isProvided(it.key()));
    for (auto it = m_commandButtons.cbegin(); it != m_commandButtons.cend(); ++it)
        it.value()->setEnabled(m_registry.isProvided(it.key()));
    // Reports is refreshed for the system currently in the box.
    updateReportsButton(m_system->currentText());
}

// Reports opens the report window of the system shown: enabled while that window exists.
void TfrmTamsel::updateReportsButton(const QString& system)
{
    if (auto* reports = findChild<QToolButton*>(QStringLiteral("btnReports")))
        reports->setEnabled(m_registry.isProvided(reportsWindowOf(system)));
}

QList<QAction*> TfrmTamsel::actionsOf(const QString& commandId) const
{
    return m_commandActions.values(commandId);
}

void TfrmTamsel::openCommand(const QString& commandId)
{
    m_registry.open(commandId);
}

void TfrmTamsel::openReports()
{
    // Reports always follows the system currently shown in the box.
    const QString id = reportsWindowOf(m_system->currentText());
    if (!id.isEmpty())
        m_registry.open(id);
}

bool TfrmTamsel::confirmExit()
{
    // With the option off, no question is asked and closing proceeds.
    return !m_view.confirmExit ||
           m_messages.confirmYesNo(QStringLiteral("Close application?"), this);
}

void TfrmTamsel::offerBackup()
{
    const QString backupDirectory =
        QDir::toNativeSeparators(QDir(m_shutdown.dataDirectory).filePath(QStringLiteral("backup")));
    // With no backup callback, no question is asked. Answering No skips the backup and closing
    // continues.
    if (m_shutdown.backup &&
        m_messages.confirmYesNo(u"Back up?   (To " + backupDirectory + u')', this)) {
        try {
            // The wait cursor is restored on success and after a std::exception, so it does not
            // outlive the backup.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_shutdown.backup();
            QApplication::restoreOverrideCursor();
        } catch (const std::exception& e) {
            QApplication::restoreOverrideCursor();
            m_messages.error(u"Unable to back up to '" + backupDirectory + u"'...\r" +
                                 QString::fromUtf8(e.what()),
                             this);
        }
    }
}

void TfrmTamsel::closeEvent(QCloseEvent* event)
{
    // Once the close is confirmed, any later close event skips the questions and goes straight to
    // closing the windows.
    if (!m_closeConfirmed) {
        // A record window with changes asks about them before the books are backed up, and its
        // Cancel keeps the program running.
        if (!confirmExit() || !m_registry.closeRecordWindows()) {
            event->ignore();
            return;
        }
        offerBackup();
    }
    m_closeConfirmed = true;
    // Listeners hear about the close before the registry closes every window.
    emit closing();
    m_registry.closeAll();
    event->accept();
}

bool TfrmTamsel::eventFilter(QObject* watched, QEvent* event)
{
    // F1 over an open menu opens help for the highlighted item, or context 0 when nothing is
    // highlighted.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* action = menu->activeAction();
            const int context = action ? action->property(HelpContextProperty).toInt() : 0;
            // The menu is closed first so it does not cover the help.
            menu->close();
            m_help.showHelp(context);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmTamsel::keyPressEvent(QKeyEvent* event)
{
    // F1 on the window itself, outside a menu, opens the help index.
    if (event->key() == Qt::Key_F1) {
        m_help.showIndex();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace app
