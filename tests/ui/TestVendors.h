#pragma once
// A small list of vendors in a scratch database of the test's own, with the windows a real
// vendor list would have, built on the shared bases: the fixture of the window tests.

#include "FilterDialog.h"
#include "FindDialog.h"
#include "ListWindow.h"
#include "Messages.h"
#include "RecordWindow.h"
#include "RowTableModel.h"
#include "ScriptedResponder.h"
#include "UrlOpener.h"
#include "WindowContext.h"
#include "dmLookUps.h"

#include "Database.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <optional>

namespace uitest {

struct VendorRow {
    qint64 vendorId = 0;
    QString vendorNo;
    QString vendorName;
    QString email;
    bool suspended = false;
    qint64 currencyId = 0;
};

class RecordingUrlOpener : public ui::UrlOpener {
public:
    void openUrl(const QUrl& url) override { opened.append(url); }
    QList<QUrl> opened;
};

// Scratch books: Vendor, Currency, APInv (what blocks a delete) and GLAccnt, each with only the
// fields the tests use.
class TestBooks {
public:
    TestBooks();
    store::Database& db() { return *m_db; }
    qint64 addVendor(const QString& number, const QString& name, bool suspended = false,
                     qint64 currencyId = 1, const QString& email = QString());
    void addInvoice(qint64 vendorId);
    qint64 addAccount(const QString& number, const QString& name);
    int vendorCount();
    std::optional<VendorRow> vendor(qint64 id);
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
};

// Everything a window receives, with scripted answers to message boxes.
struct TestContext {
    explicit TestContext(TestBooks& books, double screenScale = 1.0,
                         const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates));
    testsupport::ScriptedResponder responder;
    ui::Messages messages;
    dmLookUps lookups;
    RecordingUrlOpener urls;
    ui::WindowContext context;
};

class TestVendorWindow : public ui::RecordWindow {
public:
    TestVendorWindow(const ui::WindowContext& context, std::optional<qint64> key);

    QLineEdit* number;
    QLineEdit* name;
    QCheckBox* suspended;
    int busySaves = 0; // saves that find the data locked by another workstation

protected:
    QString recordName() const override;
    SaveResult save() override;
};

class TestVendorsFilter : public ui::FilterDialog {
public:
    explicit TestVendorsFilter(const ui::WindowContext& context);
    ui::LookupComboBox* currency;
    ui::YesNoAllGroup* suspended;
};

class TestVendorList : public ui::ListWindow {
public:
    enum Column { VendorNo, VendorName, Phone, Balance, ColumnCount };

    explicit TestVendorList(const ui::WindowContext& context);
    ui::RowTableModel<VendorRow>* model() const { return m_rows; }
    TestVendorsFilter* filter() const { return m_filter; }
    TestVendorWindow* lastWindow() const { return m_lastWindow; }
    int printed = 0;

protected:
    ui::RecordWindow* createRecordWindow(std::optional<qint64> key) override;
    QString deleteCaption(qint64 key) const override;
    std::optional<core::Problem> deleteRow(qint64 key) override;
    void print() override { ++printed; }
    QString currentEmail() const override;

private:
    std::vector<VendorRow> readRows();

    ui::RowTableModel<VendorRow>* m_rows;
    TestVendorsFilter* m_filter;
    TestVendorWindow* m_lastWindow = nullptr;
};

} // namespace uitest
